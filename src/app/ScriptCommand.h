#pragma once

#include <string_view>

namespace pushfold {

class ScriptRunner;

// One command of the script driver, as ScriptRunner::Commands() lists it.
struct ScriptCommand {
    enum class Step { Continue, Quit };
    using Run = void (*)(ScriptRunner& runner, std::string_view rest);

    std::string_view name;
    // The argument as the user writes it ("PATH", "N"); forms that differ are
    // split by "|" ("int KEY|text KEY"). Empty: the command takes none.
    std::string_view arguments;
    // What it does or prints, one line of Markdown.
    std::string_view help;
    Run run;
    // Whether the script goes on after it.
    Step then = Step::Continue;
};

}  // namespace pushfold
