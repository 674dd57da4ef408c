#include "screens/OrbitBannerController.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/UrlOpener.h"
#include "support/Waits.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

using test::ScreenApp;

constexpr const char* kHome = "https://pushfold.example/";

// The banner as the result screen carries it, with the browser launch caught.
struct Banner : ::testing::Test {
    ScreenApp app;
    std::vector<std::vector<std::string>> launched;

    void SetUp() override {
        unsetenv("PUSHFOLD_STORE_URL");
        SetUrlLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        OrbitBannerController::storeUrl = kHome;
        UserData::SetLocalizeSetting("Japanese");
        app.Open("Layout_Result");
        ASSERT_EQ(app.LayoutName(), "Layout_Result");
    }
    void TearDown() override {
        SetUrlLauncher({});
        unsetenv("PUSHFOLD_STORE_URL");
        OrbitBannerController::storeUrl = std::string(OrbitBannerController::kDefaultStoreUrl);
    }
    OrbitBannerController& Controller() {
        return *app.Layout().Find("OrbitBanner").GetComponent<OrbitBannerController>();
    }
};

TEST_F(Banner, OnlyJapaneseSettingsShowTheJapaneseArtwork) {
    struct Case {
        const char* language;
        bool japanese;
    };
    for (const Case& c : {Case{"", false}, Case{"English", false}, Case{"French", false}, Case{"ja", true},
                          Case{"Japanese", true}}) {
        Controller().Localize(c.language);
        EXPECT_EQ(app.driver.Visible("OrbitBanner/OrbitBanner"), c.japanese) << c.language;
        EXPECT_EQ(app.driver.Visible("OrbitBanner/OrbitBanner_en"), !c.japanese) << c.language;
    }
}

TEST_F(Banner, ATapOpensTheStorePageWithoutAShell) {
    app.Tap("OrbitBanner/ClickTarget");
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", kHome}));

    // The address is a setting; the environment may name another page.
    setenv("PUSHFOLD_STORE_URL", "https://example.org/apps?x=1&y=2", 1);
    app.driver.Seconds(test::kPastTapLock);
    app.Tap("OrbitBanner/ClickTarget");
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[1].back(), "https://example.org/apps?x=1&y=2");
}

// A build given no home page has nowhere to send the player: no banner.
TEST_F(Banner, WithNoPageToOpenTheBannerIsHidden) {
    for (const char* language : {"Japanese", "English"}) {
        SCOPED_TRACE(language);
        OrbitBannerController::storeUrl = "";
        UserData::SetLocalizeSetting(language);
        app.Open("Layout_Result");
        EXPECT_FALSE(app.driver.Visible("OrbitBanner/OrbitBanner"));
        EXPECT_FALSE(app.driver.Visible("OrbitBanner/OrbitBanner_en"));
        EXPECT_FALSE(app.driver.Visible("OrbitBanner/ClickTarget"));
    }
    // The environment's page still counts.
    setenv("PUSHFOLD_STORE_URL", kHome, 1);
    app.Open("Layout_Result");
    EXPECT_TRUE(app.driver.Visible("OrbitBanner/OrbitBanner_en"));
    app.Tap("OrbitBanner/ClickTarget");
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(Banner, AnAddressThatIsNotHttpIsRefusedAndLogged) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://a.example/ x"}) {
        setenv("PUSHFOLD_STORE_URL", url, 1);
        Log::ClearCaptured();
        app.driver.Seconds(test::kPastTapLock);
        app.Tap("OrbitBanner/ClickTarget");
        EXPECT_TRUE(launched.empty()) << url;
        EXPECT_FALSE(Log::TakeCaptured().empty()) << url;
    }
}

}  // namespace
}  // namespace pushfold
