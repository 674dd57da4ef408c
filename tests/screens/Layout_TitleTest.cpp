#include "screens/Layout_Title.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ScreenTestSupport.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/InputEvent.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/PointerDrag.h"
#include "framework/SceneAccess.h"
#include "framework/StepRepeat.h"
#include "platform/HistoryStore.h"
#include "platform/KeyValueStore.h"
#include "platform/SystemLanguage.h"
#include "screens/AssetList.h"
#include "support/Waits.h"
#include "training/Setting.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

using test::ScreenApp;

const std::vector<std::string> kPanels = {"Top", "PositionSelect", "StackSelect", "CustomMode"};

struct TitleScreen : ::testing::Test {
    ScreenApp app;

    // A returning user unless a test says otherwise.
    void OpenTitle(const std::string& language = "English") {
        if (!language.empty()) {
            UserData::SetLocalizeSetting(language);
        }
        app.Open("Layout_Title");
        ASSERT_EQ(app.LayoutName(), "Layout_Title");
    }
    Layout_Title& Title() { return *app.Layout().GetComponent<Layout_Title>(); }
    std::string ShownPanels() {
        std::string shown;
        for (const std::string& panel : kPanels) {
            if (app.driver.Visible(panel)) {
                shown += (shown.empty() ? "" : " ") + panel;
            }
        }
        return shown;
    }
    void ToCustomPanel() {
        app.Tap("Top/StartButton1/ClickTarget");
        app.Tap("PositionSelect/BTN/ClickTarget");
        app.Tap("StackSelect/Range_Custam/ClickTarget");
        ASSERT_EQ(ShownPanels(), "CustomMode");
    }
    std::string CustomLabels() {
        return app.driver.Text("CustomMode/Stack/MinBB") + " " + app.driver.Text("CustomMode/Stack/MaxBB") +
               " " + app.driver.Text("CustomMode/Ante/Ante");
    }
};

// Sets the environment's locale for one test and puts the old one back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* lcAll) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        if (lcAll != nullptr) {
            setenv("LC_ALL", lcAll, 1);
        }
    }
    ~ScopedLocale() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The seat picker reads as the table acts: left to right, top row first, UTG
// first and the blinds last.
TEST_F(TitleScreen, TheSeatPickerReadsInTableOrder) {
    OpenTitle();
    const char* order[] = {"Unfixed", "UTG", "UTG+1", "UTG+2", "MP", "HJ", "CO", "BTN", "SB"};
    for (size_t i = 1; i < std::size(order); ++i) {
        const Vector3 before = app.driver.LocalPosition(std::string("PositionSelect/") + order[i - 1]);
        const Vector3 at = app.driver.LocalPosition(std::string("PositionSelect/") + order[i]);
        EXPECT_TRUE(at.y < before.y || (at.y == before.y && at.x > before.x)) << order[i];
    }
}

// English custom ranges read "5–10"; the ante shows without trailing zeros,
// and a held ante button moves in steps a player can follow.
TEST_F(TitleScreen, CustomRangeWordsAndTheHeldAnteStep) {
    OpenTitle();
    ToCustomPanel();
    EXPECT_EQ(app.driver.Text("CustomMode/Stack/Tilde"), "–");
    Title().EditCustomeAnte(100 - app.training().setting.antePercent);
    EXPECT_EQ(app.driver.Text("CustomMode/Ante/Ante"), "0.1 BB");
    Title().EditCustomeAnte(25);
    EXPECT_EQ(app.driver.Text("CustomMode/Ante/Ante"), "0.125 BB");
    Title().StepCustomeAnte(+1, 5);
    EXPECT_EQ(app.training().setting.antePercent, 130) << "to the next multiple of the step";
    Title().StepCustomeAnte(-1, 25);
    EXPECT_EQ(app.training().setting.antePercent, 125);
    // Held: the first repeats step by 0.005, later ones by 0.025.
    Title().EditCustomeAnte(100 - app.training().setting.antePercent);
    const Vector2 up = app.driver.ScreenCenter("CustomMode/Ante/Up/ClickTarget");
    app.driver.Press(up);
    app.driver.Seconds(StepRepeat::kFirstDelay + 0.01);
    EXPECT_EQ(app.training().setting.antePercent, 105);
    app.driver.Seconds(1.2);
    app.driver.Release(up);
    EXPECT_EQ(app.training().setting.antePercent % 25, 0) << app.training().setting.antePercent;
    EXPECT_GT(app.training().setting.antePercent, 105 + 5 * (Layout_Title::kHeldAnteSlowSteps - 1));
}

