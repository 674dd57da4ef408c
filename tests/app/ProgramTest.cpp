// The built program, run as a user or another program would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

using Result = test::ProgramResult;

// `environment` goes in front of the command ("DISPLAY= ").
Result RunApp(const std::vector<std::string>& args, const std::string& input = "",
              const std::string& environment = "") {
    // Each call is a run of its own, so two calls share state only through a common --data-dir;
    // the boot count and history tests below depend on that.
    return test::RunProgram(PUSHFOLD_APP, args, input, environment);
}

TEST(CommandLineParse, OptionsAndTheirValues) {
    // A value may follow as the next argument or after an equals sign, as in --data-dir=/tmp/d,
    // and a lone "-" counts as the value of --script, not as an option.
    const std::vector<std::string> args{"--fullscreen",      "--size",   "800x600",
                                        "--data-dir=/tmp/d", "--seed",   "42",
                                        "--headless",        "--script", "-"};
    const auto parsed = CommandLine::Parse(args);
    ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options.window, WindowKind::Fullscreen);
    EXPECT_EQ(parsed.options.width, 800);
    EXPECT_EQ(parsed.options.height, 600);
    EXPECT_EQ(parsed.options.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(parsed.options.seed, 42u);
    EXPECT_EQ(parsed.options.mode, RunMode::Headless);
    EXPECT_EQ(parsed.options.script, "-");

    // No arguments at all is a valid command line: it asks for a window 1280 wide and leaves
    // dataDir without a value. An empty folder name given by hand is an error instead, as the next
    // test shows.
    const auto none = CommandLine::Parse(std::vector<std::string>{});
    EXPECT_EQ(none.outcome, CommandLine::Outcome::Run);
    EXPECT_EQ(none.options.mode, RunMode::Window);
    EXPECT_EQ(none.options.width, 1280);
    EXPECT_FALSE(none.options.dataDir);
}

TEST(CommandLineParse, MalformedOptionsAreErrors) {
    // Numbers have to be used up whole and lie in range: "12ab" and "800x600x2" fail on what is
    // left over, 0 and 99999 on their size. An option that needs a value fails without one, and
    // --fullscreen fails with one.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"-x"},
             {"stray"},
             {"--size"},
             {"--size", "800"},
             {"--size", "0x600"},
             {"--size", "800x-1"},
             {"--size", "99999x600"},
             {"--size", "800x600x2"},
             {"--seed", "-1"},
             {"--seed", "12ab"},
             {"--data-dir", ""},
             {"--headless", "--script"},
             {"--fullscreen=yes"},
             {"--script", "a.txt"},  // a script needs --headless
         }) {
        const auto parsed = CommandLine::Parse(args);
        EXPECT_EQ(parsed.outcome, CommandLine::Outcome::Error) << args[0];
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(Program, HelpVersionAndUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* outStart;
        const char* errStart;
    };
    // Status 0 goes with text on standard output, status 2 with a message on standard error that
    // starts with the program's name.
    for (const Case& c :
         {Case{{"--help"}, 0, "usage: pushfold", ""}, Case{{"--version"}, 0, "pushfold 0.1.0\n", ""},
          Case{{"--bogus"}, 2, "", "pushfold: unknown option \"--bogus\"\nusage: pushfold"},
          Case{{"--size", "wide"}, 2, "", "pushfold: --size wants WxH"}}) {
        const Result r = RunApp(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        // rfind with position 0 can match only at the very start, so it tests a prefix; an empty
        // expected start matches whatever was printed.
        EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << r.out;
        EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << r.err;
    }
}

// The program runs the app's real screens: these scripts touch only the
// layers that stay (the in-process tests drive a stand-in title).
TEST(Program, HeadlessScriptFromStandardInputAnswersLineByLine) {
    test::TempDir data;
    const std::string script = "wait 1\nlayout\npref int BootCount\nshown /Vek_SystemLayout/BlackOut\n";
    const Result first = RunApp({"--headless", "--data-dir", data.Path().string(), "--script", "-"}, script);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "Layout_Title\n1\nfalse\n");
    // The store is a real file in the data directory: the boot count goes on.
    const Result second =
        RunApp({"--headless", "--data-dir", data.Path().string()}, "wait 1\npref int BootCount\n");
    EXPECT_EQ(second.out, "2\n");
    EXPECT_TRUE(std::filesystem::exists(data / "pushfold.sqlite3"));
}

