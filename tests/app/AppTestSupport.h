#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StandInTitle.h"
#include "app/ScriptRunner.h"
#include "app/StartupScene.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"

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
class HeadlessApp {
public:
    // Keep: start on the store the test installed (a prepared user).
    enum class StoreSetup { Fresh, Keep };

    explicit HeadlessApp(HeadlessOptions options = {}, std::filesystem::path extraRoot = {},
                         StoreSetup store = StoreSetup::Fresh)
        : savedRoots_(Resources::Global().GetRoots()) {
        Log::SetEcho(Log::Echo::Silent);
        std::vector<std::filesystem::path> roots;
        if (!extraRoot.empty()) {
            roots.push_back(extraRoot);
        }
        roots.push_back(TestAssets());
        roots.insert(roots.end(), savedRoots_.begin(), savedRoots_.end());
        Resources::Global().SetRoots(roots);
        ComponentRegistry::Global().Register<StandInTitle>();
        if (store == StoreSetup::Fresh) {
            Store::Install(std::make_unique<MemoryStore>());
        }
        engine_ = std::make_unique<Engine>(HeadlessBackend::Make(options), BuildKind::Release);
        StartupScene::ResetClassState();
        loaded_ = StartupScene::Load(engine_->GetScene());
        Log::ClearCaptured();
    }
    ~HeadlessApp() {
        engine_.reset();
        StartupScene::ResetClassState();
        Resources::Global().SetRoots(savedRoots_);
    }
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    bool Loaded() const { return loaded_; }
    Engine& GetEngine() { return *engine_; }

    ScriptResult Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        ScriptRunner runner(*engine_, out, err);
        ScriptResult result;
        result.status = runner.Run(in);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

private:
    std::vector<std::filesystem::path> savedRoots_;
    std::unique_ptr<Engine> engine_;
    bool loaded_ = false;
};

}  // namespace pushfold::test
