/*
 * Checks which addresses are passed to the desktop's opener and which are refused with a logged
 * error. The fixture swaps the launcher for one that records its arguments and returns a chosen
 * result, so no browser starts. Tests then compare the return value, the recorded launches and the
 * number of error lines. The last test bypasses the fixture and starts real processes.
 */
#include "platform/UrlOpener.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace pushfold {
namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUrlLauncher([this](const std::vector<std::string>& argv) {
            launched_.push_back(argv);
            return launcherSucceeds_;
        });
    }
    // The installed callback holds `this`, so it must be replaced before the fixture is destroyed.
    void TearDown() override { SetUrlLauncher({}); }

    size_t ErrorCount() const {
        size_t n = 0;
        for (const auto& line : Log::PeekCaptured()) {
            n += line.level == LogLevel::Error;
        }
        return n;
    }

    std::vector<std::vector<std::string>> launched_;
    bool launcherSucceeds_ = true;
};

TEST_F(UrlOpenerTest, HttpAndHttpsUrlsGoToXdgOpenAsOneArgument) {
    const std::string urls[] = {
        "https://example.org/apps",
        "http://example.org",
        "HTTPS://Example.org/a?b=c&d=$(rm%20-rf)#top",
        "https://example.org/'quoted';semi|pipe`tick`",
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        launched_.clear();
        EXPECT_TRUE(OpenUrl(url));
        ASSERT_EQ(launched_.size(), 1u);
        // The address is a single argument and keeps its exact spelling, even an upper-case
        // scheme. No shell is involved, so quotes, semicolons and $(...) stay plain text.
        EXPECT_EQ(launched_[0], (std::vector<std::string>{"xdg-open", url}));
    }
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(UrlOpenerTest, RefusesEverythingElseWithALoggedError) {
    // The entry with an embedded null passes its length, 20 characters plus the null and the x; as
    // a plain literal it would end at the null and become a valid address.
    const std::string urls[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:a@example.org",
        "ftp://example.org/",
        "-x https://example.org",
        "example.org",
        "http://",
        "https://example.org/a b",
        "https://example.org/\tx",
        "https://example.org/\nx",
        "https://example.org/\x7f",
        std::string("https://example.org/\0x", 22),
        " https://example.org",
        "https://example.org/a\u00a0b",       // no-break space
        "https://example.org/\u3000x",        // ideographic space
        "https://example.org/\u2009x",        // thin space
        "https://example.org/\u200bx",        // zero-width space
        "https://moc.elpmaxe\u202e.org/",     // right-to-left override
        "https://example.org/\u2066x\u2069",  // isolate
        "https://example.org/\u0085x",        // C1 next line
        "https://example.org/\xe3\x81",       // cut-short UTF-8
        "https://example.org/\xc0\xaf",       // overlong
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        // Cleared for each address, so exactly one error must belong to this refusal.
        Log::ClearCaptured();
        EXPECT_FALSE(OpenUrl(url));
        EXPECT_EQ(ErrorCount(), 1u);
    }
    EXPECT_TRUE(launched_.empty());
    // Control characters never reach the log raw.
    Log::ClearCaptured();
    // A raw line break would let an address fake a log entry of its own.
    OpenUrl("https://x/\n[error] forged");
    ASSERT_EQ(Log::PeekCaptured().size(), 1u);
    EXPECT_EQ(Log::PeekCaptured()[0].text.find('\n'), std::string::npos);
}

// The counterpart to the refusals above: non-ASCII letters alone are no reason to refuse.
TEST_F(UrlOpenerTest, UnicodeThatIsNoSpaceIsOpened) {
    EXPECT_TRUE(OpenUrl("https://example.org/\u691c\u7d22?q=\u82f1\u8a9e"));
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(UrlOpenerTest, ALauncherThatFailsIsReported) {
    launcherSucceeds_ = false;
    EXPECT_FALSE(OpenUrl("https://example.org"));
    // The launcher was called once, so a failure is reported and not retried.
    EXPECT_EQ(launched_.size(), 1u);
    EXPECT_EQ(ErrorCount(), 1u);
}

TEST(SpawnProgramTest, SaysWhetherTheProgramStarted) {
    EXPECT_TRUE(SpawnProgram({"true"}));
    EXPECT_FALSE(SpawnProgram({"pushfold-no-such-program"}));
    EXPECT_FALSE(SpawnProgram({}));
    // The three calls together leave one captured line.
    EXPECT_EQ(Log::TakeCaptured().size(), 1u);
}

}  // namespace
}  // namespace pushfold
