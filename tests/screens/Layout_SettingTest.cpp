/*
 * Checks the settings screen by opening its layout in a headless test app, tapping options and
 * comparing what is drawn with what has been stored. Choices live in UserData, the key-value store
 * and Vek_Sound, so a test can set them before Open to see how the screen starts, or read them
 * after a tap to see what was saved. Open also clears the captured log, which lets Errors report
 * on that opening and the taps after it. Options in a row mostly exclude each other: the chosen
 * one loses its tap target, so a test has to tap the other one first.
 */
#include "screens/Layout_Setting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/InputEvent.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_LayoutController.h"
#include "framework/Vek_Sound.h"
#include "framework/Vek_SystemLayout.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "screens/OrbitBannerController.h"
#include "support/Waits.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

// Label colours: gold marks the chosen option, white the rest of its row.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{0.945f, 0.824f, 0, 1};

// The sound switch as the framework holds it and as it is stored; "?" when the two disagree.
std::string StoredSound() {
    // The default of -1 stands for nothing stored yet. It matches neither branch, so the result is
    // "?" until the switch has been written as 1 or 0.
    const int stored = Store::Get().GetInt("Vek_Sound_enable", -1);
    if (Vek_Sound::isEnable() && stored == 1) {
        return "On";
    }
    if (!Vek_Sound::isEnable() && stored == 0) {
        return "Off";
    }
    return "?";
}

// The real settings template on the screen app, with a stub for the title
// screen the back button returns to.
struct SettingScreen : ::testing::Test, test::ScreenApp {
    SettingScreen() : ScreenApp({"Layout_Title"}) {}

    // Hides the base class's Open. Clearing the log first keeps lines from an earlier opening out
    // of Errors, which matters to tests that open the screen more than once.
    void Open() {
        Log::ClearCaptured();
        ScreenApp::Open("Layout_Setting");
    }
    // Past the one-second lock a tap leaves on its button, so the next tap
    // on it counts.
    void Tap(const std::string& path) {
        driver.Tap(path);
        driver.Seconds(test::kPastTapLock);
    }
    std::string Text(const std::string& path) const { return driver.Text(path); }
    bool Shown(const std::string& path) const { return driver.Visible(path); }
    // Returns the text of every captured line that is not Info, so warnings count as well. An
    // empty result means the screen had nothing to complain about.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const LogLine& line : Log::TakeCaptured()) {
            if (line.level != LogLevel::Info) {
                out.push_back(line.text);
            }
        }
        return out;
    }
};

TEST_F(SettingScreen, OpensWithTheRowsInPlaceAndTheDefaultsMarked) {
    Open();
    ASSERT_EQ(Vek_LayoutController::activeLayoutName, "Layout_Setting");
    EXPECT_TRUE(Errors().empty());
    // The rows stand 70 apart from the top down: 165, 95, 25, -45 and -115.
    EXPECT_EQ(driver.LocalPosition("Speed"), (Vector3{0, 165, 0}));
    EXPECT_EQ(driver.LocalPosition("CardColor"), (Vector3{0, 95, 0}));
    EXPECT_EQ(driver.LocalPosition("Language"), (Vector3{0, 25, 0}));
    EXPECT_EQ(driver.LocalPosition("Sound"), (Vector3{0, -45, 0}));
    EXPECT_EQ(driver.LocalPosition("JudgeBy"), (Vector3{0, -115, 0}));
    // With nothing stored, each of these rows falls back to a default and marks it.
    EXPECT_TRUE(Shown("Speed/Normal_Selected"));
    EXPECT_TRUE(Shown("JudgeBy/Power_Selected"));
    EXPECT_TRUE(Shown("CardColor/2Color_Selected"));
    EXPECT_TRUE(Shown("Sound/On_Selected"));
    // No language chosen yet: both can be tapped, neither is marked.
    for (const char* name : {"English", "Japanese"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Shown(std::string("Language/") + name + "/Selected"));
        EXPECT_TRUE(Shown(std::string("Language/") + name + "/ClickTarget"));
    }
}

