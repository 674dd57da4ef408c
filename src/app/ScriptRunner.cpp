#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <span>

#include "app/BoxCommand.h"
#include "engine/BoxShape.h"
#include "engine/Engine.h"
#include "engine/KeyNames.h"
#include "engine/Node.h"
#include "framework/Vek_LayoutController.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/PrintableText.h"

namespace pushfold {

namespace {

// Far more than any script needs, small enough that a typo cannot hang a run.
constexpr long long kMaxFrames = 10'000'000;

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The first word and the trimmed rest.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    text = Trim(text);
    const auto end = text.find_first_of(" \t");
    if (end == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, end), Trim(text.substr(end))};
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<long long> ParseCount(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Decimal only, as from_chars reads it (which the web's standard library
// lacks for floating point): strtod reads more forms (hex, leading blanks or
// "+", "inf"), so those are refused first.
std::optional<double> ParseReal(std::string_view text) {
    const std::string copy(text);
    if (copy.empty() || copy.front() == '+' ||
        copy.find_first_not_of("0123456789.eE+-") != std::string::npos) {
        return std::nullopt;
    }
    char* stop = nullptr;
    const double value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void NeedNothing(std::string_view command, std::string_view rest) {
    if (!rest.empty()) {
        throw ScriptError(std::string(command) + ": takes no argument, got " + Quote(rest));
    }
}

const char* Bool(bool value) {
    return value ? "true" : "false";
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err,
                           std::shared_ptr<FontCache> fonts)
    : engine_(engine), driver_(engine), out_(out), err_(err), shots_(std::move(fonts)) {}

ScriptRunner::~ScriptRunner() = default;

std::string ScriptRunner::FormatNumber(double value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text == "-0" ? "0" : text;
}

void ScriptRunner::Print(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
}

Node& ScriptRunner::Target(std::string_view path) const {
    return driver_.Resolve(path);
}

Vector2 ScriptRunner::BoxCentre(std::string_view command, std::string_view path) const {
    const Node& node = driver_.Resolve(path);
    const BoxShape* box = node.GetComponent<BoxShape>();
    if (!box || box->LocalRect().IsEmpty()) {
        throw ScriptError(std::string(command) + ": node " + Quote(path) + " has no box");
    }
    return driver_.ScreenCenter(path);
}

void ScriptRunner::PointerAt(const Vector2& screen, InputEventType type) {
    engine_.GetPointer().Queue({type, screen, 0, 0});
}

void ScriptRunner::Shot(std::string_view file) {
    if (file.empty()) {
        throw ScriptError("shot: missing FILE");
    }
    shots_.Take(engine_, file);
}

void ScriptRunner::Press(std::string_view command, std::string_view path, bool release) {
    const Vector2 at = BoxCentre(command, path);
    PointerAt(at, InputEventType::PointerMove);
    PointerAt(at, InputEventType::PointerDown);
    engine_.StepFrame();
    if (release) {
        PointerAt(at, InputEventType::PointerUp);
        engine_.StepFrame();
    }
}

// Each row is a whole command: its name, its argument form and help as the
// README lists them, and what it does. Lambdas here share the runner's access.
std::span<const ScriptCommand> ScriptRunner::Commands() {
    using R = ScriptRunner;
    using Args = std::string_view;
    static const ScriptCommand kCommands[] = {
        {"frames", "N", "run N frames",
         [](R& r, Args rest) {
             const auto count = ParseCount(rest);
             if (!count || *count > kMaxFrames) {
                 throw ScriptError("frames: bad argument " + Quote(rest) + " (a whole number from 0 to " +
                                   std::to_string(kMaxFrames) + ")");
             }
             r.driver_.Frames(static_cast<int>(*count));
         }},
        {"wait", "S", "run frames until S seconds of virtual time have passed",
         [](R& r, Args rest) {
             const auto seconds = ParseReal(rest);
             if (!seconds || *seconds < 0 || *seconds > static_cast<double>(kMaxFrames) / 60) {
                 throw ScriptError("wait: bad argument " + Quote(rest) + " (seconds, 0 or more)");
             }
             r.driver_.Seconds(*seconds);
         }},
        {"tap", "PATH", "pointer to the centre of the node's box, press, one frame, release, one frame",
         [](R& r, Args rest) { r.Press("tap", rest, true); }},
        {"press", "PATH", "pointer to the centre of the node's box, press, one frame",
         [](R& r, Args rest) { r.Press("press", rest, false); }},
        {"release", "", "release where the pointer is, one frame",
         [](R& r, Args) {
             r.PointerAt(r.engine_.GetPointer().Position(), InputEventType::PointerUp);
             r.engine_.StepFrame();
         }},
        {"drag", "DY", "move the pointer DY pixels (up is positive), one frame",
         [](R& r, Args rest) {
             const auto dy = ParseReal(rest);
             // Bounded so the move stays a finite float.
             if (!dy || std::abs(*dy) > 1e7) {
                 throw ScriptError("drag: bad argument " + Quote(rest) + " (pixels, positive is up)");
             }
             const Vector2 from = r.engine_.GetPointer().Position();
             r.PointerAt({from.x, from.y + static_cast<float>(*dy)}, InputEventType::PointerMove);
             r.engine_.StepFrame();
         }},
        {"key", "NAME",
         "press a key by its SDL name (`F`, `Left`, `Escape`, `Return`, `Space`, `1`), one frame",
         [](R& r, Args rest) {
             // SDL's own spelling, whatever case the script used ("escape" is "Escape").
             const std::optional<std::string> name = KeyNames::Canonical(rest);
             if (!name) {
                 throw ScriptError("key: unknown key " + Quote(rest) +
                                   " (an SDL key name: F, Left, Escape, Return, 1)");
             }
             r.engine_.GetKeys().Queue(InputEvent::KeyDown(*name));
             r.engine_.StepFrame();
         }},
        {"wheel", "N",
         "turn the mouse wheel N notches where the pointer is (positive is away from you), one frame",
         [](R& r, Args rest) {
             const auto notches = ParseReal(rest);
             if (!notches || std::abs(*notches) > 1000) {
                 throw ScriptError("wheel: bad argument " + Quote(rest) +
                                   " (notches, positive is away from you)");
             }
             r.engine_.GetPointer().Queue(InputEvent::Wheel(static_cast<float>(*notches)));
             r.engine_.StepFrame();
         }},
        {"text", "PATH", "the label's text with its tags, line breaks as `\\n`",
         [](R& r, Args rest) { r.Print(Escaped(r.driver_.Text(rest))); }},
        {"sprite", "PATH", "the sprite's name (`Ah`, `Ura`)",
         [](R& r, Args rest) {
             const std::string image = r.driver_.Sprite(rest);
             const auto slash = image.rfind('/');
             r.Print(slash == std::string::npos ? image : image.substr(slash + 1));
         }},
        {"shown", "PATH", "`true` or `false`: active in hierarchy",
         [](R& r, Args rest) { r.Print(Bool(r.driver_.Visible(rest))); }},
        {"exists", "PATH", "`true` or `false`",
         [](R& r, Args rest) {
             bool found = true;
             try {
                 r.driver_.Resolve(rest);
             } catch (const DriverError&) {
                 found = false;
             }
             r.Print(Bool(found));
         }},
        {"color", "PATH", "`r g b a` of its sprite or label, up to three decimals",
         [](R& r, Args rest) {
             const Color c = r.driver_.GetColor(rest);
             r.Print(FormatNumber(c.r) + " " + FormatNumber(c.g) + " " + FormatNumber(c.b) + " " +
                     FormatNumber(c.a));
         }},
        {"position", "PATH", "local `x y z`, up to three decimals",
         [](R& r, Args rest) {
             const Vector3 p = r.Target(rest).GetLocalPosition();
             r.Print(FormatNumber(p.x) + " " + FormatNumber(p.y) + " " + FormatNumber(p.z));
         }},
        {"box", "PATH",
         "the node's hit box as `x y w h` from the window's top-left corner, in its own units (CSS pixels in "
         "a page)",
         [](R& r, Args rest) { r.Print(BoxLine(r.engine_, r.driver_, rest)); }},
        {"children", "PATH", "the children's names, space-separated",
         [](R& r, Args rest) {
             std::string names;
             for (const auto& child : r.Target(rest).GetChildren()) {
                 names += (names.empty() ? "" : " ") + child->GetName();
             }
             r.Print(names);
         }},
        {"layout", "", "the active layout's key",
         [](R& r, Args) { r.Print(Vek_LayoutController::activeLayoutName); }},
        {"pref", "int KEY|text KEY", "the stored integer / the stored text",
         [](R& r, Args rest) {
             const auto [kind, key] = SplitWord(rest);
             if (key.empty() || (kind != "int" && kind != "text")) {
                 throw ScriptError("pref: bad argument " + Quote(rest) + " (int KEY or text KEY)");
             }
             const KeyValueStore& store = Store::Get();
             r.Print(kind == "int" ? std::to_string(store.GetInt(key)) : Escaped(store.GetText(key)));
         }},
        {"log", "", "the log lines since the last `log` as `LEVEL<TAB>TEXT`, then `end`",
         [](R& r, Args) {
             for (const LogLine& entry : Log::TakeCaptured()) {
                 r.out_ << LogLevelName(entry.level) << '\t' << Escaped(entry.text) << '\n';
             }
             r.Print("end");
         }},
        {"shot", "FILE", "a PNG of the current frame, drawn as the window draws it",
         [](R& r, Args rest) { r.Shot(rest); }},
        {"quit", "", "end with status 0, as the end of the script does", [](R&, Args) {}, Step::Quit},
    };
    return kCommands;
}

const ScriptCommand* ScriptRunner::FindCommand(std::string_view name) {
    for (const ScriptCommand& command : Commands()) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

std::string ScriptRunner::CommandTable() {
    std::string table = "| command | does |\n|---|---|\n";
    for (const ScriptCommand& command : Commands()) {
        std::string usage;
        std::string_view forms = command.arguments;
        // "int KEY|text KEY": one usage per form.
        do {
            const auto bar = forms.find('|');
            const std::string_view form = forms.substr(0, bar);
            usage += (usage.empty() ? "" : ", ") + ("`" + std::string(command.name)) +
                     (form.empty() ? "" : " " + std::string(form)) + "`";
            forms = bar == std::string_view::npos ? std::string_view{} : forms.substr(bar + 1);
        } while (!forms.empty());
        table += "| " + usage + " | " + std::string(command.help) + " |\n";
    }
    return table;
}

ScriptRunner::Step ScriptRunner::Execute(std::string_view line) {
    const auto [name, rest] = SplitWord(line);
    if (name.empty() || name.front() == '#') {
        return Step::Continue;
    }
    driver_.SetBase(Vek_LayoutController::ActiveLayoutRoot());

    const ScriptCommand* command = FindCommand(name);
    if (!command) {
        throw ScriptError("unknown command " + Quote(name));
    }
    if (command->arguments.empty()) {
        NeedNothing(name, rest);
    }
    command->run(*this, rest);
    return command->then;
}

int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        try {
            if (Execute(line) == Step::Quit) {
                return 0;
            }
        } catch (const std::exception& e) {
            err_ << "error: line " << number << ": " << PrintableLine(e.what(), 500) << '\n';
            err_.flush();
            return 1;
        }
    }
    return 0;
}

}  // namespace pushfold
