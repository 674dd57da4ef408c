// Stored values read back: a store file and a history file, built from the
// input's lines and then damaged by its patch lines (or the store given
// whole, when the input is itself an SQLite file), are opened as at start-up
// and the app starts on them, so that every screen the start opens reads
// what was stored; then the statistics, the mistakes drill and the export
// read the history's rows, as the screens and the CLI do.
//
//   i KEY VALUE     an integer row (any 64-bit value, as another program could write)
//   t KEY VALUE     a text row
//   ! OFFSET BYTE   after writing, the byte at OFFSET of the store becomes BYTE
//   h F1<TAB>F2...  a history row of 12 fields (time ... correct), each a text
//                   unless it starts with # (an integer), % (a real), @ (a blob
//                   of the rest) or is ~ (NULL); missing fields are NULL
//   H               the history's table is of another build: no NOT NULL
//   ? OFFSET BYTE   after writing, the byte at OFFSET of the history becomes BYTE
#include <sqlite3.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "app/ScriptRunner.h"
#include "app/StartupScene.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "framework/Vek_LayoutController.h"
#include "platform/MemoryHistory.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteHistory.h"
#include "platform/SqliteStore.h"
#include "table/SceneTraining.h"
#include "tablerules/MistakeDrill.h"
#include "training/HistoryStats.h"
#include "training/HistoryText.h"
#include "training/UserData.h"

using namespace pushfold;
namespace fs = std::filesystem;

