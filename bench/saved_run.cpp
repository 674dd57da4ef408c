// What keeping the run in progress costs on the main thread, once as each
// hand is dealt and once as each is judged: the run encoded and committed to
// the SQLite store, for runs of 50 hands (one trophy's count) to far longer
// than a sitting; and the start-up read that puts it back.
#include <benchmark/benchmark.h>

#include "BenchDir.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "tablerules/SavedRun.h"
#include "tablerules/Training.h"

namespace {

using pushfold::bench::BenchDir;
using namespace pushfold;

// A four-hand run of `hands` answered hands with four on the table.
void FillRun(Training& training, int64_t hands) {
    training.setting.selectMode = Drill::FourHands;
    training.setting.trophyName = "4Answer_9_Fix_10BB";
    for (int64_t i = 0; i < hands; ++i) {
        ResultBase record;
        record.answer = i % 3 ? ActionType::Fold : ActionType::Bet;
        record.isCorrect = i % 4 != 0;
        record.hand = {Card::Parse("Ks"), Card::Parse(i % 2 ? "9h" : "9s")};
        record.handName = GetHandName(record.hand);
        record.stack = 9400;
        record.pot = 2400;
        record.backCount = 3;
        record.heroPositionNumber = 9;
        record.mPoint = 3.9166667f;
        record.activeMPoint = 11.75f;
        record.nashPush = 0.4375;
        training.resultList.InsertFront(record);
    }
}

KeptRun Kept(int64_t hands) {
    KeptRun run{"Layout_4Answer", RunTally{static_cast<int32_t>(hands), static_cast<int32_t>(hands - (hands + 3) / 4)},
                {"AKo", "72o", "QJs"}, 4};
    run.pending = KeptRun::PendingHand{
        10100, {{Card::Parse("Qs"), Card::Parse("Qh")}, {Card::Parse("9d"), Card::Parse("8d")},
                {Card::Parse("Ac"), Card::Parse("2s")}, {Card::Parse("Jh"), Card::Parse("Tc")}}};
    return run;
}

void BM_SavedRunWrite(benchmark::State& state) {
    BenchDir dir;
    Log::SetEcho(Log::Echo::Silent);
    auto store = SqliteStore::Open(dir.path);
    Training training;
    FillRun(training, state.range(0));
    const KeptRun run = Kept(state.range(0));
    for (auto _ : state) {
        SavedRun::Write(*store, training, run);
    }
    // What one write stores: the head and the newest chunk.
    const size_t chunk = static_cast<size_t>(state.range(0) - 1) / SavedRun::kChunkHands;
    state.counters["bytes"] = static_cast<double>(store->GetText(SavedRun::kStoreKey).size() +
                                                  store->GetText(SavedRun::ChunkKey(chunk)).size());
}
// 48 and 1008 fill their newest chunk: the most one write stores.
BENCHMARK(BM_SavedRunWrite)->Arg(1)->Arg(48)->Arg(1008)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_SavedRunRead(benchmark::State& state) {
    BenchDir dir;
    Log::SetEcho(Log::Echo::Silent);
    auto store = SqliteStore::Open(dir.path);
    // Written hand by hand, as the game does, so every chunk is there.
    Training training;
    for (int64_t hands = 1; hands <= state.range(0); ++hands) {
        training.resultList.Reset();
        FillRun(training, hands);
        if (hands % static_cast<int64_t>(SavedRun::kChunkHands) == 0 || hands == state.range(0)) {
            SavedRun::Write(*store, training, Kept(hands));
        }
    }
    for (auto _ : state) {
        Result<SavedRun> saved = SavedRun::Read(*store);
        if (!saved) {
            state.SkipWithError(saved.failure().what.c_str());
            break;
        }
        benchmark::DoNotOptimize(saved.value().results.size());
    }
}
BENCHMARK(BM_SavedRunRead)->Arg(48)->Arg(1008)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
