/*
 * Checks the two outputs of the log: the lines it keeps in memory for callers to take, and the
 * text it echoes to stderr. Echo and capture modes are static state shared by the process, so each
 * test sets what it needs and puts capture back to Keep.
 */
#include <gtest/gtest.h>

#include <string>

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

TEST(LogEcho, EachMessageIsOnePrintableLineOnStderr) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "stderr is the page's console there, which the test cannot capture";
#endif
    Log::SetEcho(Log::Echo::Stderr);
    Log::SetCapture(Log::Capture::Drop);
    testing::internal::CaptureStderr();
    Log::Error("store: cannot save \"key\nforged\x1b[2J\xff\"");
    Log::Warning(std::string(10 * 1024 * 1024, '\0'));
    const std::string err = testing::internal::GetCapturedStderr();
    Log::SetCapture(Log::Capture::Keep);
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(err.rfind("[error] store: cannot save \"key\\x0aforged\\x1b[2J\\xff\"\n[warning] \\x00", 0), 0u)
        << err.substr(0, 200);
    // Escaping all ten million NULs would take four characters each.
    EXPECT_LT(err.size(), 5000u);
    EXPECT_EQ(err.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace pushfold
