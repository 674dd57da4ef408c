#include "app/web/WebDriver.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>

#include "app/ScriptRunner.h"
#include "backends/web/WebBackend.h"
#include "backends/web/WebBridge.h"
#include "engine/Engine.h"

namespace pushfold {

namespace {

// clang-format off
EM_JS(void, pushfold_js_driver_answer, (int request, int ok, const char* text), {
    Module.pf.driverAnswer(request, ok, UTF8ToString(text));
});
// clang-format on

// The same bounds as the script driver's.
constexpr long long kMaxFrames = 1'000'000;

std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    line.remove_prefix(start);
    const auto end = line.find_first_of(" \t");
    std::string_view word = line.substr(0, end);
    std::string_view rest = end == std::string_view::npos ? std::string_view{} : line.substr(end);
    const auto restStart = rest.find_first_not_of(" \t");
    rest = restStart == std::string_view::npos ? std::string_view{} : rest.substr(restStart);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) {
        rest.remove_suffix(1);
    }
    return {word, rest};
}

}  // namespace

WebDriver::WebDriver(Engine& engine)
    : engine_(engine), runner_(std::make_unique<ScriptRunner>(engine, out_, err_)) {}

WebDriver::~WebDriver() = default;

void WebDriver::Resolve(int request, const std::string& line) {
    pushfold_js_driver_answer(request, 1, line.c_str());
}

void WebDriver::Reject(int request, const std::string& error) {
    pushfold_js_driver_answer(request, 0, error.c_str());
}

void WebDriver::Execute(std::string_view line, int request) {
    if (waiting_) {
        Reject(request, "error: a frames or wait command is still running");
        return;
    }
    const auto [command, rest] = SplitWord(line);
    if (command == "frames" || command == "wait") {
        // Plain decimal numbers only, as the script driver reads them.
        const std::string text(rest);
        char* stop = nullptr;
        const double value = std::strtod(text.c_str(), &stop);
        const bool plain = !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string::npos &&
                           stop == text.c_str() + text.size();
        const bool whole = command == "frames" ? value == std::floor(value) : true;
        const double most = command == "frames" ? static_cast<double>(kMaxFrames) : kMaxFrames / 60.0;
        if (!plain || !(value >= 0) || value > most || !whole) {
            Reject(request, "error: " + std::string(command) + ": bad argument \"" + std::string(rest) +
                                (command == "frames" ? "\" (a whole number from 0 to 1000000)"
                                                     : "\" (seconds, 0 or more)"));
            return;
        }
        Waiting waiting;
        waiting.request = request;
        if (command == "frames") {
            waiting.frames = static_cast<long long>(value);
        } else {
            waiting.untilMs = pushfold_js_now_ms() + value * 1000.0;
        }
        if (waiting.frames == 0) {
            Resolve(request, "");
            return;
        }
        waiting_ = waiting;
        WebBackend::Wake();
        return;
    }
    out_.str("");
    err_.str("");
    try {
        runner_->Execute(line);
        std::string text = out_.str();
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        Resolve(request, text);
    } catch (const std::exception& e) {
        Reject(request, std::string("error: ") + e.what());
    }
    // A tap may have started something that now animates.
    WebBackend::Wake();
}

bool WebDriver::AfterFrame() {
    if (!waiting_) {
        return false;
    }
    bool done = false;
    if (waiting_->frames > 0) {
        done = --waiting_->frames == 0;
    } else {
        done = pushfold_js_now_ms() >= waiting_->untilMs;
    }
    if (done) {
        const int request = waiting_->request;
        waiting_.reset();
        Resolve(request, "");
        return false;
    }
    return true;
}

}  // namespace pushfold
