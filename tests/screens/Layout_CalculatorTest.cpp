#include "screens/Layout_Calculator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/Node.h"
#include "framework/PointerDrag.h"
#include "framework/Vek_LayoutController.h"
#include "gametheory/HandClass.h"
#include "gametheory/NashCache.h"
#include "gametheory/NashThresholds.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "screens/ChartView.h"
#include "support/Waits.h"
#include "training/Setting.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

constexpr Color kPush = ChartView::kInRangeColor;

// The screen app with the calculator opened from it.
struct CalculatorFixture : ::testing::Test, test::ScreenApp {
    CalculatorFixture() : ScreenApp({}) {}

    void Open() {
        ScreenApp::Open("Layout_Calculator");
        ASSERT_EQ(Vek_LayoutController::activeLayoutName, "Layout_Calculator");
    }
    // The first visit, with the notice already dismissed.
    void OpenPastNotice() {
        UserData::SetCalculatorNoticeViewed();
        Open();
    }
    Layout_Calculator& Screen() { return *Layout().GetComponent<Layout_Calculator>(); }

    // A tap, then past the three-frame lock that follows every accepted one.
    void Tap(std::string_view path) {
        driver.Tap(path);
        driver.Frames(test::kPastFrameLock);
    }
    // Tabs take no chained taps: past their one-second lock too.
    void TapTab(std::string_view path) {
        driver.Tap(path);
        driver.Seconds(test::kPastTapLock);
    }
    std::string Text(std::string_view path) { return driver.Text(path); }
    bool Shown(std::string_view path) { return driver.Visible(path); }
    Color Masu(std::string_view hand) {
        return driver.GetColor("Table/Parent/" + std::string(hand) + "/Masu");
    }
    std::string Number(std::string_view hand) {
        return Text("Table/Parent/" + std::string(hand) + "/Number");
    }
};

using CalculatorDefaults = CalculatorFixture;

TEST_F(CalculatorDefaults, FreshInstallOpensBBModeWithTheNoticeAndTheChart) {
    Open();
    EXPECT_TRUE(UserData::IsCalculatorMode());
    EXPECT_TRUE(Shown("Notice"));
    EXPECT_TRUE(Shown("Custom"));
    EXPECT_FALSE(Shown("Live"));
    EXPECT_TRUE(Shown("Tab/Custom/ButtonSelected"));
    EXPECT_FALSE(Shown("Tab/Live/ButtonSelected"));
    EXPECT_EQ(Text("Custom/Pot/Value"), "2.5BB");
    EXPECT_EQ(Text("Custom/Stack/Value"), "15.0BB");
    EXPECT_EQ(Text("Common/BackCount/Value"), "5");
    EXPECT_TRUE(Shown("Custom/Unit/0.1/ButtonSelected"));
    for (const char* other : {"0.5", "1", "5"}) {
        EXPECT_FALSE(Shown("Custom/Unit/" + std::string(other) + "/ButtonSelected")) << other;
    }
    // 15 BB over 2.5 BB with 5 behind.
    EXPECT_EQ(Text("Table/Data"), "M値：6　有効M値：30");

    Node& parent = driver.Resolve("Table/Parent");
    ASSERT_EQ(parent.GetChildCount(), 169u);
    EXPECT_FALSE(Shown("Table/Base"));
    EXPECT_FLOAT_EQ(driver.LocalPosition("Table/Parent/AA").y, -38);
    EXPECT_FLOAT_EQ(driver.LocalPosition("Table/Parent/32o").x, 418);
    for (const auto& cell : parent.GetChildren()) {
        const std::string& hand = cell->GetName();
        const bool push = Setting::powerNumber.at(hand) >= 30;
        EXPECT_EQ(Masu(hand), push ? kPush : Color::White()) << hand;
        EXPECT_FALSE(Shown("Table/Parent/" + hand + "/Selected")) << hand;
    }
    EXPECT_EQ(Number("AA"), "<b><color=#ff0000>∞</color></b>");
    EXPECT_EQ(Number("A9s"), "<b><color=#ff0000>50</color></b>");
    EXPECT_EQ(Number("A6s"), "28");
    EXPECT_EQ(Number("72o"), "-");
}

