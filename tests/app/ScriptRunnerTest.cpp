#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "AppTestSupport.h"
#include "engine/Node.h"
#include "engine/TextLabel.h"
#include "framework/Vek_LayoutController.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

using test::HeadlessApp;

// Past start-up, the fade-in and the button's first-tap wait.
constexpr const char* kSettled = "wait 1\n";

TEST(ScriptNumbers, UpToThreeDecimalsWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c :
         {Case{1, "1"}, Case{0, "0"}, Case{-0.0, "0"}, Case{-0.0001, "0"}, Case{0.5, "0.5"},
          Case{1.0 / 3, "0.333"}, Case{-120, "-120"}, Case{0.9996, "1"}, Case{2.25, "2.25"}}) {
        EXPECT_EQ(ScriptRunner::FormatNumber(c.value), c.text) << c.value;
    }
}

// The README's table of commands, from its header row to the first line
// that is not a table row.
std::string ReadmeCommandTable() {
    std::ifstream in(test::SourceDir() / "README.md");
    std::string table;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        inTable = inTable ? line.starts_with("|") : line == "| command | does |";
        if (inTable) {
            table += line + "\n";
        } else if (!table.empty()) {
            break;
        }
    }
    return table;
}

TEST(ScriptCommands, TheReadmeListsEveryCommandAsTheTableHasIt) {
    EXPECT_EQ(ReadmeCommandTable(), ScriptRunner::CommandTable())
        << "README.md should hold, under \"The app\":\n"
        << ScriptRunner::CommandTable();
}

struct Script : ::testing::Test {
    HeadlessApp app;
    void SetUp() override { ASSERT_TRUE(app.Loaded()); }
};

TEST_F(Script, ReadingCommandsPrintOneLineEach) {
    struct Case {
        const char* command;
        const char* out;
    };
    auto settled = app.Run(kSettled);
    ASSERT_EQ(settled.status, 0) << settled.err;
    for (const Case& c : {
             Case{"layout", "Layout_Title"},
             Case{"text Message", "pushfold"},
             Case{"text ButtonStart/Text", "Start"},
             Case{"sprite ButtonStart", "Button"},
             Case{"shown ButtonStart", "true"},
             Case{"shown /Vek_SystemLayout/BlackOut", "false"},
             Case{"exists ButtonStart/ClickTarget", "true"},
             Case{"exists ButtonStart/Nope", "false"},
             Case{"exists /Vek_SystemLayout/BlackOut", "true"},
             Case{"color ButtonStart", "0.18 0.49 0.31 1"},
             Case{"color /Vek_SystemLayout/BlackOut", "0 0 0 0"},
             Case{"color Message", "1 1 1 1"},
             Case{"position ButtonStart", "0 -120 0"},
             Case{"position /Vek_SystemLayout/BlackOut", "0 0 0"},
             // 320 x 96 around (0, -120), from the top-left of 1280 x 720.
             Case{"box ButtonStart/ClickTarget", "480 432 320 96"},
             Case{"children", "Background Message ButtonStart"},
             Case{"children ButtonStart", "Text ClickTarget"},
             Case{"children ButtonStart/Text", ""},
             Case{"pref int BootCount", "1"},
             Case{"pref int NeverStored", "0"},
             Case{"pref text NeverStored", ""},
         }) {
        auto result = app.Run(c.command);
        EXPECT_EQ(result.status, 0) << c.command << ": " << result.err;
        EXPECT_EQ(result.out, std::string(c.out) + "\n") << c.command;
    }
}

TEST_F(Script, TextShowsTagsAndWritesLineBreaksAsBackslashN) {
    app.Run(kSettled);
    Vek_LayoutController::ActiveLayoutRoot()->Find("Message").GetComponent<TextLabel>()->SetText(
        "<color=#ff0000>AA</color>\nAKs");
    EXPECT_EQ(app.Run("text Message").out, "<color=#ff0000>AA</color>\\nAKs\n");
}

TEST_F(Script, TapReachesTheButtonThroughHitTesting) {
    auto result = app.Run(std::string(kSettled) +
                          "tap ButtonStart/ClickTarget\ntext Message\ntap ButtonStart/ClickTarget\n"
                          "wait 1.1\ntap ButtonStart/ClickTarget\ntext Message\n");
    EXPECT_EQ(result.status, 0) << result.err;
    // The second tap falls in the button's one-second lock.
    EXPECT_EQ(result.out, "Tapped 1\nTapped 2\n");
}

TEST_F(Script, KeyPressesByTheSdlNameInAnyCase) {
    auto result =
        app.Run(std::string(kSettled) + "key return\ntext Message\nwait 1.1\nkey Space\ntext Message\n");
    EXPECT_EQ(result.out, "Tapped 1\nTapped 2\n");
}

