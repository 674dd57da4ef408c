// Keys, the wheel, held step buttons and other window sizes on the real
// screens, through the built program's driver as a user would meet them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

// A fresh first run, in English, on the title.
constexpr const char* kTitle =
    "wait 1\ntap Popup_SelectLanguage/English/ClickTarget\nwait 0.5\nkey Return\nwait 0.5\n";

std::vector<std::string> Play(const std::string& script, const std::string& size = "1280x720") {
    test::TempDir data;
    const test::ProgramResult run = test::RunProgram(
        PUSHFOLD_APP,
        {"--headless", "--seed", "1", "--size", size, "--data-dir", data.Path().string(), "--script", "-"},
        kTitle + script);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Open(const char* start) {
    return std::string("tap Top/") + start +
           "/ClickTarget\nwait 0.5\ntap PositionSelect/UTG/ClickTarget\nwait 0.5\n"
           "tap StackSelect/Fix_10BB/ClickTarget\nwait 9\n";
}

// F answers at the table only while a tap could: not behind the chart, not
// twice. Escape closes the chart first. The one hand was answered after a
// look at the chart, so it is practice: the run has no hand to lose and
// Escape leaves without asking.
TEST(DesktopKeys, TheTableAnswersAndClosesByKey) {
    const auto out = Play(std::string("layout\nkey Escape\nlayout\n") +  // the title's top panel: nothing
                          "tap Top/StartButton1/ClickTarget\nwait 0.5\nkey Escape\nwait 0.5\nshown Top\n" +
                          Open("StartButton1") +
                          "tap UI/Left/ButtonViewTable/ClickTarget\nwait 0.5\n"
                          "key F\nshown UI/Right/Bet/Judge\n"
                          "key Escape\nwait 0.5\nshown Popup_Table\n"
                          "key Left\nshown UI/Right/Bet/Judge\n"
                          "key A\nlog\n"
                          "key Escape\nwait 1\nlayout\n");
    EXPECT_EQ(out, (std::vector<std::string>{"Layout_Title", "Layout_Title", "true", "false", "false", "true", "end",
                                             "Layout_Title"}));
}

// With a hand in the run Escape asks before leaving; Escape again stays,
// and Leave leaves.
TEST(DesktopKeys, EscapeAsksBeforeARunWithHandsEnds) {
    const auto out = Play(Open("StartButton1") + "key F\nwait 1\n"
                          "key Escape\nwait 0.5\nshown Popup_LeaveRun\n"
                          "key Escape\nwait 0.5\nshown Popup_LeaveRun\nlayout\n"
                          "key Escape\nwait 0.5\ntap Popup_LeaveRun/ButtonLeave/ClickTarget\nwait 1\nlayout\n");
    EXPECT_EQ(out, (std::vector<std::string>{"true", "false", "Layout_Game", "Layout_Title"}));
}

// 1-4 pick a hand (framed), F / A answer it and move the pick on; the
// fourth answer judges, and Space deals the next spot once its tap guard is past.
TEST(DesktopKeys, TheFourHandDrillPicksAndAnswersByKey) {
    const auto out = Play(Open("StartButton2") +
                          "shown Answers/1/KeyPick\n"
                          "key 2\nshown Answers/2/KeyPick\n"
                          "key F\nshown Answers/2/ButtonFold/ButtonSelected\nshown Answers/3/KeyPick\n"
                          "key A\nkey 1\nkey Right\nshown Answers/4/KeyPick\nshown Popup_AfterAnswer\n"
                          "key F\nwait 0.5\nshown Popup_AfterAnswer\n"
                          "key Space\nwait 9\nshown Popup_AfterAnswer\nshown Answers/1/KeyPick\n");
    EXPECT_EQ(out, (std::vector<std::string>{"false", "true", "true", "true", "true", "false", "true",
                                             "false", "true"}));
}

// On the statistics screen Escape cancels the reset question, then leaves;
// no key erases the history.
TEST(DesktopKeys, EscapeCancelsTheResetThenLeavesTheStatistics) {
    const auto out = Play(
        "tap Top/ButtonStatistics/ClickTarget\nwait 1\ntap ResetButton/ClickTarget\nwait 0.5\n"
        "key Return\nshown Popup_Reset\nkey Escape\nwait 0.5\nshown Popup_Reset\nlayout\n"
        "key Escape\nwait 1\nlayout\n");
    EXPECT_EQ(out, (std::vector<std::string>{"true", "false", "Layout_Statistics", "Layout_Title"}));
}

// The wheel over the trophy help's list scrolls it within its limits, and
// the thumb of its bar follows.
TEST(DesktopWheel, ScrollsTheTrophyHelpWithinItsLimits) {
    auto out =
        Play(Open("StartButton1") +
             "tap UI/Left/Trophy/Hatena/ClickTarget\nwait 0.5\n"
             "press Popup_TrophyHelp/Text/DragArea\nrelease\nwait 1.5\n"
             "shown Popup_TrophyHelp/ScrollBar\nposition Popup_TrophyHelp/ScrollBar/Thumb\n"
             "wheel -1\nposition Popup_TrophyHelp/Text\n"
             "wheel -5\nposition Popup_TrophyHelp/Text\nposition Popup_TrophyHelp/ScrollBar/Thumb\n"
             "wheel 10\nposition Popup_TrophyHelp/Text\n");
    ASSERT_EQ(out.size(), 6u);
    // The limit depends on the font's line height (GameScreenParts::FitTrophyHelp).
    const float limit = std::stof(out[3].substr(2));
    EXPECT_GT(limit, 190.0f) << out[3];
    EXPECT_LT(limit, 260.0f) << out[3];
    out[3] = "limit";
    EXPECT_EQ(out, (std::vector<std::string>{"true", "0 35 -0.1", "0 190 0", "limit", "0 -35 -0.1", "0 150 0"}));
}

// Held, the custom editor's step button runs on; a tap still steps once.
TEST(DesktopSteps, AHeldStepButtonRepeatsOnTheTitle) {
    const auto out = Play(
        "tap Top/StartButton1/ClickTarget\nwait 0.5\ntap PositionSelect/UTG/ClickTarget\nwait 0.5\n"
        "tap StackSelect/Range_Custam/ClickTarget\nwait 0.5\n"
        "text CustomMode/Stack/MaxBB\ntap CustomMode/Stack/MaxUp/ClickTarget\ntext CustomMode/Stack/MaxBB\n"
        "wait 0.2\npress CustomMode/Stack/MaxUp/ClickTarget\nwait 1.5\nrelease\ntext "
        "CustomMode/Stack/MaxBB\n");
    ASSERT_EQ(out.size(), 3u);
    const int before = std::stoi(out[0]);
    EXPECT_EQ(std::stoi(out[1]), before + 1);
    EXPECT_GE(std::stoi(out[2]), before + 10) << out[2];  // about a dozen steps in 1.5 s
}

// At other window shapes the whole design area is in view: the buttons at
// its edges still take taps and keys.
TEST(DesktopRefit, EdgeButtonsWorkAtOtherWindowShapes) {
    for (const char* size : {"1280x800", "800x800", "2000x700"}) {
        SCOPED_TRACE(size);
        const auto out = Play(Open("StartButton1") +
                                  "tap UI/Right/Bet/AllInClickTarget\nshown UI/Right/Bet/Judge\n"
                                  "tap UI/Right/Button_Result\nwait 1\nlayout\n",
                              size);
        EXPECT_EQ(out, (std::vector<std::string>{"true", "Layout_Result"}));
    }
}

}  // namespace
}  // namespace pushfold
