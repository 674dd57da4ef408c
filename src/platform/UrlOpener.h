#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pushfold {

// Starts a program from an argument vector (argv[0] looked up on PATH) and
// says whether it started. Never goes through a shell.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Opens an http:// or https:// URL in the system's browser with xdg-open.
// Anything else, or a URL with whitespace or control characters, is refused
// with an error in the log. True when the browser was started.
bool OpenUrl(std::string_view url);

// Replaces the launcher OpenUrl uses, so tests see what would run; an empty
// function restores SpawnProgram.
void SetUrlLauncher(ProgramLauncher launcher);

// The real launcher: posix_spawnp in a session of its own, standard input
// from /dev/null, reaped in the background.
bool SpawnProgram(const std::vector<std::string>& argv);

}  // namespace pushfold
