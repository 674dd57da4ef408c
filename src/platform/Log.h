#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pushfold {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogLine {
    LogLevel level;
    std::string text;
};

// The debug log: every line goes to stderr (unless echo is off) and into a
// capture that tests and the script driver read. Thread-safe, since the HTTP
// worker may log.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines written since the last TakeCaptured (or ClearCaptured).
    static std::vector<LogLine> TakeCaptured();
    static std::vector<LogLine> PeekCaptured();
    static void ClearCaptured();

    enum class Echo { Stderr, Silent };
    static void SetEcho(Echo echo);
    // Drop: keep no lines for TakeCaptured (a window run, where nothing reads
    // them and they would pile up for as long as it runs).
    enum class Capture { Keep, Drop };
    static void SetCapture(Capture capture);
};

}  // namespace pushfold