// The mistakes drill's button says how many spots are open, once there are any.
TEST_F(TitleScreen, TheMistakesButtonCountsTheOpenSpots) {
    OpenTitle("English");
    EXPECT_EQ(app.driver.Text("Top/ButtonMistakes/Text"), "Drill mistakes");
    History::Get().Append({1798190444, "single", "UTG", 8, 99, 24, 412, 3296, "K9o", 12, "allin", false});
    History::Get().Append({1798190445, "single", "BTN", 2, 49, 24, 412, 3296, "A5o", 21, "fold", false});
    OpenTitle("English");
    EXPECT_EQ(app.driver.Text("Top/ButtonMistakes/Text"), "Drill mistakes (2)");
    OpenTitle("Japanese");
    EXPECT_EQ(app.driver.Text("Top/ButtonMistakes/Text"), "ミスを復習（2）");
}

// The mode buttons' cards follow the chosen colour scheme.
TEST_F(TitleScreen, SampleCardsFollowTheCardColours) {
    for (const char* scheme : {"4Color", "2Color"}) {
        SCOPED_TRACE(scheme);
        UserData::SetCardColorSetting(scheme);
        AssetList::SetCardColor();
        OpenTitle();
        const std::string folder = scheme == std::string("4Color") ? "CardImage/4Color/" : "CardImage/";
        EXPECT_EQ(app.driver.Sprite("Top/StartButton1/Art/Card2"), folder + "Kd");
        EXPECT_EQ(app.driver.Sprite("Top/StartButton2/Art/Card4"), folder + "5c");
    }
}

// The first start preselects the system's language; the dialog still asks.
TEST_F(TitleScreen, FirstRunPreselectsTheSystemsLanguage) {
    struct Case {
        const char* locale;
        const char* preselected;
    };
    for (const Case& c : {Case{"en_US.UTF-8", "English"}, Case{"ja_JP.UTF-8", "Japanese"},
                          Case{"ja", "Japanese"}, Case{"JA_jp", "Japanese"}, Case{"C.UTF-8", "English"},
                          Case{"de_DE", "English"}, Case{nullptr, "English"}}) {
        SCOPED_TRACE(c.locale != nullptr ? c.locale : "(unset)");
        ScopedLocale locale(c.locale);
        Store::Get().SetText("LocalizeSetting", "");
        OpenTitle("");
        EXPECT_TRUE(app.driver.Visible("Popup_SelectLanguage"));
        EXPECT_EQ(UserData::GetLocalizeSetting(), c.preselected);
        EXPECT_EQ(app.driver.Visible("Popup_SelectLanguage/English/Selected"),
                  c.preselected == std::string("English"));
    }
    // LANG speaks only when LC_ALL and LC_MESSAGES are silent.
    ScopedLocale locale(nullptr);
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(UserData::FirstStartLanguage(SystemLanguage()), "Japanese");
    setenv("LC_MESSAGES", "en_GB.UTF-8", 1);
    EXPECT_EQ(UserData::FirstStartLanguage(SystemLanguage()), "English");
}

TEST_F(TitleScreen, FirstRunAsksForTheLanguageOnceAndSwitchesTextsAtOnce) {
    ScopedLocale locale("ja_JP.UTF-8");
    OpenTitle("");
    EXPECT_TRUE(app.driver.Visible("Popup_SelectLanguage"));
    EXPECT_EQ(UserData::GetLocalizeSetting(), "Japanese");
    EXPECT_TRUE(app.driver.Visible("Popup_SelectLanguage/Japanese/Selected"));
    EXPECT_FALSE(app.driver.Visible("Popup_SelectLanguage/English/Selected"));
    EXPECT_EQ(app.driver.Text("Top/StartButton1/Title"), "1ハンドプレイモード");

    // The dialog lies over the panels: a tap on a mode button does not reach it.
    app.Tap("Top/StartButton1/ClickTarget");
    EXPECT_EQ(ShownPanels(), "Top");

    app.Tap("Popup_SelectLanguage/English/ClickTarget");
    EXPECT_EQ(UserData::GetLocalizeSetting(), "English");
    EXPECT_TRUE(app.driver.Visible("Popup_SelectLanguage/English/Selected"));
    EXPECT_FALSE(app.driver.Visible("Popup_SelectLanguage/Japanese/Selected"));
    EXPECT_EQ(app.driver.Text("Top/StartButton1/Title"), "Single hand");
    EXPECT_EQ(app.driver.Text("StackSelect/Range_5BB10BB/Title"), "5–10 BB random");

    app.Tap("Popup_SelectLanguage/Japanese/ClickTarget");
    EXPECT_EQ(app.driver.Text("Top/StartButton1/Title"), "1ハンドプレイモード");
    app.Tap("Popup_SelectLanguage/ButtonOK/ClickTarget");
    EXPECT_FALSE(app.driver.Visible("Popup_SelectLanguage"));
    EXPECT_EQ(UserData::GetLocalizeSetting(), "Japanese");

    app.Open("Layout_Title");
    EXPECT_FALSE(app.driver.Visible("Popup_SelectLanguage"));
}

