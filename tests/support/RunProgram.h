#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace pushfold::test {

// What a finished program left behind.
struct ProgramResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// One word for /bin/sh, whatever characters it holds.
inline std::string ShellQuote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs a built program as a user would from a shell: `input` on its
// standard input, `environment` in front of the command ("DISPLAY= "), its
// output and errors captured apart; `outPath` sends the output elsewhere
// ("/dev/full").
inline ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& input = "", const std::string& environment = "",
                                const std::string& outPath = "") {
    TempDir dir;
    std::ofstream(dir / "in") << input;
    std::string command = environment;
    command += ShellQuote(program);
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
    for (const std::string& arg : args) {
        command += ' ';
        command += ShellQuote(arg);
    }
    command += " >";
    command += ShellQuote(outPath.empty() ? (dir / "out").string() : outPath);
    command += " 2>";
    command += ShellQuote((dir / "err").string());
    command += " <";
    command += ShellQuote((dir / "in").string());
    const int raw = std::system(command.c_str());
    ProgramResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = outPath.empty() ? ReadBytes(dir / "out") : "";
    result.err = ReadBytes(dir / "err");
    return result;
}

}  // namespace pushfold::test