namespace {

void Patch(const fs::path& file, const std::string& patches) {
    if (patches.empty()) {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::istringstream patchLines(patches);
    for (unsigned long offset = 0, byte = 0; patchLines >> offset >> byte;) {
        if (offset < bytes.size()) {
            bytes[offset] = static_cast<char>(byte);
        }
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void WriteStore(const fs::path& file, std::string_view input) {
    // Only the file is wanted: the store closes at once.
    (void)SqliteStore::OpenFile(file);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    // One transaction and no fsync: the fuzzer's own writes need no safety.
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ints = nullptr;
    sqlite3_stmt* texts = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO ints VALUES(?1, ?2)", -1, &ints, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO texts VALUES(?1, ?2)", -1, &texts, nullptr);
    std::istringstream lines{std::string(input)};
    std::string patches;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 2 || line[1] != ' ') {
            continue;
        }
        std::string rest = line.substr(2);
        std::string key = rest.substr(0, rest.find(' '));
        std::string value = key.size() < rest.size() ? rest.substr(key.size() + 1) : "";
        if (line[0] == 'i') {
            sqlite3_bind_text(ints, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(ints, 2, std::strtoll(value.c_str(), nullptr, 10));
            sqlite3_step(ints);
            sqlite3_reset(ints);
        } else if (line[0] == 't') {
            sqlite3_bind_text(texts, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(texts, 2, value.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(texts);
            sqlite3_reset(texts);
        } else if (line[0] == '!') {
            patches += rest + "\n";
        }
    }
    sqlite3_finalize(ints);
    sqlite3_finalize(texts);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    Patch(file, patches);
}

void BindField(sqlite3_stmt* statement, int index, const std::string& field) {
    if (field == "~") {
        sqlite3_bind_null(statement, index);
    } else if (field.starts_with('#')) {
        sqlite3_bind_int64(statement, index, std::strtoll(field.c_str() + 1, nullptr, 10));
    } else if (field.starts_with('%')) {
        sqlite3_bind_double(statement, index, std::strtod(field.c_str() + 1, nullptr));
    } else if (field.starts_with('@')) {
        sqlite3_bind_blob(statement, index, field.data() + 1, static_cast<int>(field.size() - 1), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_text(statement, index, field.data(), static_cast<int>(field.size()), SQLITE_TRANSIENT);
    }
}

// The history's file with the input's rows, as another program could write
// them, then its patches.
void WriteHistory(const fs::path& dir, std::string_view input) {
    const fs::path file = dir / SqliteHistory::kFileName;
    std::istringstream lines{std::string(input)};
    std::vector<std::string> rows;
    std::string patches;
    bool lax = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "H") {
            lax = true;
        } else if (line.starts_with("h ")) {
            rows.push_back(line.substr(2));
        } else if (line.starts_with("? ")) {
            patches += line.substr(2) + "\n";
        }
    }
    if (rows.empty() && patches.empty() && !lax) {
        return;
    }
    sqlite3* db = nullptr;
    if (lax) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE history(id INTEGER PRIMARY KEY, time, drill, position, behind, stack_tenths, "
                     "pot_tenths, m_hundredths, effective_m_hundredths, hand, power, answer, correct);"
                     "CREATE TABLE history_schema(version INTEGER NOT NULL); INSERT INTO history_schema VALUES(1);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    SqliteHistory::Open(dir).reset();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO history(time, drill, position, behind, stack_tenths, pot_tenths, m_hundredths, "
                       "effective_m_hundredths, hand, power, answer, correct) "
                       "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                       -1, &insert, nullptr);
    for (const std::string& row : rows) {
        size_t start = 0;
        for (int index = 1; index <= 12; ++index) {
            if (start > row.size()) {
                sqlite3_bind_null(insert, index);
                continue;
            }
            const size_t tab = row.find('\t', start);
            const std::string field = row.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            BindField(insert, index, field);
            start = tab == std::string::npos ? row.size() + 1 : tab + 1;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    Patch(file, patches);
}

// Every reader of the history, as the screens and the CLI read it. A row
// that passes the check must deal, count and print without throwing.
void ReadHistory(int64_t now) {
    HistoryStore& history = History::Get();
    const HistoryStats stats = HistoryStats::FromSummary(history.Summary(now));
    if (stats.all.asked < 0 || stats.all.correct > stats.all.asked) {
        __builtin_trap();
    }
    MistakeDrill drill = MistakeDrill::FromHistory();
    if (std::optional<DrillHand> hand = drill.Next(9)) {
        if (!hand->handName.empty()) {
            MistakeDrill::CardsOf(hand->handName);
        }
    }
    history.ForEach([](const HistoryRow& row) {
        HistoryText::CsvLine(row);
        HistoryText::TextLine(row);
    });
}

}  // namespace

using pushfold::fuzz::TempFolder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TempFolder folder([] {
        Log::SetEcho(Log::Echo::Silent);
        // On tmpfs where there is one: the store's fsyncs cost nothing there.
        std::error_code shm;
        fs::path temp = fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (temp / "pushfold-fuzz-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()) != nullptr ? pattern : "/nonexistent");
    }());
    const fs::path& base = folder.path;
    std::error_code ec;
    fs::remove_all(base / "data", ec);
    fs::create_directories(base / "data", ec);
    const fs::path file = base / "data" / SqliteStore::kFileName;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.starts_with(std::string_view("SQLite format 3\0", 16))) {
        std::ofstream(file, std::ios::binary) << input;
    } else {
        WriteStore(file, input);
        WriteHistory(base / "data", input);
    }

    Log::ClearCaptured();
    DataFiles files = OpenDataFiles(base / "data");
    Store::Install(std::move(files.store));
    History::Install(std::move(files.history));
    ReadHistory(1800000000);
    UserData::GetCustomMin();
    UserData::GetCustomMax();
    UserData::GetCustomAnte();
    UserData::GetSpeedSetting();
    UserData::GetCardColorSetting();
    UserData::GetTrophyLevel("0_Fix_10BB");
    UserData::GetCalculator_selectMode();
    UserData::GetBootCount();
    {
        // The start counts the boot and opens the title or the calculator,
        // whose screens read the rest.
        Engine engine(HeadlessBackend::Make({}), BuildKind::Release);
        StartupScene::ResetClassState();
        if (StartupScene::Load(engine.GetScene())) {
            std::istringstream in("frames 20\n");
            std::ostringstream out;
            std::ostringstream err;
            ScriptRunner(engine, out, err).Run(in);
            // The statistics screen, then the mistakes drill, on what was stored.
            Vek_LayoutController::ChangeLayout("Layout_Statistics");
            std::istringstream statistics("frames 40\n");
            ScriptRunner(engine, out, err).Run(statistics);
            SceneTraining(engine.GetScene()).setting.selectMode = Drill::Mistakes;
            Vek_LayoutController::ChangeLayout("Layout_Game");
            std::istringstream drill("frames 90\n");
            ScriptRunner(engine, out, err).Run(drill);
        }
        StartupScene::ResetClassState();
    }
    Store::Install(std::make_unique<MemoryStore>());
    History::Install(std::make_unique<MemoryHistory>());
    return 0;
}
