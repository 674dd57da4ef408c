#include "platform/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/CurlLibrary.h"
#include "platform/Log.h"
#include "platform/PrintableText.h"
#include "platform/UrlText.h"

extern char** environ;

namespace pushfold {
namespace {

struct LauncherSlot {
    std::mutex mutex;
    ProgramLauncher launcher;
};

LauncherSlot& Slot() {
    static LauncherSlot slot;
    return slot;
}

// Empty when the URL may be opened, else why not.
std::string Problem(std::string_view url) {
    if (std::string problem = UrlTextProblem(url); !problem.empty()) {
        return problem;
    }
    std::string missing;
    const CurlLibrary* curl = CurlLibrary::Load(missing);
    if (curl == nullptr) {
        return "cannot check the URL: " + missing;
    }
    CURLU* parsed = curl->curl_url();
    if (parsed == nullptr) {
        return "out of memory";
    }
    std::string problem;
    char* host = nullptr;
    std::string copy(url);
    if (curl->curl_url_set(parsed, CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK ||
        curl->curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || host == nullptr ||
        *host == '\0') {
        problem = "the URL is malformed";
    }
    curl->curl_free(host);
    curl->curl_url_cleanup(parsed);
    return problem;
}

}  // namespace

bool SpawnProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The browser must not read the script the test driver takes from stdin,
    // nor die with our terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        Log::Error("cannot start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // Reap it whenever it ends, without making anyone wait.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void SetUrlLauncher(ProgramLauncher launcher) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.launcher = std::move(launcher);
}

bool OpenUrl(std::string_view url) {
    if (std::string problem = Problem(url); !problem.empty()) {
        Log::Error("OpenUrl: refused \"" + PrintableLine(url, 200) + "\": " + problem);
        return false;
    }
    ProgramLauncher launcher;
    {
        auto& slot = Slot();
        std::lock_guard lock(slot.mutex);
        launcher = slot.launcher;
    }
    std::vector<std::string> argv = {"xdg-open", std::string(url)};
    bool started = launcher ? launcher(argv) : SpawnProgram(argv);
    if (!started) {
        Log::Error("OpenUrl: could not start the browser for \"" + std::string(url) + "\"");
    }
    return started;
}

}  // namespace pushfold
