#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/ComponentRegistry.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "framework/FrameworkComponents.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_LayoutBase.h"
#include "framework/Vek_LayoutController.h"
#include "framework/Vek_SystemLayout.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "screens/AssetList.h"
#include "screens/ScreenComponents.h"
#include "support/TempDir.h"
#include "tablerules/ResultList.h"
#include "tablerules/RunKeeper.h"
#include "training/Setting.h"
#include "training/TrophyFlag.h"

namespace pushfold::test {

// Stands in for the layouts a screen switches to, so a test sees the switch
// without starting a game.
class StubLayout : public ComponentOf<StubLayout, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Test_StubLayout";
};

// The layout controller and system layer on a headless engine, over an
// in-memory store, with the real screen templates. The game, calculator and
// settings layouts are stubs.
class ScreenApp {
public:
    ScreenApp() : savedRoots_(Resources::Global().GetRoots()) {
        Log::SetEcho(Log::Echo::Silent);
        for (const char* key : {"Layout_Game", "Layout_4Answer", "Layout_Calculator", "Layout_Setting"}) {
            const std::string piece = std::string(key).substr(7);
            const std::filesystem::path file = stubs_ / "Layout" / piece / (std::string(key) + ".json");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << R"({"components": [{"type": "Test_StubLayout"}]})";
        }
        std::vector<std::filesystem::path> roots{stubs_.Path()};
        roots.insert(roots.end(), savedRoots_.begin(), savedRoots_.end());
        Resources::Global().SetRoots(roots);

        Store::Install(std::make_unique<MemoryStore>());
        Setting::ResetToStartUp();
        ResultList::Reset();
        TrophyFlag::getTrophy = 0;
        RunKeeper::Clear();
        Vek_LayoutController::Reset();
        Vek_SystemLayout::Reset();
        Vek_Asset::Reset();
        RegisterFrameworkComponents(ComponentRegistry::Global());
        RegisterScreenComponents(ComponentRegistry::Global());
        ComponentRegistry::Global().Register<StubLayout>();

        engine_ = std::make_unique<Engine>(HeadlessBackend::Make(), BuildKind::Release);
        Node& root = engine_->GetScene().Root();
        root.CreateChild("Vek_LayoutController")->AddComponent<Vek_LayoutController>()->Initialize();
        root.CreateChild("Vek_SystemLayout")->AddComponent<Vek_SystemLayout>()->Initialize();
        AssetList::Initialize(engine_->GetScene());
        driver_ = std::make_unique<Driver>(*engine_);
        Log::ClearCaptured();
    }
    ~ScreenApp() {
        driver_.reset();
        engine_.reset();
        Vek_LayoutController::Reset();
        Vek_SystemLayout::Reset();
        Vek_Asset::Reset();
        Resources::Global().SetRoots(savedRoots_);
    }
    ScreenApp(const ScreenApp&) = delete;
    ScreenApp& operator=(const ScreenApp&) = delete;

    // Switches and waits out the fade and the buttons' first-tap wait.
    void Open(const std::string& layout) {
        Vek_LayoutController::ChangeLayout(layout);
        Settle();
    }
    // Past a fade and the first-tap wait of buttons just shown; the paths
    // follow whichever layout is active by then.
    void Settle() {
        driver_->Seconds(0.8);
        driver_->SetBase(Vek_LayoutController::ActiveLayoutRoot());
    }
    // Past the locks a tap leaves on its button and a panel just shown.
    void Tap(const std::string& path) {
        driver_->Tap(path);
        driver_->Seconds(0.4);
    }

    Driver& D() { return *driver_; }
    Engine& E() { return *engine_; }
    Node& Layout() { return *Vek_LayoutController::ActiveLayoutRoot(); }
    const std::string& LayoutName() const { return Vek_LayoutController::activeLayoutName; }

private:
    std::vector<std::filesystem::path> savedRoots_;
    TempDir stubs_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace pushfold::test