// Tap-to-click and touch screens give motion, press and release in one frame.
// On the first-run dialog such taps choose English and close it; OK's left
// half lies over the four-hand card, which must not hear the tap that closed
// the dialog.
TEST_F(TitleScreen, QuickOneFrameTapsOnTheFirstRunDialogStayOnTheDialog) {
    OpenTitle("");
    const auto quickTap = [&](const std::string& path, Vector2 offset = {}) {
        const Vector2 at = app.driver.ScreenCenter(path) + offset;
        for (InputEventType type :
             {InputEventType::PointerMove, InputEventType::PointerDown, InputEventType::PointerUp}) {
            HeadlessBackend::Window(app.engine).Push({type, at, 0, 0});
        }
        app.driver.Frames(1);
        return at;
    };
    quickTap("Popup_SelectLanguage/English/ClickTarget");
    app.driver.Seconds(0.5);
    EXPECT_EQ(UserData::GetLocalizeSetting(), "English");
    const Vector2 ok = quickTap("Popup_SelectLanguage/ButtonOK/ClickTarget", {-90, 0});
    app.driver.Seconds(1.5);
    EXPECT_FALSE(app.driver.Visible("Popup_SelectLanguage"));
    EXPECT_EQ(ShownPanels(), "Top");
    EXPECT_EQ(PointerInput::HitTest(app.engine.GetScene(), ok),
              &app.Layout().Find("Top/StartButton2/ClickTarget"))
        << "OK's left half no longer lies over the four-hand card";
}

TEST_F(TitleScreen, OnlyEnglishGivesTheEnglishTexts) {
    struct Case {
        const char* stored;
        const char* title;
        const char* range;
        const char* start;
        const char* play;
        const char* calculator;
    };
    for (const Case& c :
         {Case{"English", "Four hands", "5–15 BB random", "Start", "Play", "Open"},
          Case{"Japanese", "4ハンド同時プレイモード", "5BB～15BBランダム", "スタート", "プレイ", "プレイ"},
          Case{"ja", "4ハンド同時プレイモード", "5BB～15BBランダム", "スタート", "プレイ", "プレイ"}}) {
        OpenTitle(c.stored);
        EXPECT_EQ(app.driver.Text("Top/StartButton2/Title"), c.title) << c.stored;
        EXPECT_EQ(app.driver.Text("Top/StartButton3/ButtonBase/Text"), c.calculator) << c.stored;
        EXPECT_EQ(app.driver.Text("StackSelect/Range_5BB15BB/Title"), c.range) << c.stored;
        EXPECT_EQ(app.driver.Text("CustomMode/ButtonStart/TextMesh"), c.start) << c.stored;
        EXPECT_EQ(app.driver.Text("StackSelect/Fix_5BB/ButtonText"), c.play) << c.stored;
        EXPECT_EQ(app.driver.Text("StackSelect/Range_Custam/ButtonText"), c.play) << c.stored;
        EXPECT_FALSE(app.driver.Visible("Popup_SelectLanguage")) << c.stored;
    }
}

TEST_F(TitleScreen, ActivationLeavesCalculatorModeAndForgetsTheAnnouncedTrophy) {
    UserData::SetCalculatorMode(true);
    app.training().trophyFlag.getTrophy = 3;
    OpenTitle();
    EXPECT_FALSE(UserData::IsCalculatorMode());
    EXPECT_EQ(app.training().trophyFlag.getTrophy, 0);
    EXPECT_EQ(ShownPanels(), "Top");
}

TEST_F(TitleScreen, PanelsStepForwardAndBackOneAtATime) {
    OpenTitle();
    struct Step {
        const char* tap;
        const char* shown;
    };
    for (const Step& s :
         {Step{"Top/StartButton2/ClickTarget", "PositionSelect"}, Step{"PositionSelect/Button_Exit", "Top"},
          Step{"Top/StartButton1/ClickTarget", "PositionSelect"},
          Step{"PositionSelect/UTG+1/ClickTarget", "StackSelect"},
          Step{"StackSelect/Range_Custam/ClickTarget", "CustomMode"},
          Step{"CustomMode/Button_Exit", "StackSelect"}, Step{"StackSelect/Button_Exit", "PositionSelect"},
          Step{"PositionSelect/Button_Exit", "Top"}}) {
        app.Tap(s.tap);
        EXPECT_EQ(ShownPanels(), s.shown) << "after " << s.tap;
    }
    EXPECT_EQ(app.training().setting.selectMode, Drill::Single);
    EXPECT_EQ(app.training().setting.fixButtonPosition, 5);
}