// Hands answered in one run are counted by the statistics of the next, and
// the mistakes drill of the next asks the one that was missed.
TEST(Program, TheHistoryOutlivesTheRun) {
    test::TempDir data;
    const std::string play =
        "wait 1\ntap Popup_SelectLanguage/English/ClickTarget\nwait 0.5\n"
        "tap Popup_SelectLanguage/ButtonOK/ClickTarget\nwait 0.5\n"
        "tap Top/StartButton1/ClickTarget\nwait 0.5\ntap PositionSelect/UTG/ClickTarget\nwait 0.5\n"
        "tap StackSelect/Fix_10BB/ClickTarget\nwait 9\n"
        "tap UI/Right/Bet/FoldClickTarget\nwait 8\ntap UI/Right/Bet/AllInClickTarget\nwait 1\n";
    const Result first =
        RunApp({"--headless", "--seed", "1", "--data-dir", data.Path().string(), "--script", "-"}, play);
    ASSERT_EQ(first.status, 0) << first.err;
    // The second start goes on with the run; it is left for the statistics.
    const Result second = RunApp({"--headless", "--data-dir", data.Path().string(), "--script", "-"},
                                 "wait 1\ntap UI/Right/Button_Exit\nwait 0.5\n"
                                 "tap Popup_LeaveRun/ButtonLeave/ClickTarget\nwait 1\n"
                                 "tap Top/ButtonStatistics/ClickTarget\nwait 1\ntext Summary/All\n"
                                 "text Positions/1\n");
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("All: 2 hands, "), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("UTG  "), std::string::npos) << second.out;
}

// An empty mistakes drill deals no hand; the single-hand table opened after
// it is built and deals as usual, with no error in the log.
TEST(Program, AnEmptyMistakesDrillLeavesATableThatBuilds) {
    test::TempDir data;
    const std::string script =
        "wait 1\ntap Popup_SelectLanguage/English/ClickTarget\nwait 0.5\nkey Return\nwait 0.5\n"
        "tap Top/ButtonMistakes/ClickTarget\nwait 1.5\nshown Popup_NoMistakes\nkey Return\nwait 1\n"
        "tap Top/StartButton1/ClickTarget\nwait 0.5\ntap PositionSelect/UTG/ClickTarget\nwait 0.5\n"
        "tap StackSelect/Fix_10BB/ClickTarget\nwait 9\nlayout\nshown UI/Right/Bet\nlog\n";
    const Result run =
        RunApp({"--headless", "--seed", "1", "--data-dir", data.Path().string(), "--script", "-"}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    // The answers in order: the popup is up, the game layout is active, the bet controls are
    // shown, and log has no lines to give before its closing "end".
    EXPECT_EQ(run.out, "true\nLayout_Game\ntrue\nend\n");
}

TEST(Program, ScriptErrorsExitWithStatusOne) {
    test::TempDir data;
    test::TempDir dir;
    std::ofstream(dir / "script.txt") << "# taps\nwait 1\ntap /Vek_SystemLayout/BlackOut\nlayout\n";
    const Result r =
        RunApp({"--headless", "--data-dir", data.Path().string(), "--script", (dir / "script.txt").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("error: line 3: tap: node \"/Vek_SystemLayout/BlackOut\" has no box\n"),
              std::string::npos)
        << r.err;

    const Result missing =
        RunApp({"--headless", "--data-dir", data.Path().string(), "--script", (dir / "nope").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos) << missing.err;
}

TEST(Program, AnswersThatCannotBeWrittenFailTheRun) {
    test::TempDir data;
    // The last argument sends standard output to /dev/full, where Linux refuses every write as if
    // the disk were full.
    const Result r = test::RunProgram(PUSHFOLD_APP, {"--headless", "--data-dir", data.Path().string()},
                                      "wait 1\nlayout\n", "", "/dev/full");
    EXPECT_NE(r.status, 0);
    // First and last match at the same place means "error: " appears at most once; the next check
    // rules out that it is absent.
    EXPECT_EQ(r.err.find("error: "), r.err.rfind("error: ")) << r.err;
    EXPECT_NE(r.err.find("error: cannot write to standard output"), std::string::npos) << r.err;
}

TEST(Program, NoAssetFolderIsOneLineNamingWhereItLooked) {
    test::TempDir data;
    const std::string missing = (data / "no-assets").string();
    // The prefix becomes part of a shell command, so the path is quoted and a space separates it
    // from the program.
    const Result r = RunApp({"--headless", "--data-dir", data.Path().string()}, "layout\n",
                            "PUSHFOLD_ASSETS=" + test::ShellQuote(missing) + " ");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("pushfold: no asset folder found (looked in PUSHFOLD_ASSETS: " + missing, 0), 0u)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(Program, NoDisplayIsOneLineNamingHeadless) {
    // Asked for X, and left to choose: SDL would fall back to a driver with no
    // visible window, which is no display either. The timeout stops a run
    // that went on unseen.
    for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 ",
                                    "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "}) {
        test::TempDir data;
        const Result r = RunApp({"--data-dir", data.Path().string()}, "", environment);
        // timeout exits with 124 when it has to stop the program, so a status of 1 also shows that
        // the run ended by itself.
        EXPECT_EQ(r.status, 1) << environment << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << environment << r.err;
    }
}

}  // namespace
}  // namespace pushfold
