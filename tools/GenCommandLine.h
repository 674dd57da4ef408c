#pragma once

// The table generators' one command line: `TOOL OUT.inc [--threads N]`.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace pushfold::tools {

struct GenCommandLine {
    std::string out;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
};

// Prints the usage under `tool` and gives nothing when the line is bad.
inline std::optional<GenCommandLine> ParseGenCommandLine(int argc, char** argv, const char* tool) {
    GenCommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--threads" && i + 1 < argc) {
            line.threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (line.out.empty() && arg.rfind("--", 0) != 0) {
            line.out = arg;
        } else {
            line.out.clear();
            break;
        }
    }
    if (line.out.empty()) {
        std::fprintf(stderr, "usage: %s OUT.inc [--threads N]\n", tool);
        return std::nullopt;
    }
    return line;
}

}  // namespace pushfold::tools
