// What the web platform refuses up front, as the desktop one does.
#include <gtest/gtest.h>

#include "platform/ArchiveExtractor.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/UrlOpener.h"

namespace pushfold {
namespace {

TEST(WebUrlOpener, OnlyWellFormedHttpUrlsReachTheBrowser) {
    Log::SetEcho(Log::Echo::Silent);
    std::vector<std::string> seen;
    SetUrlLauncher([&](const std::vector<std::string>& argv) {
        seen.push_back(argv.at(1));
        return true;
    });
    struct Case {
        const char* url;
        bool opened;
    };
    for (const Case& c :
         {Case{"https://example.org/a?b=1", true}, Case{"HTTP://example.org", true},
          Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
          Case{"https://exa mple.org", false}, Case{"http://", false},
          Case{"https://example.org\u3000.evil", false}, Case{"https://\u202egro.elpmaxe", false},
          Case{"https://example.org/\xff", false}}) {
        EXPECT_EQ(OpenUrl(c.url), c.opened) << c.url;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"https://example.org/a?b=1", "HTTP://example.org"}));
    SetUrlLauncher({});
    Log::SetEcho(Log::Echo::Stderr);
}

TEST(WebHttpClient, BadRequestsComeBackDoneAndRefused) {
    HttpClient client;
    struct Case {
        const char* url;
        int timeoutMs;
    };
    for (const Case& c :
         {Case{"ftp://example.org/x", 1000}, Case{"not a url", 1000}, Case{"http://127.0.0.1:9/", 0}}) {
        HttpOptions options;
        options.timeout = std::chrono::milliseconds(c.timeoutMs);
        auto request = client.Get(c.url, options);
        ASSERT_TRUE(request->IsDone()) << c.url;
        EXPECT_EQ(request->Result().failure, HttpFailure::Refused) << c.url;
        EXPECT_FALSE(request->Result().error.empty());
    }
}

TEST(WebArchiveExtractor, RefusesWithAClearError) {
    Log::SetEcho(Log::Echo::Silent);
    Log::ClearCaptured();
    const ArchiveExtraction result = ArchiveExtractor::ExtractMemory("bytes", "/tmp/x");
    EXPECT_FALSE(result.success);
    EXPECT_NE(result.error.find("web"), std::string::npos);
    EXPECT_EQ(Log::TakeCaptured().size(), 1u);
    Log::SetEcho(Log::Echo::Stderr);
}

}  // namespace
}  // namespace pushfold
