// The driver's script lines, run against the app's real start-up scene:
// any line must give an answer or one error line, never a crash. Lines that
// would write files (shot) or step the clock for long are left out, so that
// a run stays inside its time limit and touches nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/ScriptRunner.h"
#include "app/StartupScene.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"

using namespace pushfold;

namespace {

constexpr size_t kMaxLines = 64;

bool Allowed(std::string_view line) {
    std::string_view word = line.substr(0, line.find_first_of(" \t"));
    if (word == "shot") {
        return false;
    }
    if (word == "wait" || word == "frames") {
        // A few seconds or a few hundred frames at most; what is no number
        // ends in an error line at once.
        std::string rest(line.substr(word.size()));
        char* end = nullptr;
        double value = std::strtod(rest.c_str(), &end);
        return end == rest.c_str() || value <= (word == "wait" ? 5 : 300);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetEcho(Log::Echo::Silent);
        return true;
    }();
    (void)quiet;
    std::string script;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t lines = 0;
    for (size_t start = 0; start < input.size() && lines < kMaxLines; ++lines) {
        size_t end = input.find('\n', start);
        std::string_view line = input.substr(start, end == std::string_view::npos ? end : end - start);
        if (Allowed(line)) {
            script.append(line);
            script += '\n';
        }
        start = end == std::string_view::npos ? input.size() : end + 1;
    }
    Log::ClearCaptured();
    Store::Install(std::make_unique<MemoryStore>());
    Engine engine(HeadlessBackend::Make({}), BuildKind::Release);
    StartupScene::ResetClassState();
    if (StartupScene::Load(engine.GetScene())) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        ScriptRunner runner(engine, out, err);
        runner.Run(in);
    }
    StartupScene::ResetClassState();
    return 0;
}
