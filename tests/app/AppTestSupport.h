#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "app/StartupScene.h"
#include "backends/headless/HeadlessBackend.h"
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

// The app started in-process on the headless backend, as `pushfold
// --headless` starts it, over an in-memory store. `extraRoot` goes in front
// of the asset folders (stand-in templates for a test).
class HeadlessApp {
public:
    // Keep: start on the store the test installed (a prepared user).
    enum class StoreSetup { Fresh, Keep };

    explicit HeadlessApp(HeadlessOptions options = {}, std::filesystem::path extraRoot = {},
                         StoreSetup store = StoreSetup::Fresh)
        : savedRoots_(Resources::Global().GetRoots()) {
        Log::SetEcho(Log::Echo::Silent);
        if (!extraRoot.empty()) {
            std::vector<std::filesystem::path> roots{extraRoot};
            roots.insert(roots.end(), savedRoots_.begin(), savedRoots_.end());
            Resources::Global().SetRoots(roots);
        }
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
