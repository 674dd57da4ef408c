#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace pushfold::test {

// The user a root test run takes on so that permissions stop it.
constexpr uid_t kNobody = 65534;

// Runs `body` in a child process as a user the store's files do not belong
// to (nobody, when the tests run as root, whom permissions do not stop);
// returns its exit status. `dir` is opened to that user first, unless
// `keepMode` (a folder whose mode is the point of the test).
inline int AsAnotherUser(const std::filesystem::path& dir, const std::function<int()>& body,
                         bool keepMode = false) {
    if (geteuid() == 0 && !keepMode) {
        std::filesystem::permissions(dir, std::filesystem::perms::all);
    }
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(99);
        }
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A shell prefix for RunProgram that runs the program as that user.
inline const char* AsAnotherUserPrefix() {
    return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

}  // namespace pushfold::test
