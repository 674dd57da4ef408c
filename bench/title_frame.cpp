// A steady frame of the title layout at 1280 x 720: the engine's frame on the
// virtual clock plus drawing its list with SDL's software renderer, as the
// window does on a machine without a GPU. Target for the plain stand-in
// title (a label and a button): at most 2 ms of CPU. The same with a
// full-screen background, and the real title screen with its first-run
// language dialog open, are measured beside it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/StartupScene.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/sdl/FontCache.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "backends/sdl/SdlTextMeasurer.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "framework/Vek_LayoutController.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"

namespace pushfold {
namespace {

enum class Title { StandIn, StandInWithBackground, Real };

void RunTitleFrame(benchmark::State& state, Title title) {
    Log::SetEcho(Log::Echo::Silent);
    const std::vector<std::filesystem::path> saved = Resources::Global().GetRoots();
    if (title != Title::Real) {
        std::vector<std::filesystem::path> roots{std::filesystem::path(PUSHFOLD_SOURCE_DIR) / "bench/assets"};
        roots.insert(roots.end(), saved.begin(), saved.end());
        Resources::Global().SetRoots(roots);
    }
    Store::Install(std::make_unique<MemoryStore>());
    auto fonts = std::make_shared<FontCache>();
    Backend backend = HeadlessBackend::Make({1280, 720});
    backend.text = std::make_unique<SdlTextMeasurer>(fonts);
    {
        Engine engine(std::move(backend), BuildKind::Release);
        StartupScene::ResetClassState();
        OffscreenRenderer screen(1280, 720, fonts);
        if (!StartupScene::Load(engine.GetScene())) {
            state.SkipWithError("no start-up scene");
        } else {
            // Past the fade-in; then one draw so textures and glyphs are cached.
            for (int i = 0; i < 120; ++i) {
                engine.StepFrame();
            }
            if (Vek_LayoutController::activeLayoutName != "Layout_Title") {
                state.SkipWithError("the title did not open");
            } else {
                if (title == Title::StandInWithBackground) {
                    Node* background = Vek_LayoutController::ActiveLayoutRoot()->CreateChild("Background");
                    background->SetLocalPosition({0, 0, 10});
                    background->AddComponent<Sprite>("UI/Background")->SetSize({1280, 720});
                    engine.StepFrame();
                }
                screen.Draw(engine.LastDrawList(), engine.GetScene().GetCamera());
                for (auto _ : state) {
                    engine.StepFrame();
                    screen.Draw(engine.LastDrawList(), engine.GetScene().GetCamera());
                }
                state.counters["items"] = static_cast<double>(engine.LastDrawList().size());
            }
        }
    }
    StartupScene::ResetClassState();
    Resources::Global().SetRoots(saved);
}

void BM_StandInTitleFrame(benchmark::State& state) {
    RunTitleFrame(state, Title::StandIn);
}
void BM_StandInWithBackgroundFrame(benchmark::State& state) {
    RunTitleFrame(state, Title::StandInWithBackground);
}
void BM_RealTitleFrame(benchmark::State& state) {
    RunTitleFrame(state, Title::Real);
}
BENCHMARK(BM_StandInTitleFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_StandInWithBackgroundFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RealTitleFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace pushfold
