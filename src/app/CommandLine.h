#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pushfold {

enum class WindowKind { Windowed, Fullscreen };
enum class RunMode { Window, Headless };

// What the command line asked for.
struct AppOptions {
    WindowKind window = WindowKind::Windowed;
    int width = 1280;
    int height = 720;
    // None: the default data directory.
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    RunMode mode = RunMode::Window;
    // "-" is standard input. None with --headless reads standard input too.
    std::optional<std::string> script;
};

// pushfold [--fullscreen] [--size WxH] [--data-dir DIR] [--seed N]
//          [--headless] [--script FILE|-] [--version] [--help]
class CommandLine {
public:
    enum class Outcome { Run, Help, Version, Error };

    struct Result {
        Outcome outcome = Outcome::Run;
        AppOptions options;
        std::string error;  // for Outcome::Error: what was wrong, one line
    };

    // The arguments after the program name. "--opt=value" works as well as
    // "--opt value".
    static Result Parse(std::span<const std::string> args);
    static std::string Usage();
    static std::string Version();

    // "1280x720" -> 1280, 720; none for anything else (sizes 1..16384).
    static std::optional<std::pair<int, int>> ParseSize(std::string_view text);
};

}  // namespace pushfold