TEST_F(CalculatorDefaults, TheEquilibriumsRangeOfASolvedSpotShowsAsTheScreenOpens) {
    // 15 BB after a ninth of a big blind's ante, five behind: MP.
    gametheory::SolvedSpot solved;
    solved.spot = gametheory::PushFoldSpot{9, 3, 15 + 1.0 / 9, 1.0 / 9, gametheory::Payout::kChip};
    solved.push[static_cast<size_t>(gametheory::ParseClass("AA"))] = 1;
    training().nash.Put(solved);
    OpenPastNotice();
    EXPECT_EQ(Text("Table/Nash"),
              "ナッシュ（チップEV）MP・15BB：AA（0.5 %）\n枠：ルールとナッシュで答えが分かれるハンド（36）");
    // A frame on each hand the rule pushes and Nash folds, none where they agree.
    EXPECT_TRUE(Shown("Table/Parent/A9s/Selected"));
    EXPECT_FALSE(Shown("Table/Parent/AA/Selected"));
    EXPECT_FALSE(Shown("Table/Parent/72o/Selected"));
    EXPECT_EQ(Masu("A9s"), kPush);
    // A spot not solved yet says so while it is solved, the chart never waiting.
    training().nash.SolveInSteps(1);
    Tap("Common/BackCount/Down/ClickTarget");
    EXPECT_EQ(Text("Common/BackCount/Value"), "4");
    EXPECT_EQ(Text("Table/Nash"), "ナッシュ：計算中…");
    EXPECT_FALSE(Shown("Table/Parent/A9s/Selected"));
}

// The chart's switch: MP's largest pushing stacks at the calculator's ante
// (a ninth of a big blind), the range at its 15 BB shaded; the frames where
// the rule and Nash part stay on every face.
TEST_F(CalculatorDefaults, TheChartSwitchesToTheSpotsEquilibrium) {
    gametheory::SolvedSpot solved;
    solved.spot = gametheory::PushFoldSpot{9, 3, 15 + 1.0 / 9, 1.0 / 9, gametheory::Payout::kChip};
    solved.push[static_cast<size_t>(gametheory::ParseClass("AA"))] = 1;
    training().nash.Put(solved);
    OpenPastNotice();
    driver.Seconds(test::kPastTapLock);
    Tap("Switch/Push/ClickTarget");
    EXPECT_EQ(training().chartFace, ChartFace::kNashPush);
    const double k9o = *gametheory::LargestStack(gametheory::ThresholdFace::kPush, 3, 1.0 / 9,
                                                 gametheory::ParseClass("K9o"));
    EXPECT_NE(Number("K9o").find(ChartView::LargestStackText(k9o)), std::string::npos) << Number("K9o");
    EXPECT_EQ(Number("AA"), "<b><color=#ff0000>25+</color></b>");
    EXPECT_EQ(Masu("72o"), Color::White());
    EXPECT_TRUE(Shown("Table/Parent/A9s/Selected"));

    // Another seat redraws the face at once, before its solve.
    Tap("Common/BackCount/Down/ClickTarget");
    Tap("Common/BackCount/Down/ClickTarget");
    Tap("Common/BackCount/Down/ClickTarget");
    Tap("Common/BackCount/Down/ClickTarget");
    EXPECT_EQ(Text("Common/BackCount/Value"), "1");
    EXPECT_EQ(Number("72o"), ChartView::LargestStackText(*gametheory::LargestStack(
                                 gametheory::ThresholdFace::kPush, 7, 1.0 / 9, gametheory::ParseClass("72o"))));
    Tap("Switch/Power/ClickTarget");
    EXPECT_EQ(Number("AA"), "<b><color=#ff0000>∞</color></b>");
}

