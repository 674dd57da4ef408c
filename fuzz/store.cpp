// Stored values read back: a store file, built from the input's lines and
// then damaged by its patch lines (or given whole, when the input is itself
// an SQLite file), is opened as at start-up and the app starts on it, so
// that every screen the start opens reads what was stored.
//
//   i KEY VALUE     an integer row (any 64-bit value, as another program could write)
//   t KEY VALUE     a text row
//   ! OFFSET BYTE   after writing, the byte at OFFSET of the file becomes BYTE
#include <sqlite3.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "TempFolder.h"
#include "app/ScriptRunner.h"
#include "app/StartupScene.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"
#include "training/UserData.h"

using namespace pushfold;
namespace fs = std::filesystem;

namespace {

void WriteStore(const fs::path& file, std::string_view input) {
    std::string error;
    SqliteStore::OpenFile(file, error).reset();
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
    }

    Log::ClearCaptured();
    Store::Install(SqliteStore::Open(base / "data"));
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
        }
        StartupScene::ResetClassState();
    }
    Store::Install(std::make_unique<MemoryStore>());
    return 0;
}