TEST_F(TitleScreen, OtherButtonsLeaveForTheirLayouts) {
    struct Case {
        const char* tap;
        const char* layout;
    };
    for (const Case& c : {Case{"Top/StartButton3/ClickTarget", "Layout_Calculator"},
                          Case{"Top/Title_ButtonSetting", "Layout_Setting"}}) {
        OpenTitle();
        app.Tap(c.tap);
        app.Settle();
        EXPECT_EQ(app.LayoutName(), c.layout) << c.tap;
    }
}

TEST_F(TitleScreen, APresetRunStoresItsChoicesAndOpensTheGameOfTheMode) {
    struct Case {
        const char* mode;
        const char* seat;
        const char* preset;
        Drill selectMode;
        const char* trophyName;
        int minBB;
        int maxBB;
        const char* layout;
    };
    for (const Case& c : {
             Case{"StartButton1", "UTG", "Fix_10BB", Drill::Single, "4_Fix_10BB", 10, 10, "Layout_Game"},
             // The four-hand drill earns trophies of its own, under keys of its own.
             Case{"StartButton2", "Unfixed", "Range_5BB15BB", Drill::FourHands, "4Answer_0_Range_5BB15BB", 5, 15,
                  "Layout_4Answer"},
             Case{"StartButton1", "CO", "Fix_15BB", Drill::Single, "9_Fix_15BB", 15, 15, "Layout_Game"},
             // So does the call drill, at the single-hand table.
             Case{"StartButtonCall", "BB", "Fix_5BB", Drill::Call, "Call_3_Fix_5BB", 5, 5, "Layout_Game"},
         }) {
        OpenTitle();
        app.training().setting.antePercent = 7;
        app.Tap(std::string("Top/") + c.mode + "/ClickTarget");
        app.Tap(std::string("PositionSelect/") + c.seat + "/ClickTarget");
        app.Tap(std::string("StackSelect/") + c.preset + "/ClickTarget");
        app.Settle();
        EXPECT_EQ(app.LayoutName(), c.layout) << c.preset;
        EXPECT_EQ(app.training().setting.selectMode, c.selectMode);
        EXPECT_EQ(app.training().setting.trophyName, c.trophyName);
        EXPECT_EQ(app.training().setting.minStackBB, c.minBB);
        EXPECT_EQ(app.training().setting.maxStackBB, c.maxBB);
        EXPECT_EQ(app.training().setting.antePercent, 100);
    }
}

// First in, the big blind has no decision to train; facing a push, the
// first to act has none. The panel offers every other seat.
TEST_F(TitleScreen, SeatPanelOffersEverySeatThatHasADecision) {
    OpenTitle();
    for (const auto& [mode, without] : {std::pair{"StartButton1", 3}, std::pair{"StartButtonCall", 4}}) {
        for (const auto& [key, name] : Setting::positionName.at(9)) {
            app.Tap(std::string("Top/") + mode + "/ClickTarget");
            ASSERT_EQ(ShownPanels(), "PositionSelect");
            if (key == without) {
                Node* seat = app.Layout().TryFind("PositionSelect/" + name);
                EXPECT_TRUE(seat == nullptr || !seat->IsActiveInHierarchy()) << mode << " " << name;
                app.Tap("PositionSelect/Button_Exit");
                continue;
            }
            EXPECT_TRUE(app.driver.Visible("PositionSelect/" + name)) << mode << " " << name;
            app.Tap("PositionSelect/" + name + "/ClickTarget");
            EXPECT_EQ(ShownPanels(), "StackSelect") << mode << " " << name;
            EXPECT_EQ(app.training().setting.fixButtonPosition, key);
            app.Tap("StackSelect/Button_Exit");
            app.Tap("PositionSelect/Button_Exit");
        }
    }
}