TEST_F(SettingScreen, EachRowMarksTheStoredChoiceAndStoresATappedOne) {
    struct Case {
        const char* row;
        const char* from;
        const char* to;
        // A plain function pointer, so the UserData getters and the local StoredSound can share
        // one table.
        std::string (*stored)();
    };
    const Case cases[] = {
        {"Speed", "Normal", "Fast", &UserData::GetSpeedSetting},
        {"CardColor", "2Color", "4Color", &UserData::GetCardColorSetting},
        {"Sound", "On", "Off", &StoredSound},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string row = c.row;
        // Each row is tapped to its other value and then back, for example Fast and then Normal.
        // The reverse order could not work, because the option chosen at the start has no tap
        // target.
        for (const auto& [tapped, other] : {std::pair{c.to, c.from}, std::pair{c.from, c.to}}) {
            Tap(row + "/" + tapped + "_ClickTarget");
            EXPECT_EQ(c.stored(), tapped);
            // The chosen one is gold and marked and cannot be tapped again.
            EXPECT_EQ(driver.GetColor(row + "/" + tapped + "_Text"), kGold);
            EXPECT_TRUE(Shown(row + "/" + tapped + "_Selected"));
            EXPECT_FALSE(Shown(row + "/" + tapped + "_ClickTarget"));
            // The option just left must lose its gold and its mark and become tappable again, or
            // there would be no way back to it.
            EXPECT_EQ(driver.GetColor(row + "/" + other + "_Text"), kWhite);
            EXPECT_FALSE(Shown(row + "/" + other + "_Selected"));
            EXPECT_TRUE(Shown(row + "/" + other + "_ClickTarget"));
        }
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SettingScreen, JudgeByStoresTheReferenceAndTheIcmOptionGoesRoundItsPayouts) {
    UserData::SetLocalizeSetting("English");
    Open();
    struct Step {
        const char* tapped;
        Reference stored;
        const char* chosen;
        const char* icmCaption;
    };
    // Each step starts from the state the one before it left. Coming from NashChip, the first ICM
    // tap only chooses the payout already named in the caption, the final table. Further taps go
    // to bubble, to satellite and round to the final table again. Choosing Power keeps the caption
    // as it was.
    const Step steps[] = {
        {"NashChip", Reference::kNashChip, "NashChip", "ICM: final table"},
        {"NashIcm", Reference::kNashFinal, "NashIcm", "ICM: final table"},
        // Chosen, the ICM option stays tappable and moves on to the next payout.
        {"NashIcm", Reference::kNashBubble, "NashIcm", "ICM: bubble"},
        {"NashIcm", Reference::kNashSatellite, "NashIcm", "ICM: satellite"},
        {"NashIcm", Reference::kNashFinal, "NashIcm", "ICM: final table"},
        {"Power", Reference::kPowerNumber, "Power", "ICM: final table"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.icmCaption);
        Tap(std::string("JudgeBy/") + step.tapped + "_ClickTarget");
        EXPECT_EQ(UserData::GetJudgeBySetting(), step.stored);
        EXPECT_EQ(driver.Text("JudgeBy/NashIcm_Text"), step.icmCaption);
        for (const char* option : {"Power", "NashChip", "NashIcm"}) {
            // Comparing through string_view looks at the characters; two const char pointers would
            // compare addresses.
            const bool chosen = std::string_view(option) == step.chosen;
            EXPECT_EQ(Shown(std::string("JudgeBy/") + option + "_Selected"), chosen) << option;
            EXPECT_EQ(driver.GetColor(std::string("JudgeBy/") + option + "_Text"), chosen ? kGold : kWhite);
        }
        // Power loses its tap target only while it is chosen. The ICM option keeps its own in
        // every step, since tapping it again is how the payout changes.
        EXPECT_EQ(Shown("JudgeBy/Power_ClickTarget"), step.stored != Reference::kPowerNumber);
        EXPECT_TRUE(Shown("JudgeBy/NashIcm_ClickTarget"));
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SettingScreen, TheHelpPageOpensBesideJudgeByAndEscapeClosesItFirst) {
    for (const char* language : {"English", "Japanese"}) {
        SCOPED_TRACE(language);
        UserData::SetLocalizeSetting(language);
        Open();
        EXPECT_FALSE(Shown("Popup_Help"));
        Tap("JudgeBy/Help/ClickTarget");
        EXPECT_TRUE(Shown("Popup_Help"));
        const bool english = std::string_view(language) == "English";
        EXPECT_EQ(driver.Text("Popup_Help/Title"), english ? "The power number and Nash" : "パワーナンバーとナッシュ");
        // The body keeps its markup tags, so the search text includes them. A phrase that differs
        // by language shows that the body is translated as well as the title.
        EXPECT_NE(driver.Text("Popup_Help/Body").find(english ? "<b>ICM</b> counts prize money" : "<b>ICM</b>は"),
                  std::string::npos);
        // Escape has to stop at the popup: the help closes and the settings screen stays the
        // active layout.
        HeadlessBackend::Window(engine).Push(InputEvent::KeyDown("Escape"));
        driver.Seconds(test::kPastTapLock);
        EXPECT_FALSE(Shown("Popup_Help"));
        EXPECT_EQ(Vek_LayoutController::activeLayoutName, "Layout_Setting");
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SettingScreen, FourColorSwitchesTheSampleCardsAndEveryCardLoadedAfterwards) {
    Open();
    const char* cards[][2] = {{"CardColor/Card1", "As"},
                              {"CardColor/Card2", "2c"},
                              {"CardColor/Card3", "3h"},
                              {"CardColor/Card4", "4d"}};
    // The four-colour folder comes first because the screen opens on the two-colour deck, whose
    // option cannot be tapped until the other is chosen. The second round shows that the change
    // can be undone.
    for (const char* folder : {"CardImage/4Color/", "CardImage/"}) {
        SCOPED_TRACE(folder);
        Tap(std::string(folder) == "CardImage/" ? "CardColor/2Color_ClickTarget"
                                                : "CardColor/4Color_ClickTarget");
        for (const auto& card : cards) {
            EXPECT_EQ(driver.Sprite(card[0]), std::string(folder) + card[1]);
        }
        // The choice reaches beyond the sample cards: LoadSprite takes the bare name and gives the
        // path in the current deck's folder, so Kd becomes CardImage/4Color/Kd and later
        // CardImage/Kd.
        EXPECT_EQ(Vek_Asset::LoadSprite("Kd"), std::string(folder) + "Kd") << "a card dealt later";
        EXPECT_EQ(Vek_Asset::LoadSprite("Ura"), "CardImage/Ura") << "the back never changes";
    }
}

TEST_F(SettingScreen, TheLanguageSwitchesEveryTextAndTheBannerAtOnce) {
    struct Case {
        const char* tapped;
        const char* title;
        const char* fast;
        const char* fourColor;
        const char* back;
        const char* soundOff;
        bool japaneseBanner;
    };
    const Case cases[] = {
        {"English", "Settings", "Fast", "4 colours", "Back", "Off", false},
        {"Japanese", "設定", "速い", "4色デッキ", "戻る", "オフ", true},
    };
    OrbitBannerController::storeUrl = "https://pushfold.example/";
    Open();
    // No page to open: no banner, in either language.
    OrbitBannerController::storeUrl = "";
    // The address changed after the screen opened, and choosing a language makes the banner look
    // at it again. This tap also leaves Japanese chosen, so that English, the first case below,
    // can be tapped.
    Tap("Language/Japanese/ClickTarget");
    EXPECT_FALSE(Shown("OrbitBanner/OrbitBanner_en"));
    EXPECT_FALSE(Shown("OrbitBanner/OrbitBanner"));
    OrbitBannerController::storeUrl = "https://pushfold.example/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapped);
        Tap(std::string("Language/") + c.tapped + "/ClickTarget");
        EXPECT_EQ(UserData::GetLocalizeSetting(), c.tapped);
        EXPECT_EQ(Text("Title"), c.title);
        EXPECT_EQ(Text("Speed/Fast_Text"), c.fast);
        EXPECT_EQ(Text("CardColor/4Color_Text"), c.fourColor);
        EXPECT_EQ(Text("Result_ButtonBack/Text"), c.back);
        EXPECT_EQ(Text("Sound/Off_Text"), c.soundOff);
        EXPECT_EQ(Shown("OrbitBanner/OrbitBanner"), c.japaneseBanner);
        EXPECT_EQ(Shown("OrbitBanner/OrbitBanner_en"), !c.japaneseBanner);
        EXPECT_TRUE(Shown(std::string("Language/") + c.tapped + "/Selected"));
        EXPECT_FALSE(Shown(std::string("Language/") + c.tapped + "/ClickTarget"));
        // The labels keep the colours the choice gave them.
        EXPECT_EQ(driver.GetColor("Speed/Normal_Text"), kGold);
        EXPECT_EQ(driver.GetColor("Speed/Fast_Text"), kWhite);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SettingScreen, OpensInTheStoredLanguageAndChoices) {
    // Everything is stored before Open, so the marks and texts below come from reading the
    // settings and not from a tap.
    UserData::SetLocalizeSetting("English");
    UserData::SetSpeedSetting("Fast");
    UserData::SetCardColorSetting("4Color");
    Vek_Sound::SetSoundDisable();
    Open();
    EXPECT_TRUE(Shown("Sound/Off_Selected"));
    EXPECT_EQ(Text("Sound/Title"), "Sound");
    EXPECT_EQ(Text("Sound/Off_Text"), "Off");
    EXPECT_EQ(Text("Speed/Title"), "Speed");
    EXPECT_EQ(Text("CardColor/Title"), "Deck");
    EXPECT_EQ(Text("Language/Title"), "Language");
    EXPECT_TRUE(Shown("Speed/Fast_Selected"));
    EXPECT_TRUE(Shown("CardColor/4Color_Selected"));
    // The sample cards must follow the stored deck from the start, without the option being
    // tapped.
    EXPECT_EQ(driver.Sprite("CardColor/Card1"), "CardImage/4Color/As");
    EXPECT_TRUE(Shown("Language/English/Selected"));
    EXPECT_TRUE(Shown("Language/Japanese/ClickTarget"));
}

TEST_F(SettingScreen, AnUnknownStoredValueMarksNothingInItsRowAndTheRestIsDrawn) {
    // Puts a value that is neither Normal nor Fast straight into the store, under the key the
    // speed setting is read from.
    Store::Get().SetText("SpeedSetting", "Slow");
    UserData::SetLocalizeSetting("English");
    Open();
    EXPECT_FALSE(Shown("Speed/Normal_Selected"));
    EXPECT_FALSE(Shown("Speed/Fast_Selected"));
    // With nothing marked, Normal can still be tapped, so the player is not stuck with the unknown
    // value.
    EXPECT_TRUE(Shown("Speed/Normal_ClickTarget"));
    EXPECT_TRUE(Shown("CardColor/2Color_Selected"));
    EXPECT_EQ(Text("Title"), "Settings");
    // Compares the whole list, so the unknown speed must be reported exactly once and the other
    // rows must add nothing.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Layout_Setting: unknown Speed setting \"Slow\""}));
    // Choosing a known option replaces the stored value, and the row is marked again.
    Tap("Speed/Fast_ClickTarget");
    EXPECT_EQ(UserData::GetSpeedSetting(), "Fast");
    EXPECT_TRUE(Shown("Speed/Fast_Selected"));
}

TEST_F(SettingScreen, BackReturnsToTheTitle) {
    Open();
    // Taps through the driver, without the fixture's wait for the tap lock: this button is pressed
    // once, and Settle waits for the title screen to open.
    driver.Tap("Result_ButtonBack/ClickTarget");
    Settle();
    EXPECT_EQ(Vek_LayoutController::activeLayoutName, "Layout_Title");
}

}  // namespace
}  // namespace pushfold