TEST_F(CalculatorDefaults, WhereTheRuleAndNashAgreeNoHandIsFramed) {
    UserData::SetLocalizeSetting("English");
    // The rule's own range at effective M 30, as if Nash pushed the same.
    gametheory::SolvedSpot solved;
    solved.spot = gametheory::PushFoldSpot{9, 3, 15 + 1.0 / 9, 1.0 / 9, gametheory::Payout::kChip};
    for (const auto& [hand, power] : Setting::powerNumber) {
        solved.push[static_cast<size_t>(gametheory::ParseClass(hand))] = power >= 30 ? 1 : 0;
    }
    training().nash.Put(solved);
    OpenPastNotice();
    const std::string line = Text("Table/Nash");
    EXPECT_TRUE(line.starts_with("Nash, chip EV, MP at 15 BB: 33+, A7s+, A5s, ")) << line;
    EXPECT_TRUE(line.ends_with("%)\nThe rule and Nash agree on every hand here")) << line;
    // A long range goes on more lines than one, each within the label.
    size_t start = 0;
    int lines = 0;
    for (size_t end = line.find('\n'); start < line.size(); end = line.find('\n', start)) {
        const size_t length = (end == std::string::npos ? line.size() : end) - start;
        EXPECT_LE(length, 56u) << line;
        ++lines;
        start = end == std::string::npos ? line.size() : end + 1;
    }
    EXPECT_GE(lines, 3) << line;
    for (const char* hand : {"AA", "A9s", "72o"}) {
        EXPECT_FALSE(Shown("Table/Parent/" + std::string(hand) + "/Selected")) << hand;
    }
}

TEST_F(CalculatorDefaults, ChipModeShowsLevelElevenAndTheSameMPoint) {
    OpenPastNotice();
    TapTab("Tab/Live/ClickTarget");
    EXPECT_EQ(UserData::GetCalculator_selectMode(), "Live");
    EXPECT_TRUE(Shown("Live"));
    EXPECT_FALSE(Shown("Custom"));
    EXPECT_TRUE(Shown("Common/BackCount"));
    EXPECT_TRUE(Shown("Tab/Live/ButtonSelected"));
    EXPECT_FALSE(Shown("Tab/Custom/ButtonSelected"));
    EXPECT_EQ(Text("Live/Brind/Value"), "1000 / 2000");
    EXPECT_EQ(Text("Live/Stack/Value"), "30000");
    EXPECT_EQ(Text("Live/Pot/Value"), "5000");
    EXPECT_EQ(Text("Live/BBStack/Value"), "15.0BB");
    EXPECT_EQ(Text("Table/Data"), "M値：6　有効M値：30");
    EXPECT_TRUE(Shown("Live/Unit/100/ButtonSelected"));
    EXPECT_FALSE(Shown("Live/Unit/1000/ButtonSelected"));
    EXPECT_FALSE(Shown("Live/Unit/10000/ButtonSelected"));

    TapTab("Tab/Custom/ClickTarget");
    EXPECT_EQ(UserData::GetCalculator_selectMode(), "Custom");
    EXPECT_TRUE(Shown("Custom"));
    EXPECT_FALSE(Shown("Live"));
}

TEST_F(CalculatorDefaults, EnglishTextsAndResultLine) {
    UserData::SetLocalizeSetting("English");
    Open();
    struct Case {
        const char* path;
        const char* text;
    };
    for (const Case& c :
         {Case{"Tab/Live/TextMesh", "Chip mode"}, Case{"Tab/Custom/TextMesh", "BB mode"},
          Case{"Common/BackCount/Text", "Players\nbehind"}, Case{"Live/Pot/Text", "Pot"},
          Case{"Live/BBStack/Text", "Stack in BB"}, Case{"Live/Brind/Text", "Blinds"},
          Case{"Live/Unit/Text", "Unit"}, Case{"Live/Stack/Text", "Stack"}, Case{"Custom/Unit/Text", "Unit"},
          Case{"Custom/Pot/Text", "Pot"}, Case{"Custom/Stack/Text", "Stack"}}) {
        EXPECT_EQ(Text(c.path), c.text) << c.path;
    }
    EXPECT_EQ(Text("Table/Data"), "M: 6   Effective M: 30");
    EXPECT_NE(Text("Notice/Text").find("one big blind"), std::string::npos);
}

TEST_F(CalculatorDefaults, JapaneseKeepsTheTemplateTexts) {
    UserData::SetLocalizeSetting("Japanese");
    Open();
    EXPECT_EQ(Text("Tab/Live/TextMesh"), "チップモード");
    EXPECT_EQ(Text("Live/Stack/Text"), "スタック");
    EXPECT_NE(Text("Notice/Text").find("アンティは合計1BB"), std::string::npos);
}

using CalculatorNotice = CalculatorFixture;