TEST_F(TitleScreen, StackPanelShowsTheStoredTrophyOfTheChosenSeatOnly) {
    UserData::SetTrophyLevel("2_Fix_5BB", 2);
    UserData::SetTrophyLevel("2_Range_5BB15BB", 4);
    UserData::SetTrophyLevel("4_Fix_10BB", 1);  // another seat
    // Earned on the big blind before it left the panel: kept, shown nowhere.
    UserData::SetTrophyLevel("3_Fix_10BB", 3);
    OpenTitle();
    app.Tap("Top/StartButton1/ClickTarget");
    app.Tap("PositionSelect/SB/ClickTarget");
    struct Case {
        const char* preset;
        int level;
    };
    for (const Case& c : {Case{"Fix_5BB", 2}, Case{"Fix_10BB", 0}, Case{"Range_5BB15BB", 4}}) {
        for (int i = 0; i <= 4; ++i) {
            EXPECT_EQ(app.driver.Visible(std::string("StackSelect/") + c.preset + "/Trophy/Trophy_" +
                                         std::to_string(i)),
                      i == c.level)
                << c.preset << " mark " << i;
        }
    }
    EXPECT_EQ(app.training().setting.minStackBB, 10);
    EXPECT_EQ(app.training().setting.maxStackBB, 10);
    EXPECT_EQ(app.training().setting.antePercent, 100);
    EXPECT_EQ(UserData::GetTrophyLevel("3_Fix_10BB"), 3);
}

// The overview shows each drill's stored trophies in its own grid, the best
// level in words, and closes by its button and by Escape.
TEST_F(TitleScreen, TheTrophyOverviewShowsBothDrillsAndCloses) {
    UserData::SetTrophyLevel("4_Fix_5BB", 2);           // UTG: the first row
    UserData::SetTrophyLevel("4Answer_2_Fix_15BB", 3);  // SB: the last seat row
    UserData::SetTrophyLevel("0_Range_5BB15BB", 9);     // out of range: none
    struct Case {
        const char* language;
        const char* title;
        const char* best;
    };
    for (const Case& c : {Case{"English", "Trophies", "Best: Gold (95% or better over 50 hands)"},
                          Case{"Japanese", "トロフィー一覧", "最高：金（50ハンドで95%以上）"}}) {
        SCOPED_TRACE(c.language);
        OpenTitle(c.language);
        EXPECT_FALSE(app.driver.Visible("Popup_Trophies"));
        app.Tap("Top/Title_ButtonTrophies");
        ASSERT_TRUE(app.driver.Visible("Popup_Trophies"));
        EXPECT_EQ(app.driver.Text("Popup_Trophies/Title"), c.title);
        EXPECT_NE(app.driver.Text("Popup_Trophies/Summary").find(c.best), std::string::npos)
            << app.driver.Text("Popup_Trophies/Summary");
        const auto image = [this](const std::string& cell) {
            return SceneAccess::Image(app.Layout(), "Popup_Trophies/" + cell).GetImage();
        };
        EXPECT_EQ(image("Single/Row_0/Cell_0"), "UI/Trophy2");
        EXPECT_EQ(image("Four/Row_0/Cell_0"), "UI/Trophy0");
        EXPECT_EQ(image("Four/Row_7/Cell_2"), "UI/Trophy3");
        EXPECT_EQ(image("Single/Row_8/Cell_4"), "UI/Trophy0");
        app.Tap("Popup_Trophies/ButtonClose/ClickTarget");
        EXPECT_FALSE(app.driver.Visible("Popup_Trophies"));
        EXPECT_EQ(ShownPanels(), "Top");

        app.driver.Seconds(test::kPastTapLock);
        app.Tap("Top/Title_ButtonTrophies");
        ASSERT_TRUE(app.driver.Visible("Popup_Trophies"));
        HeadlessBackend::Window(app.engine).Push(InputEvent::KeyDown("Escape"));
        app.driver.Seconds(test::kPastTapLock);
        EXPECT_FALSE(app.driver.Visible("Popup_Trophies"));
        EXPECT_EQ(ShownPanels(), "Top");
        EXPECT_EQ(app.LayoutName(), "Layout_Title");
    }
}

