#include <gtest/gtest.h>

#include "platform/Log.h"

namespace pushfold {
namespace {

TEST(LogCapture, DroppedLinesAreNeitherKeptNorLeftOver) {
    Log::SetEcho(Log::Echo::Silent);
    Log::ClearCaptured();
    Log::Info("before");
    Log::SetCapture(Log::Capture::Drop);
    Log::Warning("while dropping");
    EXPECT_TRUE(Log::TakeCaptured().empty());
    Log::SetCapture(Log::Capture::Keep);
    Log::Error("after");
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "after");
}

}  // namespace
}  // namespace pushfold
