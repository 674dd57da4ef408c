// A steady frame of the title layout at 1280 x 720: the engine's frame on the
// virtual clock plus drawing its list with SDL's software renderer, as the
// window does on a machine without a GPU. Target for the plain stand-in
// title (a label and a button): at most 2 ms of CPU. The same with a
// full-screen background, and the real title screen with its first-run
// language dialog open, are measured beside it; so are the single-hand game
// screen and the frame halfway through its fade to the result screen (that
// one drawn again and again without stepping, or the fade would end), the
// game drawn whole every frame, the result screen, and the title, game and
// result at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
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
#include "platform/Random.h"

namespace pushfold {
namespace {

enum class Title { StandIn, StandInWithBackground, Real };

void RunTitleFrame(benchmark::State& state, Title title, int width = 1280, int height = 720) {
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
        OffscreenRenderer screen(width, height, fonts);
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
// From the first start to the game screen, dealt with a fixed seed.
const std::vector<std::string> kToGame{
    "wait 1",   "tap Popup_SelectLanguage/ButtonOK/ClickTarget",
    "wait 1.5", "tap Top/StartButton1/ClickTarget",
    "wait 1.2", "tap PositionSelect/BTN/ClickTarget",
    "wait 1.2", "tap StackSelect/Range_5BB10BB/ClickTarget",
    "wait 2.5",
};

// Frozen: the same list again and again. Redrawn: the same, behind an
// unseen item that differs every frame, so that nothing is kept and the
// whole list is drawn each time (the cost of a frame in which all moves).
enum class Stepping { EveryFrame, Frozen, Redrawn };

DrawList BehindAnUnseenItem(const DrawList& list, bool odd) {
    DrawItem unseen;
    unseen.kind = DrawKind::Sprite;
    unseen.image = "Vek/WhiteRect";
    unseen.size = {1, 1};
    unseen.color = {odd ? 1.0f : 0.0f, 1, 1, 0};
    DrawList behind{unseen};
    behind.insert(behind.end(), list.begin(), list.end());
    return behind;
}

void RunScriptedFrame(benchmark::State& state, const std::vector<std::string>& script, Stepping stepping,
                      int width = 1280, int height = 720) {
    Log::SetEcho(Log::Echo::Silent);
    Store::Install(std::make_unique<MemoryStore>());
    Random::Seed(7);
    auto fonts = std::make_shared<FontCache>();
    Backend backend = HeadlessBackend::Make({1280, 720});
    backend.text = std::make_unique<SdlTextMeasurer>(fonts);
    {
        Engine engine(std::move(backend), BuildKind::Release);
        StartupScene::ResetClassState();
        OffscreenRenderer screen(width, height, fonts);
        std::ostringstream out, err;
        ScriptRunner runner(engine, out, err, fonts);
        if (!StartupScene::Load(engine.GetScene())) {
            state.SkipWithError("no start-up scene");
        } else {
            try {
                for (const std::string& line : script) {
                    runner.Execute(line);
                }
                const DrawList list = engine.LastDrawList();
                const DrawList redrawn[] = {BehindAnUnseenItem(list, false), BehindAnUnseenItem(list, true)};
                screen.Draw(list, engine.GetScene().GetCamera());
                bool odd = false;
                for (auto _ : state) {
                    if (stepping == Stepping::EveryFrame) {
                        engine.StepFrame();
                        screen.Draw(engine.LastDrawList(), engine.GetScene().GetCamera());
                    } else if (stepping == Stepping::Redrawn) {
                        screen.Draw(redrawn[odd ? 1 : 0], engine.GetScene().GetCamera());
                        odd = !odd;
                    } else {
                        screen.Draw(list, engine.GetScene().GetCamera());
                    }
                }
                state.counters["items"] = static_cast<double>(list.size());
            } catch (const ScriptError& e) {
                state.SkipWithError(e.what());
            }
        }
    }
    StartupScene::ResetClassState();
}

void BM_RealGameFrame(benchmark::State& state) {
    RunScriptedFrame(state, kToGame, Stepping::EveryFrame);
}
void BM_FadeFrame(benchmark::State& state) {
    std::vector<std::string> script = kToGame;
    script.insert(script.end(), {"tap UI/Right/Button_Result", "frames 8"});
    RunScriptedFrame(state, script, Stepping::Frozen);
}

void BM_RedrawnGameFrame(benchmark::State& state) {
    RunScriptedFrame(state, kToGame, Stepping::Redrawn);
}

// The result screen after its fade, stepped every frame.
void BM_ResultFrame(benchmark::State& state) {
    std::vector<std::string> script = kToGame;
    script.insert(script.end(), {"tap UI/Right/Button_Result", "wait 2"});
    RunScriptedFrame(state, script, Stepping::EveryFrame);
}
// The same at 1920 x 1080 (targets: 2.5 times those at 1280 x 720).
void BM_RealTitleFrame1080(benchmark::State& state) {
    RunTitleFrame(state, Title::Real, 1920, 1080);
}
void BM_RealGameFrame1080(benchmark::State& state) {
    RunScriptedFrame(state, kToGame, Stepping::EveryFrame, 1920, 1080);
}
void BM_ResultFrame1080(benchmark::State& state) {
    std::vector<std::string> script = kToGame;
    script.insert(script.end(), {"tap UI/Right/Button_Result", "wait 2"});
    RunScriptedFrame(state, script, Stepping::EveryFrame, 1920, 1080);
}

BENCHMARK(BM_StandInTitleFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_StandInWithBackgroundFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RealTitleFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RealGameFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_FadeFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RedrawnGameFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ResultFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RealTitleFrame1080)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RealGameFrame1080)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ResultFrame1080)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace pushfold