// Each reference's trophies are a grid of their own, stepped through by a
// button that names the next; the overview opens on the current judge.
TEST_F(TitleScreen, TheTrophyOverviewStepsThroughTheReferences) {
    UserData::SetTrophyLevel("4_Fix_5BB", 1);
    UserData::SetTrophyLevel("4_Fix_5BB_NashChip", 3);
    UserData::SetTrophyLevel("4Answer_2_Fix_15BB_NashSatellite", 4);
    struct Case {
        const char* language;
        const char* next;         // the button, opened under the power number
        const char* chipSummary;  // after one tap
        const char* chipNext;
    };
    for (const Case& c : {Case{"English", "Show: Nash, chip EV", "Judged by: Nash, chip EV", "Show: Nash, ICM final table"},
                          Case{"Japanese", "表示：ナッシュ（チップEV）", "判定：ナッシュ（チップEV）",
                               "表示：ナッシュ（ICM・ファイナル）"}}) {
        SCOPED_TRACE(c.language);
        OpenTitle(c.language);
        const auto image = [this](const std::string& cell) {
            return SceneAccess::Image(app.Layout(), "Popup_Trophies/" + cell).GetImage();
        };
        app.Tap("Top/Title_ButtonTrophies");
        EXPECT_EQ(image("Single/Row_0/Cell_0"), "UI/Trophy1");
        EXPECT_EQ(app.driver.Text("Popup_Trophies/ButtonReference/Text"), c.next);
        app.Tap("Popup_Trophies/ButtonReference/ClickTarget");
        EXPECT_EQ(image("Single/Row_0/Cell_0"), "UI/Trophy3");
        EXPECT_EQ(image("Four/Row_7/Cell_2"), "UI/Trophy0");
        EXPECT_NE(app.driver.Text("Popup_Trophies/Summary").find(c.chipSummary), std::string::npos)
            << app.driver.Text("Popup_Trophies/Summary");
        EXPECT_EQ(app.driver.Text("Popup_Trophies/ButtonReference/Text"), c.chipNext);
        // Final table, bubble, then the satellite's.
        for (int i = 0; i < 3; ++i) {
            app.Tap("Popup_Trophies/ButtonReference/ClickTarget");
        }
        EXPECT_EQ(image("Single/Row_0/Cell_0"), "UI/Trophy0");
        EXPECT_EQ(image("Four/Row_7/Cell_2"), "UI/Trophy4");
        // And round to the power number.
        app.Tap("Popup_Trophies/ButtonReference/ClickTarget");
        EXPECT_EQ(image("Single/Row_0/Cell_0"), "UI/Trophy1");
        app.Tap("Popup_Trophies/ButtonClose/ClickTarget");
    }
    // Judged by Nash, it opens on Nash's.
    UserData::SetJudgeBySetting(Reference::kNashChip);
    OpenTitle();
    app.Tap("Top/Title_ButtonTrophies");
    EXPECT_EQ(SceneAccess::Image(app.Layout(), "Popup_Trophies/Single/Row_0/Cell_0").GetImage(), "UI/Trophy3");
}

TEST_F(TitleScreen, TheTrophyOverviewWithNoTrophiesSaysHowToEarnOne) {
    OpenTitle();
    app.Tap("Top/Title_ButtonTrophies");
    EXPECT_EQ(
        app.driver.Text("Popup_Trophies/Summary").rfind("No trophies yet: 85% or better over 50 hands", 0),
        0u)
        << app.driver.Text("Popup_Trophies/Summary");
}

// Each drill's stack panel shows that drill's trophies only.
TEST_F(TitleScreen, EachDrillShowsItsOwnTrophies) {
    UserData::SetTrophyLevel("2_Fix_5BB", 2);
    UserData::SetTrophyLevel("4Answer_2_Fix_5BB", 4);
    OpenTitle();
    for (const auto& [mode, level] : {std::pair{"StartButton1", 2}, std::pair{"StartButton2", 4}}) {
        SCOPED_TRACE(mode);
        app.Tap(std::string("Top/") + mode + "/ClickTarget");
        app.Tap("PositionSelect/SB/ClickTarget");
        for (int i = 0; i <= 4; ++i) {
            EXPECT_EQ(app.driver.Visible("StackSelect/Fix_5BB/Trophy/Trophy_" + std::to_string(i)), i == level) << i;
        }
        app.Tap("StackSelect/Button_Exit");
        app.Tap("PositionSelect/Button_Exit");
    }
}

