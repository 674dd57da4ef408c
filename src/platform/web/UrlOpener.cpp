// URLs open in a new browser tab through window.open (UrlOpener.h).
#include "platform/UrlOpener.h"

#include <emscripten.h>

#include "platform/Log.h"
#include "platform/PrintableText.h"
#include "platform/UrlText.h"

namespace pushfold {
namespace {

// clang-format off
// 1 when the text parses as a URL with a host.
EM_JS(int, pushfold_js_url_has_host, (const char* url), {
    try {
        return new URL(UTF8ToString(url)).hostname !== "" ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// 1 when asked of a window. With noopener the browser says nothing of
// whether a popup blocker stopped it.
EM_JS(int, pushfold_js_open_url, (const char* url), {
    if (typeof window === "undefined" || !window.open) return 0;
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
});
// clang-format on

ProgramLauncher& Launcher() {
    static ProgramLauncher launcher;
    return launcher;
}

std::string Problem(std::string_view url) {
    if (std::string problem = UrlTextProblem(url); !problem.empty()) {
        return problem;
    }
    if (pushfold_js_url_has_host(std::string(url).c_str()) == 0) {
        return "the URL is malformed";
    }
    return {};
}

}  // namespace

bool SpawnProgram(const std::vector<std::string>& argv) {
    Log::Error("cannot start " + (argv.empty() ? std::string("a program") : argv[0]) +
               ": the web build starts no programs");
    return false;
}

void SetUrlLauncher(ProgramLauncher launcher) {
    Launcher() = std::move(launcher);
}

bool OpenUrl(std::string_view url) {
    if (std::string problem = Problem(url); !problem.empty()) {
        Log::Error("OpenUrl: refused \"" + PrintableLine(url, 200) + "\": " + problem);
        return false;
    }
    // A test's launcher sees what the browser would be given.
    const bool opened = Launcher() ? Launcher()({"window.open", std::string(url)})
                                   : pushfold_js_open_url(std::string(url).c_str()) != 0;
    if (!opened) {
        Log::Error("OpenUrl: the browser did not open \"" + std::string(url) + "\"");
    }
    return opened;
}

}  // namespace pushfold
