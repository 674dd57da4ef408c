#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "StandInTitle.h"
#include "app/ScriptRunner.h"
#include "app/StartupScene.h"
#include "engine/ComponentRegistry.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "support/HeadlessEngine.h"

namespace pushfold::test {

// What a script run gave back.
struct ScriptResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The source tree, as ctest passes it.
inline std::filesystem::path SourceDir() {
    const char* source = std::getenv("PUSHFOLD_SOURCE_DIR");
    return source ? source : ".";
}

// The tests' own asset folder: a stand-in title (StandInTitle) that stays
// put while the real title screen changes.
inline std::filesystem::path TestAssets() {
    return SourceDir() / "tests/app/assets";
}

// The app started in-process on the headless backend, as `pushfold
// --headless` starts it, over an in-memory store, with the tests' assets in
// front of the app's. `extraRoot` goes in front of those (templates of one
// test).
class HeadlessApp : public HeadlessEngine {
public:
    // Keep: start on the store the test installed (a prepared user).
    enum class StoreSetup { Fresh, Keep };

    explicit HeadlessApp(HeadlessOptions options = {}, const std::filesystem::path& extraRoot = {},
                         StoreSetup store = StoreSetup::Fresh)
        : HeadlessEngine(Setup(options, extraRoot)) {
        ComponentRegistry::Global().Register<StandInTitle>();
        if (store == StoreSetup::Fresh) {
            Store::Install(std::make_unique<MemoryStore>());
        }
        // A test may start more than one app.
        StartupScene::ResetClassState();
        loaded_ = StartupScene::Load(engine.GetScene());
        loadLog_ = Log::TakeCaptured();
    }

    bool Loaded() const { return loaded_; }
    // What start-up logged: the first screen opens before the first frame.
    const std::vector<LogLine>& LoadLog() const { return loadLog_; }

    ScriptResult Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        ScriptRunner runner(engine, out, err);
        ScriptResult result;
        result.status = runner.Run(in);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

private:
    std::vector<LogLine> loadLog_;

    static HeadlessSetup Setup(const HeadlessOptions& options, const std::filesystem::path& extraRoot) {
        HeadlessSetup setup;
        setup.backend = options;
        if (!extraRoot.empty()) {
            setup.frontRoots.push_back(extraRoot);
        }
        setup.frontRoots.push_back(TestAssets());
        return setup;
    }

    bool loaded_ = false;
};

}  // namespace pushfold::test
