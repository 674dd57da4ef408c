#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Driver.h"
#include "engine/InputEvent.h"

namespace pushfold {

class Engine;
class FontCache;
class OffscreenRenderer;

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
//   frames N        run N frames
//   wait S          run frames until S seconds of virtual time have passed
//   tap PATH        pointer to the centre of the node's box, press, one frame,
//                   release, one frame
//   press PATH      pointer there, press, one frame
//   release         release where the pointer is, one frame
//   drag DY         move the pointer DY pixels (up is positive), one frame
//   text PATH       the label's text with its tags, line breaks as \n
//   sprite PATH     the name of the sprite shown ("Ah", "Ura")
//   shown PATH      true | false (active in hierarchy)
//   exists PATH     true | false
//   color PATH      r g b a of its sprite or label
//   position PATH   local x y z
//   box PATH        the hit box as x y w h, from the window's top-left corner
//                   in its own units (CSS pixels in a page)
//   children PATH   its children's names, space-separated
//   layout          the active layout's key
//   pref int KEY    the stored integer
//   pref text KEY   the stored text
//   log             the log lines since the last `log` as LEVEL<TAB>TEXT, then "end"
//   shot FILE       a PNG of the current frame as the window would draw it
//   quit            end with status 0, as the end of the script does
//
// A bad line writes "error: line N: ..." to `err` and ends with status 1.
class ScriptRunner {
public:
    enum class Step { Continue, Quit };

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

private:
    Node& Target(std::string_view path) const;
    Vector2 BoxCentre(std::string_view command, std::string_view path) const;
    void Print(const std::string& line);
    void PointerAt(const Vector2& screen, InputEventType type);
    void Shot(std::string_view file);

    Engine& engine_;
    Driver driver_;
    std::ostream& out_;
    std::ostream& err_;
    std::shared_ptr<FontCache> fonts_;
    std::unique_ptr<OffscreenRenderer> offscreen_;
};

}  // namespace pushfold
