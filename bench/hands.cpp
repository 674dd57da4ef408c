// The single-hand game played through the driver on the headless backend, as
// a script would: fast speed, a fixed 10 BB stack, wait for the hero's turn,
// past the tap guard, tap the right answer. Target: at least 4,000 hands a
// second in one process, with memory flat over 10,000 hands (the resident
// set after 1,000, 5,000 and 10,000 hands) apart from the run's results.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "engine/ComponentRegistry.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TemplateLoader.h"
#include "framework/FrameworkComponents.h"
#include "framework/Vek_Asset.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "screens/AssetList.h"
#include "screens/Layout_Game.h"
#include "screens/ScreenComponents.h"
#include "table/GameMaster.h"
#include "table/PokerPlayer.h"
#include "table/SceneTraining.h"
#include "tablerules/ActionType.h"
#include "tablerules/ResultList.h"
#include "training/Setting.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

class GameTable {
public:
    GameTable() {
        Log::SetEcho(Log::Echo::Silent);
        Store::Install(std::make_unique<MemoryStore>());
        Setting& setting = SceneTraining(engine_.GetScene()).setting;
        setting.minStackBB = 10;
        setting.maxStackBB = 10;
        setting.antePercent = 100;
        setting.trophyName = "Unfixed_Fix_10BB";
        Random::Seed(7);
        Vek_Asset::Reset();
        AssetList::Initialize(engine_.GetScene());
        RegisterFrameworkComponents(ComponentRegistry::Global());
        RegisterScreenComponents(ComponentRegistry::Global());
        UserData::SetSpeedSetting("Fast");
        UserData::SetLocalizeSetting("English");
        auto tree = TemplateLoader::Global().Instantiate("Layout/Game/Layout_Game");
        if (!tree) {
            throw std::runtime_error("no game template");
        }
        root_ = engine_.GetScene().Root().AddChild(std::move(tree));
        driver_.SetBase(root_);
        root_->GetComponent<Layout_Game>()->OnActiveLayout();
    }

    ResultList& Results() { return SceneTraining(engine_.GetScene()).resultList; }

    void PlayHand() {
        GameMaster& game = *root_->GetComponent<GameMaster>();
        for (int frame = 0; !game.IsWaitingForAnswer(); ++frame) {
            if (frame == 600) {
                throw std::runtime_error("the hero's turn never came");
            }
            driver_.Frames(1);
        }
        driver_.Seconds(0.35);  // the answers drop taps in their first 0.3 s
        const auto& hero = *root_->Find("Player/Parent/Seat1").GetComponent<PokerPlayer>();
        const bool allIn = game.GetHeroSpot().IsCorrect(ActionType::Bet, hero.GetHandName());
        driver_.Tap(allIn ? "UI/Right/Bet/AllInClickTarget" : "UI/Right/Bet/FoldClickTarget");
        Log::ClearCaptured();
    }

private:
    Engine engine_{HeadlessBackend::Make()};
    Driver driver_{engine_};
    Node* root_ = nullptr;
};

// Ten thousand hands as ten runs of a thousand (each new run starts with an
// empty result list, as the app's does; first, so that the resident set is
// its own), or as one run.
void PlayHands(benchmark::State& state, int handsPerRun) {
    GameTable table;
    constexpr int kHands = 10'000;
    long afterFirstThousand = 0;
    long atHalf = 0;
    for (auto _ : state) {
        for (int hand = 0; hand < kHands; ++hand) {
            if (hand % handsPerRun == 0) {
                table.Results().Reset();
            }
            table.PlayHand();
            if (hand == 999) {
                afterFirstThousand = ResidentKb();
            } else if (hand == kHands / 2 - 1) {
                atHalf = ResidentKb();
            }
        }
    }
    state.counters["hands_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kHands, benchmark::Counter::kIsRate);
    state.counters["rss_kb_at_1k"] = static_cast<double>(afterFirstThousand);
    // The run keeps every hand's result for the result screen (a few hundred
    // bytes each); nothing else grows, as the runs of a thousand show.
    state.counters["results_kept"] = static_cast<double>(table.Results().result().size());
    state.counters["rss_kb_at_5k"] = static_cast<double>(atHalf);
    state.counters["rss_kb_at_10k"] = static_cast<double>(ResidentKb());
}

void BM_SingleHandRunsOfAThousand(benchmark::State& state) {
    PlayHands(state, 1'000);
}
BENCHMARK(BM_SingleHandRunsOfAThousand)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_SingleHandHands(benchmark::State& state) {
    PlayHands(state, 10'000);
}
BENCHMARK(BM_SingleHandHands)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace pushfold