TEST_F(CalculatorNotice, CoversTheControlsUntilTappedOnceThenStaysAway) {
    Open();
    ASSERT_TRUE(Shown("Notice"));
    // The notice is in front: a tap on the tab behind it only closes it.
    TapTab("Tab/Live/ClickTarget");
    EXPECT_EQ(UserData::GetCalculator_selectMode(), "Custom");
    EXPECT_FALSE(Shown("Notice"));
    EXPECT_TRUE(UserData::IsCalculatorNoticeViewed());
    TapTab("Tab/Live/ClickTarget");
    EXPECT_EQ(UserData::GetCalculator_selectMode(), "Live");

    Open();
    EXPECT_FALSE(Shown("Notice"));
}

TEST_F(CalculatorNotice, ComesBackOnEveryVisitUntilTapped) {
    Open();
    Open();
    EXPECT_TRUE(Shown("Notice"));
    EXPECT_FALSE(UserData::IsCalculatorNoticeViewed());
}

using CalculatorExit = CalculatorFixture;

TEST_F(CalculatorExit, GoesBackToTheTitle) {
    OpenPastNotice();
    Tap("Button_Exit");
    driver.Seconds(test::kPastLayoutChange);
    EXPECT_EQ(Vek_LayoutController::activeLayoutName, "Layout_Title");
}

// Each edit rule, by method: stored inputs before, the edit, what is stored after.
struct EditCase {
    const char* name;
    std::function<void()> before;
    void (Layout_Calculator::*edit)(int);
    int change;
    int32_t (*read)();
    int32_t expected;
};

using CalculatorEdits = CalculatorFixture;

