// A run in progress across app runs: the built program, started again on the
// same data directory, as a phone reloading a discarded tab or a user
// reopening the app mid-run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/SqliteStore.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

using RunResult = test::ProgramResult;

RunResult RunScript(const std::filesystem::path& data, const std::string& script, const char* seed) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "script") << script;
    return test::RunProgram(PUSHFOLD_APP, {"--headless", "--seed", seed, "--data-dir", data.string(), "--script",
                                           (dir.Path() / "script").string()});
}

constexpr const char* kPastLanguage = R"(wait 1
tap Popup_SelectLanguage/English/ClickTarget
wait 0.5
tap Popup_SelectLanguage/ButtonOK/ClickTarget
wait 1.2
)";

// What the table shows of the single-hand run: the countdown, the hero's
// cards, seat and stack, the numbers and the last hand's line.
constexpr const char* kSingleTable = R"(layout
text UI/Left/Trophy/Count
sprite Player/Parent/Seat1/Hand1
sprite Player/Parent/Seat1/Hand2
text Player/Parent/Seat1/PlayerIconBase/Text
text Player/Parent/Seat1/Chip
text UI/Left/Data/Text
text UI/Left/History/Text
)";

TEST(RunRestart, TheSingleHandRunGoesOnWithItsHandOnTheTable) {
    test::TempDir data;
    const RunResult first = RunScript(data.Path(), std::string(kPastLanguage) + R"(tap Top/StartButton1/ClickTarget
wait 0.5
tap PositionSelect/Unfixed/ClickTarget
wait 0.5
tap StackSelect/Range_5BB15BB/ClickTarget
wait 8
tap UI/Right/Bet/FoldClickTarget
wait 8
tap UI/Right/Bet/AllInClickTarget
wait 8
tap UI/Right/Bet/FoldClickTarget
wait 8
)" + kSingleTable,
                                      "1");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.out.substr(0, 15), "Layout_Game\n47\n") << first.out;

    // Another seed would deal other cards: the same ones show that the hand
    // came from the store, not from a new deal.
    const RunResult second = RunScript(data.Path(), std::string("wait 1\n") + kSingleTable + R"(tap UI/Right/Button_Result
wait 1
text Left/Count
tap BackToTable/ClickTarget
wait 8
text UI/Left/Trophy/Count
tap UI/Right/Bet/AllInClickTarget
wait 1
text UI/Left/Trophy/Count
tap UI/Right/Button_Exit
wait 0.5
tap Popup_LeaveRun/ButtonLeave/ClickTarget
wait 1
layout
)",
                                       "2");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, first.out + "3\n47\n46\nLayout_Title\n")
        << "the results hold the three hands; answering goes on counting down";

    // Left for the title, the run is over: the next start is the title.
    // The mistakes drill opened from there comes back as itself, on the
    // same spot.
    const std::string drill = R"(layout
shown UI/Left/Trophy
text UI/Left/DrillLeft/Text
sprite Player/Parent/Seat1/Hand1
sprite Player/Parent/Seat1/Hand2
text Player/Parent/Seat1/PlayerIconBase/Text
text Player/Parent/Seat1/Chip
)";
    const RunResult third = RunScript(
        data.Path(), "wait 1\nlayout\npref text RunInProgress\ntap Top/ButtonMistakes/ClickTarget\nwait 8\n" + drill,
        "3");
    ASSERT_EQ(third.status, 0) << third.err;
    ASSERT_EQ(third.out.substr(0, 14), "Layout_Title\n\n") << third.out;
    const RunResult fourth = RunScript(data.Path(), "wait 8\n" + drill, "4");
    ASSERT_EQ(fourth.status, 0) << fourth.err;
    EXPECT_EQ("Layout_Title\n\n" + fourth.out, third.out);
    EXPECT_EQ(fourth.out.substr(0, 18), "Layout_Game\nfalse\n") << "the drill, with no trophy at stake";
}

TEST(RunRestart, TheFourHandRunAsksTheSameFourAgain) {
    test::TempDir data;
    const std::string table = R"(layout
text UI/Left/Trophy/Count
sprite Answers/1/Hand1
sprite Answers/2/Hand2
sprite Answers/3/Hand1
sprite Answers/4/Hand2
text UI/Left/Data/Text
)";
    const RunResult first = RunScript(data.Path(), std::string(kPastLanguage) + R"(tap Top/StartButton2/ClickTarget
wait 0.5
tap PositionSelect/CO/ClickTarget
wait 0.5
tap StackSelect/Fix_10BB/ClickTarget
wait 8
tap Answers/1/ButtonFold/ClickTarget
tap Answers/2/ButtonAllIn/ClickTarget
tap Answers/3/ButtonFold/ClickTarget
tap Answers/4/ButtonAllIn/ClickTarget
wait 1
tap Popup_AfterAnswer/ClickTarget
wait 8
)" + table,
                                      "1");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.out.substr(0, 18), "Layout_4Answer\n46\n") << first.out;

    const RunResult second = RunScript(data.Path(), "wait 8\n" + table + R"(tap UI/Right/Button_Result
wait 1
text Left/Count
)",
                                       "2");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, first.out + "4\n");
}

TEST(RunRestart, ADamagedSavedRunOpensTheTitleWithOneLine) {
    test::TempDir data;
    // A first start makes the store; the run is then damaged in it.
    ASSERT_EQ(RunScript(data.Path(), "wait 1\n", "1").status, 0);
    SqliteStore::Open(data.Path())->SetText("RunInProgress", R"({"version": 1, "layout": "Layout_Game")");

    const RunResult damaged = RunScript(data.Path(), "wait 1\nlayout\nlog\npref text RunInProgress\n", "1");
    ASSERT_EQ(damaged.status, 0) << damaged.err;
    EXPECT_EQ(damaged.out,
              "Layout_Title\nwarning\tsaved run discarded, the title opens instead: not JSON\nend\n\n")
        << "said once, and gone from the store";
}

}  // namespace
}  // namespace pushfold
