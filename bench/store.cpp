// What one stored setting costs on the main thread: the SQLite store's reads
// and committed writes, and the same write with synchronous=FULL for the
// comparison behind the NORMAL choice.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir {
    fs::path path;
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "pushfold-bench-XXXXXX").string();
        path = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::temp_directory_path();
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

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

}  // namespace
