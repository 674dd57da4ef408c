// The calculator across app runs: the built program, started again on the
// same data directory, as a user closing and reopening the app.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

using RunResult = test::ProgramResult;

// One headless run of `script` on the data directory `data`.
RunResult RunScript(const std::filesystem::path& data, const std::string& script) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "script") << script;
    return test::RunProgram(PUSHFOLD_APP, {"--headless", "--data-dir", data.string(), "--script",
                                           (dir.Path() / "script").string()});
}

TEST(CalculatorRestart, ReopensOnTheSameInputsUntilTheUserLeaves) {
    test::TempDir data;
    // A new user: past the language question into the calculator, then a
    // few edits in chip mode, and the app is closed there.
    const RunResult first = RunScript(data.Path(), R"(wait 1
tap Popup_SelectLanguage/Japanese/ClickTarget
wait 0.5
tap Popup_SelectLanguage/ButtonOK/ClickTarget
wait 1.2
tap Top/StartButton3/ClickTarget
wait 1
layout
tap Notice/ClickTarget
frames 4
tap Tab/Live/ClickTarget
wait 1.1
tap Live/Unit/1000/ClickTarget
frames 4
tap Live/Stack/Up/ClickTarget
frames 4
tap Live/Brind/Up/ClickTarget
frames 4
tap Common/BackCount/Down/ClickTarget
frames 4
press Live/Brind/BBSwipeTarget
drag 16
release
text Live/Brind/Value
)");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "Layout_Calculator\n1200 / 4400\n");

    // Started again: straight into the calculator, same tab and inputs; the
    // hand-set big blind gives way to the level's.
    const RunResult second = RunScript(data.Path(), R"(wait 1
layout
shown Notice
shown Live
shown Live/Unit/1000/ButtonSelected
text Live/Stack/Value
text Live/Brind/Value
text Common/BackCount/Value
text Table/Data
tap Button_Exit
wait 1
layout
pref int IsCalculatorMode
pref int Calculator_live_stack
pref int Calculator_live_unit
)");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out,
              "Layout_Calculator\nfalse\ntrue\ntrue\n31000\n1200 / 2400\n4\nM値：5.16　有効M値：20.64\n"
              "Layout_Title\n0\n0\n1000\n");

    // Left through the exit: the next start is the title, and the calculator
    // opens on its defaults but for the chip step.
    const RunResult third = RunScript(data.Path(), R"(wait 1
layout
tap Top/StartButton3/ClickTarget
wait 1
shown Custom
text Custom/Stack/Value
)");
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.out, "Layout_Title\ntrue\n15.0BB\n");
}

}  // namespace
}  // namespace pushfold
