// What recording a judged hand costs the frame it is judged in: the whole
// path from the game's record to a committed row in the SQLite history (the
// bound is 0.2 ms a hand), and what the statistics screen pays to read and
// count a long history.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchDir.h"
#include "platform/HistoryStore.h"
#include "platform/Log.h"
#include "platform/SqliteHistory.h"
#include "platform/SqliteStore.h"
#include "tablerules/HandHistory.h"
#include "tablerules/HeroSpot.h"
#include "training/HistoryStats.h"
#include "training/Setting.h"

namespace {

namespace fs = std::filesystem;

using pushfold::bench::BenchDir;

void BM_HistoryRecordHand(benchmark::State& state) {
    BenchDir dir;
    pushfold::Log::SetEcho(pushfold::Log::Echo::Silent);
    auto store = pushfold::SqliteStore::Open(dir.path);
    pushfold::History::Install(pushfold::SqliteHistory::Open(dir.path));
    const pushfold::ResultBase record =
        pushfold::HeroSpot::Take(10000, 900, 3, 9)
            .ResultOf(pushfold::ActionType::Bet, false, {pushfold::Card(9, "h"), pushfold::Card(13, "s")});
    const pushfold::Setting setting;
    for (auto _ : state) {
        pushfold::HandHistory::Append(setting, record);
    }
}
BENCHMARK(BM_HistoryRecordHand)->Unit(benchmark::kMicrosecond);

void BM_HistoryReadAndCount(benchmark::State& state) {
    BenchDir dir;
    auto store = pushfold::SqliteStore::Open(dir.path);
    auto history = pushfold::SqliteHistory::Open(dir.path);
    pushfold::HistoryRow row{1798190444, "single", "UTG", 8, 99, 24, 416, 3328, "K9o", 12, "allin", false};
    for (int64_t i = 0; i < state.range(0); ++i) {
        history->Append(row);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(pushfold::HistoryStats::Compute(history->All(), 1798190444));
    }
}
BENCHMARK(BM_HistoryReadAndCount)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
