#include "platform/Log.h"

#include <cstdio>

#include "platform/PrintableText.h"

namespace pushfold {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogLine> captured;
    Log::Echo echo = Log::Echo::Stderr;
    Log::Capture capture = Log::Capture::Keep;
};

constexpr size_t kEchoLimit = 4000;

// Never destroyed: the file store logs from its destructor, which may run
// after this file's statics are gone.
LogState& State() {
    static LogState& state = *new LogState;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.echo == Echo::Stderr) {
        // One line on the terminal, whatever bytes a message carries.
        std::string_view name = LogLevelName(level);
        std::string shown = PrintableLine(text, kEchoLimit);
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(name.size()), name.data(), shown.c_str());
    }
    if (state.capture == Capture::Keep) {
        state.captured.push_back({level, std::string(text)});
    }
}

std::vector<LogLine> Log::TakeCaptured() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<LogLine> out;
    out.swap(state.captured);
    return out;
}

std::vector<LogLine> Log::PeekCaptured() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.captured;
}

void Log::ClearCaptured() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.captured.clear();
}

void Log::SetCapture(Capture capture) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.capture = capture;
    if (capture == Capture::Drop) {
        state.captured.clear();
    }
}

void Log::SetEcho(Echo echo) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

}  // namespace pushfold
