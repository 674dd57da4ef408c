// What the hand history costs: recording a judged hand in the frame it is
// judged in (the whole path from the game's record to a committed spot; the
// bound is 0.2 ms a hand), and, at 1,000, 100,000 and 1,000,000 hands,
// opening the statistics screen's counts and the mistakes drill's first hand
// (the bound is 50 ms at a million), opening the file, and the export's pass
// over every row.
//
// With PUSHFOLD_BENCH_MAKE_HISTORY=DIR:ROWS the program only makes a data
// folder of that many hands and exits: bench/history.sh measures the app's
// and the export's peak memory on such folders.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "BenchDir.h"
#include "platform/HistoryStore.h"
#include "platform/Log.h"
#include "platform/SqliteHistory.h"
#include "tablerules/HandHistory.h"
#include "tablerules/HeroSpot.h"
#include "tablerules/MistakeDrill.h"
#include "training/HistoryStats.h"
#include "training/HistoryText.h"
#include "training/PowerNumberChart.h"
#include "training/Setting.h"

namespace {

namespace fs = std::filesystem;

using pushfold::bench::BenchDir;

constexpr int64_t kFirstTime = 1700000000;
constexpr int64_t kSecondsApart = 30;  // a hand every 30 s: a million span almost a year

// `rows` hands in the data folder `dir`: the files made as the app makes
// them, the rows put in by SQL (a hand every 30 s, every seat, stack, hand
// and answer in turn, about one in five wrong), then opened once so that the
// file counts them, as a start after an older build would.
void MakeHistory(const fs::path& dir, int64_t rows) {
    pushfold::Log::SetEcho(pushfold::Log::Echo::Silent);
    { pushfold::OpenDataFiles(dir); }
    const fs::path file = dir / pushfold::SqliteHistory::kFileName;
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string hands = "CREATE TEMP TABLE hands(n INTEGER PRIMARY KEY, name TEXT, power INTEGER);";
    int n = 0;
    pushfold::Setting setting;
    for (const auto& entry : setting.powerNumber) {
        hands += "INSERT INTO hands VALUES(" + std::to_string(n++) + ", '" + std::string(entry.handName) + "', " +
                 std::to_string(entry.power) + ");";
    }
    sqlite3_exec(db, hands.c_str(), nullptr, nullptr, nullptr);
    const std::string fill =
        "PRAGMA synchronous=OFF; BEGIN;"
        "CREATE TEMP TABLE seats(n INTEGER PRIMARY KEY, name TEXT);"
        "INSERT INTO seats VALUES(0, 'UTG'), (1, 'UTG+1'), (2, 'UTG+2'), (3, 'MP'), (4, 'HJ'), (5, 'CO'), "
        "(6, 'BTN'), (7, 'SB');"
        "WITH RECURSIVE i(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM i WHERE k + 1 < " +
        std::to_string(rows) +
        ") INSERT INTO history(time, drill, position, behind, stack_tenths, pot_tenths, m_hundredths, "
        "effective_m_hundredths, hand, power, answer, correct) "
        "SELECT " + std::to_string(kFirstTime) + " + k * " + std::to_string(kSecondsApart) +
        ", 'single', seats.name, 7 - k % 8, 40 + (k * 7) % 160, 24, (40 + (k * 7) % 160) * 100 / 24, "
        "(40 + (k * 7) % 160) * 100 / 24 * (7 - k % 8), hands.name, hands.power, "
        "CASE WHEN k % 5 = 0 THEN 'fold' ELSE 'allin' END, CASE WHEN k % 5 = 0 THEN 0 ELSE 1 END "
        "FROM i JOIN seats ON seats.n = k % 8 JOIN hands ON hands.n = (k * 13) % 169;"
        "COMMIT;";
    char* message = nullptr;
    if (sqlite3_exec(db, fill.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "bench_history: %s\n", message != nullptr ? message : "?");
        std::exit(1);
    }
    sqlite3_close(db);
    { pushfold::SqliteHistory::Open(dir); }
}

[[maybe_unused]] const bool made = [] {
    const char* what = std::getenv("PUSHFOLD_BENCH_MAKE_HISTORY");
    if (what == nullptr) {
        return false;
    }
    const std::string text = what;
    const size_t colon = text.rfind(':');
    MakeHistory(text.substr(0, colon), std::atoll(text.c_str() + colon + 1));
    _exit(0);
}();

// One folder for each size, made once and kept for the run.
struct Folder {
    BenchDir dir;
    std::unique_ptr<pushfold::HistoryStore> history;
};

Folder& FolderOf(int64_t rows) {
    static std::map<int64_t, std::unique_ptr<Folder>> folders;
    auto& folder = folders[rows];
    if (!folder) {
        folder = std::make_unique<Folder>();
        MakeHistory(folder->dir.path, rows);
        folder->history = pushfold::SqliteHistory::Open(folder->dir.path);
    }
    return *folder;
}

int64_t Now(int64_t rows) {
    return kFirstTime + rows * kSecondsApart;
}

void BM_HistoryRecordHand(benchmark::State& state) {
    BenchDir dir;
    pushfold::Log::SetEcho(pushfold::Log::Echo::Silent);
    pushfold::DataFiles files = pushfold::OpenDataFiles(dir.path);
    pushfold::History::Install(std::move(files.history));
    const pushfold::Setting setting;
    const pushfold::ResultBase record =
        pushfold::HeroSpot::Take(10000, 900, 3, 9)
            .ResultOf(pushfold::ActionType::Bet, false, {pushfold::Card(9, "h"), pushfold::Card(13, "s")});
    for (auto _ : state) {
        pushfold::HandHistory::Append(setting, record);
    }
}
BENCHMARK(BM_HistoryRecordHand)->Unit(benchmark::kMicrosecond);

// What the statistics screen reads and counts when it opens.
void BM_HistoryOpenStatistics(benchmark::State& state) {
    Folder& folder = FolderOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            pushfold::HistoryStats::FromSummary(folder.history->Summary(Now(state.range(0)))));
    }
    state.counters["hands"] = static_cast<double>(folder.history->Summary(Now(state.range(0))).all.asked);
}
BENCHMARK(BM_HistoryOpenStatistics)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What the mistakes drill reads before its first hand.
void BM_HistoryOpenMistakes(benchmark::State& state) {
    Folder& folder = FolderOf(state.range(0));
    pushfold::HistoryStore* history = folder.history.get();
    size_t spots = 0;
    for (auto _ : state) {
        pushfold::MistakeList list = pushfold::MistakeList::FromStore(*history);
        benchmark::DoNotOptimize(list.NextDue());
        spots = list.spots().size();
    }
    state.counters["spots"] = static_cast<double>(spots);
}
BENCHMARK(BM_HistoryOpenMistakes)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Opening the file at start-up: the full check and the version.
void BM_HistoryOpenFile(benchmark::State& state) {
    Folder& folder = FolderOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(pushfold::SqliteHistory::Open(folder.dir.path));
    }
}
BENCHMARK(BM_HistoryOpenFile)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The export's pass: every row read, checked and written as a CSV line.
void BM_HistoryExportCsv(benchmark::State& state) {
    Folder& folder = FolderOf(state.range(0));
    for (auto _ : state) {
        size_t bytes = 0;
        folder.history->ForEach(
            [&bytes](const pushfold::HistoryRow& row) { bytes += pushfold::HistoryText::CsvLine(row).size(); });
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_HistoryExportCsv)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
