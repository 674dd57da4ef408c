#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/ScreenShot.h"
#include "app/ScriptCommand.h"
#include "engine/Driver.h"
#include "engine/InputEvent.h"

namespace pushfold {

class Engine;
class FontCache;

// A line of a script that cannot be carried out; what() says why.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The headless test driver: one command a line, run against the engine on
// its virtual clock, which moves only when a command moves it. Blank lines
// and lines starting with "#" are skipped. Each reading command writes one
// line to `out` and flushes it, so another program can drive the app line by
// line. PATH is relative to the active layout's root (an empty PATH is that
// root); a leading "/" starts at the scene root.
//
// The commands are the rows of Commands(); README.md shows CommandTable(),
// and a test keeps the two the same.
//
// A bad line writes "error: line N: ..." to `err` and ends with status 1.
class ScriptRunner {
public:
    using Step = ScriptCommand::Step;

    // `fonts` draws the screenshots; null: found through fontconfig on the
    // first `shot`.
    ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err,
                 std::shared_ptr<FontCache> fonts = nullptr);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Every line until quit or the end; the exit status.
    int Run(std::istream& script);
    // One line (no line break); throws ScriptError.
    Step Execute(std::string_view line);

    // Up to three decimals, no trailing zeros, never "-0".
    static std::string FormatNumber(double value);

    // Every command, in the order the README lists them.
    static std::span<const ScriptCommand> Commands();
    // The commands as the README's Markdown table.
    static std::string CommandTable();

private:
    Node& Target(std::string_view path) const;
    Vector2 BoxCentre(std::string_view command, std::string_view path) const;
    static const ScriptCommand* FindCommand(std::string_view name);
    // Pointer to the node's box centre, press, one frame; then, with
    // `release`, release and one more frame.
    void Press(std::string_view command, std::string_view path, bool release);
    void Print(const std::string& line);
    void PointerAt(const Vector2& screen, InputEventType type);
    void Shot(std::string_view file);

    Engine& engine_;
    Driver driver_;
    std::ostream& out_;
    std::ostream& err_;
    ScreenShot shots_;
};

}  // namespace pushfold