TEST_F(Script, PressThenReleaseIsATapButDraggingOffIsNot) {
    auto result = app.Run(std::string(kSettled) +
                          "press ButtonStart/ClickTarget\ndrag 300\nrelease\ntext Message\n"
                          "wait 1.1\npress ButtonStart/ClickTarget\nrelease\ntext Message\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "pushfold\nTapped 1\n");
}

TEST_F(Script, FramesAndWaitMoveOnlyTheVirtualClock) {
    const Clock& clock = app.engine.GetClock();
    // Start-up steps without time to open the first screen.
    const auto before = clock.FrameCount();
    EXPECT_EQ(clock.Time(), 0.0);
    app.Run("frames 3\n# a comment\n\n   \nwait 0.5\nwait 0\n");
    EXPECT_EQ(clock.FrameCount(), before + 33u);
    EXPECT_NEAR(clock.Time(), 33.0 / 60, 1e-9);
}

TEST_F(Script, LogGivesTheLinesSinceTheLastLogThenEnd) {
    auto result = app.Run(std::string(kSettled) + "log\ntap ButtonStart/ClickTarget\nlog\nlog\n");
    EXPECT_EQ(result.out.substr(result.out.find("end\n") + 4), "info\tStandInTitle: tap 1\nend\nend\n");
}

TEST_F(Script, QuitEndsTheRunAndSkipsTheRest) {
    auto result = app.Run("layout\nquit\nno such command\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Layout_Title\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(Script, ShotWritesAPngOfTheFrame) {
    test::TempDir dir;
    const auto file = dir / "title.png";
    auto result = app.Run(std::string(kSettled) + "shot " + file.string() + "\n");
    ASSERT_EQ(result.status, 0) << result.err;
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(Script, BadLinesNameTheLineAndEndWithStatusOne) {
    struct Case {
        const char* script;
        const char* err;
    };
    for (const Case& c : {
             Case{"bogus", "error: line 1: unknown command \"bogus\""},
             Case{"# fine\n\nfly away", "error: line 3: unknown command \"fly\""},
             Case{"frames", "error: line 1: frames: bad argument \"\""},
             Case{"frames 2x", "error: line 1: frames: bad argument \"2x\""},
             Case{"frames -1", "error: line 1: frames: bad argument \"-1\""},
             Case{"frames 99999999999", "error: line 1: frames: bad argument"},
             Case{"wait soon", "error: line 1: wait: bad argument \"soon\""},
             Case{"wait -1", "error: line 1: wait: bad argument \"-1\""},
             Case{"wait nan", "error: line 1: wait: bad argument \"nan\""},
             Case{"drag up", "error: line 1: drag: bad argument \"up\""},
             Case{"drag 1e300", "error: line 1: drag: bad argument \"1e300\""},
             Case{"key", "error: line 1: key: unknown key \"\""},
             Case{"key Fold", "error: line 1: key: unknown key \"Fold\""},
             Case{"wheel up", "error: line 1: wheel: bad argument \"up\""},
             Case{"wheel 1e9", "error: line 1: wheel: bad argument \"1e9\""},
             Case{"pref float X", "error: line 1: pref: bad argument \"float X\""},
             Case{"pref int", "error: line 1: pref: bad argument \"int\""},
             Case{"layout now", "error: line 1: layout: takes no argument"},
             Case{"wait 1\ntext Nope", "error: line 2: no node \"Nope\""},
             Case{"wait 1\nshown /Nope/Deeper", "error: line 2: no node \"/Nope/Deeper\""},
             Case{"wait 1\ntap Missing/ClickTarget", "error: line 2: no node \"Missing/ClickTarget\""},
             Case{"wait 1\ntap Message", "error: line 2: tap: node \"Message\" has no box"},
             Case{"wait 1\npress ButtonStart", "error: line 2: press: node \"ButtonStart\" has no box"},
             Case{"wait 1\nbox Message", "error: line 2: box: node \"Message\" has no box"},
             Case{"wait 1\nbox Nope", "error: line 2: no node \"Nope\""},
             Case{"wait 1\ntext ButtonStart", "error: line 2: node \"ButtonStart\" has no text label"},
             Case{"wait 1\nsprite Message", "error: line 2: node \"Message\" has no sprite"},
             Case{"wait 1\ncolor ButtonStart/ClickTarget",
                  "error: line 2: node \"ButtonStart/ClickTarget\" has neither"},
             Case{"shot", "error: line 1: shot: missing FILE"},
             Case{"shot /nonexistent-dir/x.png", "error: line 1: shot: could not write"},
         }) {
        HeadlessApp fresh;
        auto result = fresh.Run(c.script);
        EXPECT_EQ(result.status, 1) << c.script;
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << c.script << " gave: " << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.script;
    }
}

}  // namespace
}  // namespace pushfold