TEST_F(TitleScreen, CustomEditsClampAtTheLimitsAndAtEachOther) {
    OpenTitle();
    ToCustomPanel();
    enum class Edit { Min, Max, Ante };
    struct Case {
        int min, max, ante;
        Edit edit;
        int change;
        int wantMin, wantMax, wantAnte;
    };
    for (const Case& c : {
             Case{1, 15, 100, Edit::Min, -1, 1, 15, 100},          // stays at 1
             Case{5, 15, 100, Edit::Min, -50, 1, 15, 100},         // any size
             Case{15, 15, 100, Edit::Min, 1, 15, 15, 100},         // stops at max
             Case{5, 15, 100, Edit::Min, 20, 15, 15, 100},         // +20 ends at max, not 25
             Case{5, 99, 100, Edit::Min, 200, 99, 99, 100},        // 99 at most
             Case{5, 5, 100, Edit::Max, -1, 5, 5, 100},            // stops at min
             Case{5, 15, 100, Edit::Max, -20, 5, 5, 100},          // -20 ends at min
             Case{5, 99, 100, Edit::Max, 1, 5, 99, 100},           // 99 at most
             Case{5, 15, 100, Edit::Max, 2147483647, 5, 99, 100},  // no overflow on the way
             Case{5, 15, 1, Edit::Ante, -1, 5, 15, 1},
             Case{5, 15, 999, Edit::Ante, 1, 5, 15, 999},
             Case{5, 15, 100, Edit::Ante, -2147483647 - 1, 5, 15, 1},
         }) {
        app.training().setting.minStackBB = c.min;
        app.training().setting.maxStackBB = c.max;
        app.training().setting.antePercent = c.ante;
        switch (c.edit) {
            case Edit::Min:
                Title().EditCustomeMin(c.change);
                break;
            case Edit::Max:
                Title().EditCustomeMax(c.change);
                break;
            case Edit::Ante:
                Title().EditCustomeAnte(c.change);
                break;
        }
        EXPECT_EQ(app.training().setting.minStackBB, c.wantMin) << c.min << " " << c.max << " " << c.change;
        EXPECT_EQ(app.training().setting.maxStackBB, c.wantMax) << c.min << " " << c.max << " " << c.change;
        EXPECT_EQ(app.training().setting.antePercent, c.wantAnte) << c.ante << " " << c.change;
        EXPECT_EQ(CustomLabels(), std::to_string(c.wantMin) + "BB " + std::to_string(c.wantMax) + "BB " +
                                      (c.wantAnte == 100 ? "0.1 BB"
                                       : c.wantAnte == 1 ? "0.001 BB"
                                                         : "0.999 BB"));
    }
}

TEST_F(TitleScreen, StepButtonsCountQuickTapsAndExitDropsTheEdits) {
    OpenTitle();
    ToCustomPanel();
    EXPECT_EQ(CustomLabels(), "5BB 15BB 0.1 BB");
    // Chained taps: no one-second lock, only the few frames after each.
    for (int i = 0; i < 3; ++i) {
        app.driver.Tap("CustomMode/Stack/MaxUp/ClickTarget");
        app.driver.Frames(test::kPastFrameLock);
    }
    app.driver.Tap("CustomMode/Ante/Down/ClickTarget");
    app.driver.Frames(test::kPastFrameLock);
    EXPECT_EQ(CustomLabels(), "5BB 18BB 0.099 BB");

    app.Tap("CustomMode/Button_Exit");
    app.Tap("StackSelect/Range_Custam/ClickTarget");
    EXPECT_EQ(CustomLabels(), "5BB 15BB 0.1 BB");
    EXPECT_EQ(UserData::GetCustomMax(), 15);
}

TEST_F(TitleScreen, CustomStartSavesTheValuesAndCountsTowardItsOwnTrophy) {
    UserData::SetCustomMin(7);
    UserData::SetCustomMax(9);
    UserData::SetCustomAnte(250);
    OpenTitle();
    app.Tap("Top/StartButton2/ClickTarget");
    app.Tap("PositionSelect/SB/ClickTarget");
    app.Tap("StackSelect/Range_Custam/ClickTarget");
    EXPECT_EQ(CustomLabels(), "7BB 9BB 0.25 BB");
    app.driver.Tap("CustomMode/Stack/MinDown/ClickTarget");
    app.driver.Frames(test::kPastFrameLock);
    app.driver.Tap("CustomMode/Ante/Up/ClickTarget");
    app.driver.Frames(test::kPastFrameLock);
    app.Tap("CustomMode/ButtonStart");
    app.Settle();
    EXPECT_EQ(app.LayoutName(), "Layout_4Answer");
    EXPECT_EQ(UserData::GetCustomMin(), 6);
    EXPECT_EQ(UserData::GetCustomMax(), 9);
    EXPECT_EQ(UserData::GetCustomAnte(), 251);
    EXPECT_EQ(app.training().setting.minStackBB, 6);
    EXPECT_EQ(app.training().setting.maxStackBB, 9);
    EXPECT_EQ(app.training().setting.antePercent, 251);
    // Never a preset's record: the custom range has one of its own, in the
    // four-hand drill's keys.
    EXPECT_EQ(app.training().setting.trophyName, "4Answer_2_Custom_6_9_251");
}

TEST_F(TitleScreen, StoredCustomValuesShowAsTheyAre) {
    UserData::SetCustomMin(40);
    UserData::SetCustomMax(12);
    UserData::SetCustomAnte(5);
    OpenTitle();
    ToCustomPanel();
    EXPECT_EQ(CustomLabels(), "40BB 12BB 0.005 BB");
}