TEST_F(CalculatorEdits, ClampAndWrapAsEachInputRequires) {
    using L = Layout_Calculator;
    auto chips = [](int32_t unit, int32_t sb, int32_t bb) {
        return [=] {
            L::live_unit(unit);
            L::live_SB(sb);
            L::live_BB(bb);
        };
    };
    const std::vector<EditCase> cases = {
        {"behind: Down at 1 wraps to 8", [] { L::backCount(1); }, &L::EditLiveBackCount, -1, &L::backCount,
         8},
        {"behind: Up at 8 wraps to 1", [] { L::backCount(8); }, &L::EditLiveBackCount, +1, &L::backCount, 1},
        {"behind: a long swipe up still wraps to 1", [] { L::backCount(5); }, &L::EditLiveBackCount, 20,
         &L::backCount, 1},
        {"behind: a long swipe down still wraps to 8", [] { L::backCount(5); }, &L::EditLiveBackCount, -20,
         &L::backCount, 8},
        {"behind: inside the range", [] { L::backCount(5); }, &L::EditLiveBackCount, 2, &L::backCount, 7},
        {"level: Down at 1 stays 1", [] { L::live_selectBrind(1); }, &L::EditLiveBrind, -1,
         &L::live_selectBrind, 1},
        {"level: Up at 36 stays 36", [] { L::live_selectBrind(36); }, &L::EditLiveBrind, +1,
         &L::live_selectBrind, 36},
        {"level: far past the end is 36", [] { L::live_selectBrind(30); }, &L::EditLiveBrind, 50,
         &L::live_selectBrind, 36},
        {"SB: Up at the big blind stays there", chips(100, 2000, 2000), &L::EditLiveSB, +1, &L::live_SB,
         2000},
        {"SB: Up stops at the big blind", chips(1000, 1500, 2000), &L::EditLiveSB, +1, &L::live_SB, 2000},
        {"SB: Down at the unit stays the unit", chips(1000, 1000, 2000), &L::EditLiveSB, -1, &L::live_SB,
         1000},
        {"SB: steps by the unit", chips(100, 1000, 2000), &L::EditLiveSB, +3, &L::live_SB, 1300},
        {"BB: at the unit falls back to the small blind", chips(1000, 1000, 2000), &L::EditLiveBB, -1,
         &L::live_BB, 1000},
        {"BB: again stays at the small blind", chips(1000, 1000, 1000), &L::EditLiveBB, -1, &L::live_BB,
         1000},
        {"BB: may go below the small blind", chips(100, 1000, 1000), &L::EditLiveBB, -1, &L::live_BB, 900},
        {"BB: Up stops at a million", chips(10000, 1000, 995000), &L::EditLiveBB, +1, &L::live_BB, 1000000},
        {"stack: Up at a million stays", [] { L::live_stack(1000000); }, &L::EditLiveStack, +1,
         &L::live_stack, 1000000},
        {"stack: Down at the unit stays the unit",
         [] {
             L::live_unit(100);
             L::live_stack(100);
         },
         &L::EditLiveStack, -1, &L::live_stack, 100},
        {"stack: Down past the unit stops at it",
         [] {
             L::live_unit(10000);
             L::live_stack(25000);
         },
         &L::EditLiveStack, -3, &L::live_stack, 10000},
        {"BB pot: Down at the blinds (1.5 BB) stays", [] { L::custom_pot(15); }, &L::EditCustomPot, -1,
         &L::custom_pot, 15},
        {"BB pot: Up at 10 BB stays", [] { L::custom_pot(100); }, &L::EditCustomPot, +1, &L::custom_pot, 100},
        {"BB pot: a 5 BB step down from 2.5 BB stops at the blinds",
         [] {
             L::custom_unit(50);
             L::custom_pot(25);
         },
         &L::EditCustomPot, -1, &L::custom_pot, 15},
        {"BB stack: Down at 0.1 BB stays", [] { L::custom_stack(1); }, &L::EditCustomStack, -1,
         &L::custom_stack, 1},
        {"BB stack: Up at 100 BB stays", [] { L::custom_stack(1000); }, &L::EditCustomStack, +1,
         &L::custom_stack, 1000},
        {"BB stack: steps by the unit",
         [] {
             L::custom_unit(10);
             L::custom_stack(150);
         },
         &L::EditCustomStack, -2, &L::custom_stack, 130},
    };
    OpenPastNotice();
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store::Install(std::make_unique<MemoryStore>());
        c.before();
        (Screen().*c.edit)(c.change);
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(CalculatorEdits, LevelChangesResetBothBlindsToTheTable) {
    OpenPastNotice();
    TapTab("Tab/Live/ClickTarget");
    Screen().EditLiveBB(+5);
    Screen().EditLiveSB(-3);
    EXPECT_EQ(Text("Live/Brind/Value"), "700 / 2500");
    Tap("Live/Brind/Up/ClickTarget");
    EXPECT_EQ(Layout_Calculator::live_selectBrind(), 12);
    EXPECT_EQ(Text("Live/Brind/Value"), "1200 / 2400");
    Tap("Live/Brind/Down/ClickTarget");
    Tap("Live/Brind/Down/ClickTarget");
    EXPECT_EQ(Text("Live/Brind/Value"), "800 / 1600");
    EXPECT_EQ(Layout_Calculator::FindBlind(1)->sb, 100);
    EXPECT_EQ(Layout_Calculator::FindBlind(1)->bb, 100);
    EXPECT_EQ(Layout_Calculator::FindBlind(36)->bb, 600000);
    EXPECT_FALSE(Layout_Calculator::FindBlind(0));
    EXPECT_FALSE(Layout_Calculator::FindBlind(37));

    // Hand-set blinds do not survive a new visit; the level does.
    Screen().EditLiveSB(+1);
    Open();
    EXPECT_EQ(Text("Live/Brind/Value"), "800 / 1600");
}

TEST_F(CalculatorEdits, ButtonsReachTheirEditorsAndUnits) {
    OpenPastNotice();
    TapTab("Tab/Live/ClickTarget");
    Tap("Live/Unit/1000/ClickTarget");
    EXPECT_EQ(Layout_Calculator::live_unit(), 1000);
    EXPECT_TRUE(Shown("Live/Unit/1000/ButtonSelected"));
    EXPECT_FALSE(Shown("Live/Unit/100/ButtonSelected"));
    Tap("Live/Stack/Up/ClickTarget");
    Tap("Live/Stack/Up/ClickTarget");
    EXPECT_EQ(Text("Live/Stack/Value"), "32000");
    Tap("Live/Stack/Down/ClickTarget");
    EXPECT_EQ(Text("Live/Stack/Value"), "31000");
    Tap("Common/BackCount/Down/ClickTarget");
    EXPECT_EQ(Text("Common/BackCount/Value"), "4");
    Tap("Common/BackCount/Up/ClickTarget");
    Tap("Common/BackCount/Up/ClickTarget");
    EXPECT_EQ(Text("Common/BackCount/Value"), "6");

    TapTab("Tab/Custom/ClickTarget");
    EXPECT_EQ(Text("Common/BackCount/Value"), "6");
    Tap("Custom/Unit/5/ClickTarget");
    EXPECT_EQ(Layout_Calculator::custom_unit(), 50);
    EXPECT_TRUE(Shown("Custom/Unit/5/ButtonSelected"));
    EXPECT_FALSE(Shown("Custom/Unit/0.1/ButtonSelected"));
    Tap("Custom/Pot/Up/ClickTarget");
    EXPECT_EQ(Text("Custom/Pot/Value"), "7.5BB");
    Tap("Custom/Unit/0.5/ClickTarget");
    Tap("Custom/Stack/Down/ClickTarget");
    EXPECT_EQ(Text("Custom/Stack/Value"), "14.5BB");
    Tap("Custom/Pot/Down/ClickTarget");
    EXPECT_EQ(Text("Custom/Pot/Value"), "7.0BB");
    Tap("Custom/Unit/1/ClickTarget");
    EXPECT_EQ(Layout_Calculator::custom_unit(), 10);
}

// The M point and the chart for given inputs.
using CalculatorResult = CalculatorFixture;

TEST_F(CalculatorResult, ChipModeCutsTheMPointToHundredths) {
    struct Case {
        int32_t stack;
        int32_t behind;
        const char* bbStack;
        const char* data;
    };
    OpenPastNotice();
    TapTab("Tab/Live/ClickTarget");
    for (const Case& c : {Case{31000, 5, "15.5BB", "M値：6.2　有効M値：31"},
                          Case{33333, 3, "16.6BB", "M値：6.66　有効M値：19.98"},
                          Case{1900, 1, "0.9BB", "M値：0.38　有効M値：0.38"}}) {
        SCOPED_TRACE(c.stack);
        Layout_Calculator::live_stack(c.stack);
        Layout_Calculator::backCount(c.behind);
        Screen().SetLiveModeImage();
        EXPECT_EQ(Text("Live/BBStack/Value"), c.bbStack);
        EXPECT_EQ(Text("Table/Data"), c.data);
    }
}

TEST_F(CalculatorResult, BBModeCutsTheMPointToHundredthsAsTheDrillDoes) {
    struct Case {
        int32_t pot;
        int32_t stack;
        int32_t behind;
        const char* data;
        std::vector<std::pair<const char*, bool>> pushes;  // hand, highlighted
    };
    OpenPastNotice();
    for (const Case& c : {
             Case{25, 155, 5, "M値：6.2　有効M値：31", {{"A5s", true}, {"A6s", false}}},
             // The drill's 10 BB in the cut-off: 4.16 and 12.48, K9o and J7s fold.
             Case{24, 100, 3, "M値：4.16　有効M値：12.48", {{"K9o", false}, {"J7s", false}, {"KTo", true}}},
             // Far past 999: the infinite hands still go all in.
             Case{15,
                  1000,
                  8,
                  "M値：66.66　有効M値：533.28",
                  {{"AA", true}, {"KK", true}, {"AKs", true}, {"KQs", true}, {"KJs", false}}},
         }) {
        SCOPED_TRACE(c.data);
        Layout_Calculator::custom_pot(c.pot);
        Layout_Calculator::custom_stack(c.stack);
        Layout_Calculator::backCount(c.behind);
        Screen().SetCustomModeImage();
        EXPECT_EQ(Text("Table/Data"), c.data);
        for (const auto& [hand, push] : c.pushes) {
            EXPECT_EQ(Masu(hand), push ? kPush : Color::White()) << hand;
        }
    }
}

TEST_F(CalculatorResult, AHandWhosePowerEqualsTheEffectiveMPointIsAPush) {
    OpenPastNotice();
    TapTab("Tab/Live/ClickTarget");
    Layout_Calculator::live_stack(31000);  // 6.2 x 5 = 31
    Screen().SetLiveModeImage();
    EXPECT_EQ(Masu("A5s"), kPush);
    EXPECT_EQ(Number("A5s"), "<b><color=#ff0000>31</color></b>");
    EXPECT_EQ(Masu("A6s"), Color::White());
    EXPECT_EQ(Number("A6s"), "28");
    EXPECT_EQ(Masu("A7s"), kPush);
}

TEST_F(CalculatorResult, StoredValuesThatGiveNoPotAreReportedNotDivided) {
    UserData::SetCalculatorNoticeViewed();
    Layout_Calculator::custom_pot(-5);
    Open();
    EXPECT_EQ(Text("Table/Data"), "M値：-　有効M値：-");
    EXPECT_EQ(Masu("AA"), Color::White());
    EXPECT_EQ(Number("AA"), "∞");
    bool reported = false;
    for (const LogLine& line : driver.TakeLog()) {
        reported =
            reported || (line.level == LogLevel::Error && line.text.find("no M point") != std::string::npos);
    }
    EXPECT_TRUE(reported);
    // An edit brings it back into range, at the blinds.
    Tap("Custom/Pot/Up/ClickTarget");
    EXPECT_EQ(Text("Custom/Pot/Value"), "1.5BB");
    EXPECT_EQ(Text("Table/Data"), "M値：10　有効M値：50");
}

// The pot before the action holds both blinds: it never goes below 1.5 BB,
// and the screen says why when a step stops there.
TEST_F(CalculatorResult, TheBBPotStopsAtTheBlindsAndSaysWhy) {
    for (const char* language : {"Japanese", "English"}) {
        SCOPED_TRACE(language);
        UserData::SetLocalizeSetting(language);
        Layout_Calculator::custom_unit(10);
        Layout_Calculator::custom_pot(25);
        OpenPastNotice();
        EXPECT_FALSE(Shown("Custom/PotFloor"));
        Tap("Custom/Pot/Down/ClickTarget");  // 1.5 BB: reached, not passed
        EXPECT_EQ(Text("Custom/Pot/Value"), "1.5BB");
        EXPECT_FALSE(Shown("Custom/PotFloor"));
        Tap("Custom/Pot/Down/ClickTarget");
        EXPECT_EQ(Text("Custom/Pot/Value"), "1.5BB");
        EXPECT_TRUE(Shown("Custom/PotFloor"));
        EXPECT_NE(Text("Custom/PotFloor").find(language == std::string("English") ? "at least the blinds" : "ブラインド"),
                  std::string::npos);
        Tap("Custom/Pot/Up/ClickTarget");
        EXPECT_EQ(Text("Custom/Pot/Value"), "2.5BB");
        EXPECT_FALSE(Shown("Custom/PotFloor"));
    }
    // A pot stored below the blinds by an older version opens at them.
    Layout_Calculator::custom_pot(1);
    Open();
    EXPECT_EQ(Text("Custom/Pot/Value"), "1.5BB");
    EXPECT_EQ(Layout_Calculator::custom_pot(), 15);
}

TEST_F(CalculatorResult, AStoredLevelOutsideTheTableShowsTheNearestLevel) {
    UserData::SetCalculatorNoticeViewed();
    Layout_Calculator::selectMode("Live");
    Layout_Calculator::live_selectBrind(99);
    Open();
    EXPECT_EQ(Text("Live/Brind/Value"), "300000 / 600000");
    Tap("Live/Brind/Down/ClickTarget");
    EXPECT_EQ(Layout_Calculator::live_selectBrind(), 36);
}

// Vertical drags on a value: a step every PointerDrag::kStepMm on the glass,
// less than that moves nothing.
using CalculatorSwipe = CalculatorFixture;

// Steps of the swipe as pixels on the test's screen.
float Steps(float n) {
    return n * static_cast<float>(PointerDrag::StepPixels());
}

TEST_F(CalculatorSwipe, StepsByTheDistanceAndKeepsTheRemainder) {
    OpenPastNotice();
    TapTab("Tab/Live/ClickTarget");
    const Vector2 at = driver.ScreenCenter("Live/Stack/SwipeTarget");
    driver.Press(at);
    EXPECT_TRUE(Screen().IsSwiping());
    driver.Move({at.x, at.y + Steps(0.9f)});
    driver.Frames(1);
    EXPECT_EQ(Layout_Calculator::live_stack(), 30000);
    driver.Move({at.x, at.y + Steps(2.2f)});  // two steps from the start
    driver.Frames(1);
    EXPECT_EQ(Layout_Calculator::live_stack(), 30200);
    EXPECT_EQ(Text("Live/Stack/Value"), "30200");
    driver.Move({at.x + 40, at.y - Steps(0.6f)});  // 2.8 down: two steps, 0.8 kept
    driver.Frames(1);
    EXPECT_EQ(Layout_Calculator::live_stack(), 30000);
    driver.Move({at.x, at.y - Steps(1.1f)});  // 0.5 more: with what was kept, one
    driver.Frames(1);
    EXPECT_EQ(Layout_Calculator::live_stack(), 29900);
    driver.Release({at.x, at.y - Steps(1.1f)});
    EXPECT_FALSE(Screen().IsSwiping());
    driver.Move({at.x, at.y + 200});
    driver.Frames(2);
    EXPECT_EQ(Layout_Calculator::live_stack(), 29900);
}

TEST_F(CalculatorSwipe, EachTargetDrivesItsOwnInput) {
    struct Case {
        const char* tab;
        const char* path;
        float dy;
        int32_t (*read)();
        int32_t expected;
    };
    using L = Layout_Calculator;
    OpenPastNotice();
    // dy in steps; the count of players behind stops at its ends.
    for (const Case& c : {Case{"Live", "Live/Brind/SBSwipeTarget", -3, &L::live_SB, 700},
                          Case{"Live", "Live/Brind/BBSwipeTarget", 1, &L::live_BB, 2100},
                          Case{"Live", "Common/BackCount/SwipeTarget", 4, &L::backCount, 8},
                          Case{"Live", "Common/BackCount/SwipeTarget", -3, &L::backCount, 5},
                          Case{"Custom", "Custom/Pot/SwipeTarget", 5, &L::custom_pot, 30},
                          Case{"Custom", "Custom/Stack/SwipeTarget", -10, &L::custom_stack, 140},
                          Case{"Custom", "Common/BackCount/SwipeTarget", -9, &L::backCount, 1}}) {
        SCOPED_TRACE(c.path);
        if (L::selectMode() != c.tab) {
            TapTab(std::string("Tab/") + c.tab + "/ClickTarget");
        }
        const Vector2 at = driver.ScreenCenter(c.path);
        driver.Press(at);
        driver.Move({at.x, at.y + Steps(c.dy + 0.5f * (c.dy > 0 ? 1.0f : -1.0f))});
        driver.Frames(1);
        driver.Release({at.x, at.y + Steps(c.dy + 0.5f * (c.dy > 0 ? 1.0f : -1.0f))});
        driver.Frames(4);
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(CalculatorSwipe, OnlyOneSwipeRunsAndItEndsWithTheScreen) {
    OpenPastNotice();
    const Vector2 at = driver.ScreenCenter("Custom/Pot/SwipeTarget");
    driver.Press(at);
    Screen().SwipeStart("CustomStack");
    driver.Move({at.x, at.y + Steps(2.5f)});
    EXPECT_EQ(Layout_Calculator::custom_pot(), 27);
    EXPECT_EQ(Layout_Calculator::custom_stack(), 150);

    Vek_LayoutController::ChangeLayout("Layout_Calculator");
    driver.Seconds(test::kPastLayoutChange);
    driver.Move({at.x, at.y + Steps(20)});
    EXPECT_EQ(Layout_Calculator::custom_pot(), 27);
    EXPECT_FALSE(Screen().IsSwiping());
}

// A second press right after a release gets its own release dropped by the
// tap guard; the swipe must still end, or the next tap elsewhere would move
// the value by the distance between the two.
TEST_F(CalculatorSwipe, EndsWhenThePointerIsUpEvenIfTheReleaseWasDropped) {
    OpenPastNotice();
    const Vector2 at = driver.ScreenCenter("Custom/Pot/SwipeTarget");
    driver.Press(at);
    driver.Frames(1);
    driver.Release(at);
    driver.Frames(1);
    driver.Press(at);
    driver.Release(at);
    driver.Frames(1);
    EXPECT_FALSE(Screen().IsSwiping());
    Tap("Custom/Stack/Up/ClickTarget");
    EXPECT_EQ(Layout_Calculator::custom_pot(), 25);
    EXPECT_EQ(Layout_Calculator::custom_stack(), 151);
}

}  // namespace
}  // namespace pushfold
