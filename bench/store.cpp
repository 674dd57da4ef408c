// What one stored setting costs on the main thread: the SQLite store's reads
// and committed writes, and the same write with synchronous=FULL for the
// comparison behind the NORMAL choice. And what the start-up check costs:
// quick_check against the full integrity_check, on stores from the real size
// (a few dozen keys) to far beyond any history the app can write.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "BenchDir.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

using pushfold::bench::BenchDir;

// A store file of `rows` ints and as many texts, written in one transaction.
std::string StoreOfRows(const fs::path& dir, int64_t rows) {
    std::string file = (dir / pushfold::SqliteStore::kFileName).string();
    {
        std::string error;
        auto store = pushfold::SqliteStore::OpenFile(file, error);
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The store's one-row triggers scan the table on every insert; a bulk
    // fill goes around them and puts them back.
    sqlite3_exec(db, "BEGIN; DROP TRIGGER ints_one_row; DROP TRIGGER texts_one_row", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* ints = nullptr;
    sqlite3_stmt* texts = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ints VALUES(?1, ?2)", -1, &ints, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO texts VALUES(?1, ?2)", -1, &texts, nullptr);
    for (int64_t i = 0; i < rows; ++i) {
        std::string key = "CustomAnte_" + std::to_string(i) + "_Fix_10BB";
        sqlite3_bind_text(ints, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(ints, 2, i);
        sqlite3_step(ints);
        sqlite3_reset(ints);
        sqlite3_bind_text(texts, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(texts, 2, "Japanese", -1, SQLITE_STATIC);
        sqlite3_step(texts);
        sqlite3_reset(texts);
    }
    sqlite3_finalize(ints);
    sqlite3_finalize(texts);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Reopening puts the triggers back.
    std::string error;
    pushfold::SqliteStore::OpenFile(file, error);
    return file;
}

void BM_StoreSetInt(benchmark::State& state) {
    BenchDir dir;
    pushfold::Log::SetEcho(pushfold::Log::Echo::Silent);
    auto store = pushfold::SqliteStore::Open(dir.path);
    int32_t i = 0;
    for (auto _ : state) {
        store->SetInt("Calculator_live_stack", ++i);
    }
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

// The same write in a store of `rows` other keys: the one-row trigger scans
// them all (the real store holds under a hundred).
void BM_StoreSetIntAmong(benchmark::State& state) {
    BenchDir dir;
    pushfold::Log::SetEcho(pushfold::Log::Echo::Silent);
    std::string file = StoreOfRows(dir.path, state.range(0));
    std::string error;
    auto store = pushfold::SqliteStore::OpenFile(file, error);
    int32_t i = 0;
    for (auto _ : state) {
        store->SetInt("Calculator_live_stack", ++i);
    }
}

void BM_StoreGetText(benchmark::State& state) {
    BenchDir dir;
    auto store = pushfold::SqliteStore::Open(dir.path);
    store->SetText("SpeedSetting", "Fast");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetText("SpeedSetting"));
    }
}
BENCHMARK(BM_StoreGetText)->Unit(benchmark::kMicrosecond);

// The same committed write on a bare connection, synchronous NORMAL (0) or FULL (1).
void BM_RawWalWrite(benchmark::State& state) {
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path / "raw.sqlite3").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, state.range(0) == 0 ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE ints(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO ints VALUES('k', ?1)", -1, &statement, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int(statement, 1, ++i);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    state.SetLabel(state.range(0) == 0 ? "NORMAL" : "FULL");
}
BENCHMARK(BM_RawWalWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A write while another connection holds the write lock: kept in memory,
// with the retry thread trying every 50 ms. "max_ms" is the longest one
// call waited, the bound a frame sees.
void BM_StoreSetIntWhileLocked(benchmark::State& state) {
    BenchDir dir;
    pushfold::Log::SetEcho(pushfold::Log::Echo::Silent);
    std::string file = StoreOfRows(dir.path, 50);
    std::string error;
    auto store = pushfold::SqliteStore::OpenFile(file, error);
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO ints VALUES('other', 1)", nullptr, nullptr,
                 nullptr);
    double longest = 0;
    int32_t i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ++i;
        store->SetInt(i % 2 == 0 ? "Calculator_live_stack" : "Calculator_live_SB", i);
        longest = std::max(
            longest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["max_ms"] = longest;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_StoreSetIntWhileLocked)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// One check on a fresh connection, as at start-up: quick (0) or full (1).
void BM_StartupCheck(benchmark::State& state) {
    BenchDir dir;
    std::string file = StoreOfRows(dir.path, state.range(0));
    const char* pragma = state.range(1) == 0 ? "PRAGMA quick_check(5)" : "PRAGMA integrity_check(5)";
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    state.SetLabel(std::string(state.range(1) == 0 ? "quick_check" : "integrity_check") + ", " +
                   std::to_string(fs::file_size(file) / 1024) + " KiB");
}
BENCHMARK(BM_StartupCheck)->ArgsProduct({{50, 1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

// The whole open the app does at start-up, check included.
void BM_StoreOpen(benchmark::State& state) {
    BenchDir dir;
    pushfold::Log::SetEcho(pushfold::Log::Echo::Silent);
    std::string file = StoreOfRows(dir.path, state.range(0));
    for (auto _ : state) {
        std::string error;
        auto store = pushfold::SqliteStore::OpenFile(file, error);
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(BM_StoreOpen)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreSetIntAmong)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
