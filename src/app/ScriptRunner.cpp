#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>

#ifndef __EMSCRIPTEN__
#include "backends/sdl/FontCache.h"
#include "backends/sdl/OffscreenRenderer.h"
#endif
#include "app/BoxCommand.h"
#include "engine/BoxShape.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "framework/Vek_LayoutController.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace pushfold {

#ifdef __EMSCRIPTEN__
// The page has no offscreen drawing: its screenshots come from the browser.
class FontCache {};
class OffscreenRenderer {};
#endif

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

std::optional<double> ParseReal(std::string_view text) {
    double value = 0;
#ifdef __EMSCRIPTEN__
    // The web's standard library has no floating-point from_chars. strtod
    // reads more forms (hex, leading blanks, "inf"): those are refused first.
    const std::string copy(text);
    if (copy.empty() || copy.find_first_not_of("0123456789.eE+-") != std::string::npos) {
        return std::nullopt;
    }
    char* stop = nullptr;
    value = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
#else
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
#endif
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
    : engine_(engine), driver_(engine), out_(out), err_(err), fonts_(std::move(fonts)) {}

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
#ifdef __EMSCRIPTEN__
    throw ScriptError("shot: the page draws no screenshot itself; take one with the browser");
#else
    const Screen& screen = engine_.GetScreen();
    if (!fonts_) {
        fonts_ = std::make_shared<FontCache>();
    }
    const SDL_Surface* surface = offscreen_ ? offscreen_->Surface() : nullptr;
    if (!surface || surface->w != screen.width || surface->h != screen.height) {
        offscreen_.reset();
        offscreen_ = std::make_unique<OffscreenRenderer>(screen.width, screen.height, fonts_);
    }
    if (!offscreen_->IsUsable()) {
        throw ScriptError("shot: no offscreen renderer (see the log)");
    }
    offscreen_->Draw(engine_.LastDrawList(), engine_.GetScene().GetCamera());
    if (!offscreen_->SavePng(std::filesystem::path(std::string(file)))) {
        throw ScriptError("shot: could not write " + Quote(file) + " (see the log)");
    }
#endif
}

ScriptRunner::Step ScriptRunner::Execute(std::string_view line) {
    const auto [command, rest] = SplitWord(line);
    if (command.empty() || command.front() == '#') {
        return Step::Continue;
    }
    driver_.SetBase(Vek_LayoutController::ActiveLayoutRoot());

    if (command == "frames") {
        const auto count = ParseCount(rest);
        if (!count || *count > kMaxFrames) {
            throw ScriptError("frames: bad argument " + Quote(rest) + " (a whole number from 0 to " +
                              std::to_string(kMaxFrames) + ")");
        }
        driver_.Frames(static_cast<int>(*count));
    } else if (command == "wait") {
        const auto seconds = ParseReal(rest);
        if (!seconds || *seconds < 0 || *seconds > static_cast<double>(kMaxFrames) / 60) {
            throw ScriptError("wait: bad argument " + Quote(rest) + " (seconds, 0 or more)");
        }
        driver_.Seconds(*seconds);
    } else if (command == "tap" || command == "press") {
        const Vector2 at = BoxCentre(command, rest);
        PointerAt(at, InputEventType::PointerMove);
        PointerAt(at, InputEventType::PointerDown);
        engine_.StepFrame();
        if (command == "tap") {
            PointerAt(at, InputEventType::PointerUp);
            engine_.StepFrame();
        }
    } else if (command == "release") {
        NeedNothing(command, rest);
        PointerAt(engine_.GetPointer().Position(), InputEventType::PointerUp);
        engine_.StepFrame();
    } else if (command == "drag") {
        const auto dy = ParseReal(rest);
        // Bounded so the move stays a finite float.
        if (!dy || std::abs(*dy) > 1e7) {
            throw ScriptError("drag: bad argument " + Quote(rest) + " (pixels, positive is up)");
        }
        const Vector2 from = engine_.GetPointer().Position();
        PointerAt({from.x, from.y + static_cast<float>(*dy)}, InputEventType::PointerMove);
        engine_.StepFrame();
    } else if (command == "text") {
        Print(Escaped(driver_.Text(rest)));
    } else if (command == "sprite") {
        const std::string image = driver_.Sprite(rest);
        const auto slash = image.rfind('/');
        Print(slash == std::string::npos ? image : image.substr(slash + 1));
    } else if (command == "shown") {
        Print(Bool(driver_.Visible(rest)));
    } else if (command == "exists") {
        bool found = true;
        try {
            driver_.Resolve(rest);
        } catch (const DriverError&) {
            found = false;
        }
        Print(Bool(found));
    } else if (command == "color") {
        const Color c = driver_.GetColor(rest);
        Print(FormatNumber(c.r) + " " + FormatNumber(c.g) + " " + FormatNumber(c.b) + " " +
              FormatNumber(c.a));
    } else if (command == "position") {
        const Vector3 p = Target(rest).GetLocalPosition();
        Print(FormatNumber(p.x) + " " + FormatNumber(p.y) + " " + FormatNumber(p.z));
    } else if (command == "children") {
        std::string names;
        for (const auto& child : Target(rest).GetChildren()) {
            names += (names.empty() ? "" : " ") + child->GetName();
        }
        Print(names);
    } else if (command == "layout") {
        NeedNothing(command, rest);
        Print(Vek_LayoutController::activeLayoutName);
    } else if (command == "pref") {
        const auto [kind, key] = SplitWord(rest);
        if (key.empty() || (kind != "int" && kind != "text")) {
            throw ScriptError("pref: bad argument " + Quote(rest) + " (int KEY or text KEY)");
        }
        const KeyValueStore& store = Store::Get();
        Print(kind == "int" ? std::to_string(store.GetInt(key)) : Escaped(store.GetText(key)));
    } else if (command == "log") {
        NeedNothing(command, rest);
        for (const LogLine& entry : Log::TakeCaptured()) {
            out_ << LogLevelName(entry.level) << '\t' << Escaped(entry.text) << '\n';
        }
        Print("end");
    } else if (command == "box") {
        Print(BoxLine(engine_, driver_, rest));
    } else if (command == "shot") {
        Shot(rest);
    } else if (command == "quit") {
        NeedNothing(command, rest);
        return Step::Quit;
    } else {
        throw ScriptError("unknown command " + Quote(command));
    }
    return Step::Continue;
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
            err_ << "error: line " << number << ": " << e.what() << '\n';
            err_.flush();
            return 1;
        }
    }
    return 0;
}

}  // namespace pushfold