TEST_F(TitleScreen, SwipeStepsByTheDistanceAndKeepsTheRemainder) {
    OpenTitle();
    ToCustomPanel();
    const Vector2 start = app.driver.ScreenCenter("CustomMode/Ante/SwipeTarget");
    const auto step = static_cast<float>(PointerDrag::StepPixels());
    auto at = [&](float steps) { return Vector2{start.x, start.y + steps * step}; };
    app.driver.Press(start);
    struct Step {
        float y;  // pointer height above the press, in steps
        const char* ante;
    };
    for (const Step& s : {Step{0.9f, "0.1 BB"},     // below one step
                          Step{1.05f, "0.101 BB"},    // one up; the start moves a step
                          Step{0.1f, "0.101 BB"},     // 0.9 down
                          Step{-1.05f, "0.099 BB"},   // 2.05 down in one frame: two steps
                          Step{1.5f, "0.101 BB"},     // 2.5 up: two, the half kept
                          Step{1.9f, "0.101 BB"},     // 0.9 past the last step
                          Step{2.05f, "0.102 BB"}}) { // a whole one
        app.driver.Move(at(s.y));
        EXPECT_EQ(app.driver.Text("CustomMode/Ante/Ante"), s.ante) << s.y;
    }
    app.driver.Release(at(2.05f));
    app.driver.Move(at(8));
    EXPECT_EQ(app.driver.Text("CustomMode/Ante/Ante"), "0.102 BB");
    EXPECT_FALSE(Title().swipeRoutine.IsRunning());

    // Min and max swipe the same way and stop at each other.
    const Vector2 minAt = app.driver.ScreenCenter("CustomMode/Stack/MinSwipeTarget");
    app.driver.Drag(minAt, {minAt.x, minAt.y + 20 * step}, 4);
    EXPECT_EQ(app.driver.Text("CustomMode/Stack/MinBB"), "15BB");
    app.driver.Frames(test::kPastFrameLock);
    const Vector2 maxAt = app.driver.ScreenCenter("CustomMode/Stack/MaxSwipeTarget");
    app.driver.Drag(maxAt, {maxAt.x, maxAt.y + 4.5f * step}, 1);
    EXPECT_EQ(app.driver.Text("CustomMode/Stack/MaxBB"), "19BB");
}

TEST_F(TitleScreen, AFarDragClampsInItsOwnDirection) {
    OpenTitle();
    ToCustomPanel();
    struct Case {
        const char* target;
        float dy;  // pixels, up is positive
        const char* label;
        const char* expected;
    };
    for (const Case& c : {Case{"CustomMode/Stack/MinSwipeTarget", 1.0e20f, "CustomMode/Stack/MinBB", "15BB"},
                          Case{"CustomMode/Ante/SwipeTarget", 1.0e20f, "CustomMode/Ante/Ante", "0.999 BB"},
                          Case{"CustomMode/Ante/SwipeTarget", -1.0e20f, "CustomMode/Ante/Ante", "0.001 BB"}}) {
        const Vector2 at = app.driver.ScreenCenter(c.target);
        app.driver.Press(at);
        app.driver.Move({at.x, at.y + c.dy});
        EXPECT_EQ(app.driver.Text(c.label), c.expected) << c.target << " " << c.dy;
        app.driver.Release({at.x, at.y + c.dy});
        app.driver.Frames(test::kPastFrameLock);
    }
}

TEST_F(TitleScreen, ASwipeEndsWithTheTouchEvenWhenTheReleaseIsDropped) {
    OpenTitle();
    ToCustomPanel();
    const Vector2 at = app.driver.ScreenCenter("CustomMode/Ante/SwipeTarget");
    app.driver.Press(at);
    app.driver.Release(at);
    app.driver.Frames(2);
    // Press and release in one frame: the release comes within three frames
    // of the last one, so the click guard drops it.
    app.driver.Tap("CustomMode/Ante/SwipeTarget");
    app.driver.Move({at.x, at.y + 48});
    app.driver.Frames(2);
    EXPECT_EQ(app.driver.Text("CustomMode/Ante/Ante"), "0.1 BB");
    EXPECT_FALSE(Title().swipeRoutine.IsRunning());
}

TEST_F(TitleScreen, AnUnknownSwipeTargetIsLoggedAndIgnored) {
    OpenTitle();
    ToCustomPanel();
    Log::ClearCaptured();
    Title().SwipeStart("Sideways");
    EXPECT_FALSE(Title().swipeRoutine.IsRunning());
    ASSERT_EQ(Log::TakeCaptured().size(), 1u);
}

}  // namespace
}  // namespace pushfold
