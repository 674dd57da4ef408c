// What a bad script line becomes on stderr: one short line of plain text.
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"

namespace pushfold {
namespace {

using test::HeadlessApp;

TEST(ScriptErrorLine, EscapesControlsAndBadBytesAndCutsALongLine) {
    struct Case {
        std::string script;
        std::string err;  // the start of stderr
    };
    const Case cases[] = {
        {"bo\x1b[2Jgus", "error: line 1: unknown command \"bo\\x1b[2Jgus\""},
        // The message ends at a NUL byte; what comes before it is shown.
        {std::string("nul\0here", 8), "error: line 1: unknown command \"nul"},
        {"bad\xff\xfe", "error: line 1: unknown command \"bad\\xff\\xfe\""},
        {"flip\u202eevil", "error: line 1: unknown command \"flip\\u{202e}evil\""},
        {"x" + std::string(10 * 1024 * 1024, 'y'), "error: line 1: unknown command \"xyyy"},
        {"x" + std::string(10 * 1024 * 1024, '\x01'), "error: line 1: unknown command \"x\\x01\\x01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        HeadlessApp fresh;
        auto result = fresh.Run(c.script);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err.substr(0, 200);
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
        EXPECT_EQ(result.err.find('\0'), std::string::npos);
        EXPECT_LT(result.err.size(), 600u);
    }
}

}  // namespace
}  // namespace pushfold
