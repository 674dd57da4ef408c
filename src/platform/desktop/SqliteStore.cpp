#include "platform/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/UtcStamp.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;

// The auxiliary files SQLite keeps beside a WAL database.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm"};

// How long a call may wait on another process's lock: while the store is
// opened (a start-up racing another), and on every later call (a frame).
constexpr int kOpenBusyMs = 200;
constexpr int kCallBusyMs = 3;
// The pause between tries to land the writes kept in memory, and the last
// wait for them when the store closes.
constexpr auto kRetryPeriod = std::chrono::milliseconds(50);
constexpr int kCloseBusyMs = 1000;

constexpr const char* kStatementTexts[] = {
    "SELECT value FROM ints WHERE key = ?1",
    "INSERT OR REPLACE INTO ints(key, value) VALUES(?1, ?2)",
    "SELECT value FROM texts WHERE key = ?1",
    "INSERT OR REPLACE INTO texts(key, value) VALUES(?1, ?2)",
};

// The primary key keeps one row per key while the b-tree is sound. The
// triggers keep it when it is not: a row left out of key order is invisible
// to a key lookup, so an insert would add a second row beside it; the full
// scan (`+key` uses no index) finds and removes it first.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS texts(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TRIGGER IF NOT EXISTS ints_one_row BEFORE INSERT ON ints "
    "BEGIN DELETE FROM ints WHERE +key = NEW.key; END;"
    "CREATE TRIGGER IF NOT EXISTS texts_one_row BEFORE INSERT ON texts "
    "BEGIN DELETE FROM texts WHERE +key = NEW.key; END;";
constexpr const char* kSchemaPresent =
    "SELECT count(*) FROM sqlite_schema WHERE name IN ('ints', 'texts', 'ints_one_row', 'texts_one_row')";
constexpr int kSchemaObjects = 4;

std::string Quoted(const fs::path& path) {
    // Built piecewise: GCC 12 at -O2 misreports the one-line concatenation (-Wrestrict).
    std::string out(1, '"');
    out += path.string();
    out += '"';
    return out;
}

// SQLite's message, with the system's reason when there is one ("unable to
// open database file: Permission denied").
std::string Cause(sqlite3* db) {
    if (db == nullptr) {
        return "out of memory";
    }
    std::string cause = sqlite3_errmsg(db);
    int code = sqlite3_errcode(db) & 0xff;
    int system = sqlite3_system_errno(db);
    if (system != 0 && (code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_READONLY)) {
        cause += ": ";
        cause += std::strerror(system);
    }
    return cause;
}

// string_view::data() may be null for an empty view, and SQLite binds a null
// pointer as SQL NULL, which the NOT NULL columns would refuse.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Leaves the statement ready for its next use, with no pointer into the
// caller's key or value kept.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

bool IsBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// Runs `sql`, trying again while another process holds a lock it needs (a
// stale read snapshot is refused at once, whatever the busy timeout), up to
// about kOpenBusyMs in all.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    for (int attempt = 0;; ++attempt) {
        char* message = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        sqlite3_free(message);
        if (rc == SQLITE_OK) {
            return true;
        }
        if (!IsBusy(rc) || attempt >= kOpenBusyMs / 10) {
            error = Cause(db);
            return false;
        }
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The full check. quick_check passes a row left out of key order (it skips
// the order of index b-trees, and these WITHOUT ROWID tables are index
// b-trees); lookups then miss that row. The store is a few pages, so the
// full check costs about 0.1 ms more than quick_check (bench_store:
// BM_StartupCheck; 3 ms more at 100,000 keys).
bool IntegrityCheck(sqlite3* db, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(5)", -1, &statement, nullptr) != SQLITE_OK) {
        error = Cause(db);
        return false;
    }
    std::string problems;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::string line = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        if (line != "ok") {
            problems += problems.empty() ? line : "; " + line;
        }
    }
    if (rc != SQLITE_DONE) {
        error = Cause(db);
    } else if (!problems.empty()) {
        error = "integrity check failed: " + problems;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE && problems.empty();
}

// Result codes that say the file itself is not a usable store, as opposed to
// a passing condition (cannot open, busy, locked, read-only, full, I/O).
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    return fs::path(path.string() + suffix);
}

void RemoveWithSideFiles(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* suffix : kSideSuffixes) {
        fs::remove(WithSuffix(file, suffix), ec);
    }
}

// Puts `from` at `to` unless something is there already; true when `to`
// exists afterwards, ours or another process's.
bool PlaceNoReplace(const fs::path& from, const fs::path& to, std::string& error) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    int why = errno;
    if (why == EEXIST) {
        return true;
    }
    if (why == EINVAL || why == ENOSYS) {
        // A file system without the no-replace rename: a hard link refuses
        // to replace as well.
        if (link(from.c_str(), to.c_str()) == 0 || errno == EEXIST) {
            return true;
        }
        why = errno;
    }
    error = std::strerror(why);
    return false;
}

// Makes a whole, empty store at `file` when nothing is there: built under a
// name of its own and moved into place in one step, so that another process
// starting at the same moment finds either no file or a finished one.
bool CreateStore(const fs::path& file, std::string& error) {
    // Not from the shared random source: a seeded run must draw the same cards.
    static std::atomic<int> serial{0};
    fs::path temp = file.string() + ".new-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    RemoveWithSideFiles(temp);
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    ok = ok && Exec(db, "PRAGMA journal_mode=WAL", error) && Exec(db, kSchema, error);
    if (!ok && error.empty()) {
        error = Cause(db);
    }
    // The last connection to close checkpoints and removes the WAL.
    sqlite3_close_v2(db);
    ok = ok && PlaceNoReplace(temp, file, error);
    RemoveWithSideFiles(temp);
    return ok;
}

// Renames the store and its side files to one free timestamped name. The WAL
// must go with it: left behind, SQLite would replay it into the fresh file.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& error) {
    std::string base = file.string() + ".corrupt-" + UtcStamp();
    aside = base;
    for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    if (Exists(file)) {
        fs::rename(file, aside, ec);
        if (ec) {
            error = "cannot rename " + Quoted(file) + ": " + ec.message();
            return false;
        }
    }
    for (const char* suffix : kSideSuffixes) {
        fs::path side = WithSuffix(file, suffix);
        if (Exists(side)) {
            fs::rename(side, WithSuffix(aside, suffix), ec);
            if (ec) {
                error = "cannot rename " + Quoted(side) + ": " + ec.message();
                return false;
            }
        }
    }
    return true;
}

std::unique_ptr<KeyValueStore> InMemory(std::string_view why) {
    Log::Warning(std::string(why) + "; settings are kept in memory for this run only");
    return std::make_unique<MemoryStore>();
}

}  // namespace

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (retry_.joinable()) {
        retry_.join();
    }
    if (db_ != nullptr && !readOnly_ && !kept_.empty()) {
        // The last chance for what is kept in memory: worth a longer wait.
        sqlite3_busy_timeout(db_, kCloseBusyMs);
        std::lock_guard lock(mutex_);
        size_t count = kept_.size();
        if (!FlushLocked()) {
            Log::Error("store: " + std::to_string(count) + " changes could not be saved in " + Quoted(path_) +
                       " (" + Cause(db_) + ")");
        }
    }
    Close();
}

void SqliteStore::Close() {
    for (auto*& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqliteStore::Prepare(std::string& error, OpenProblem& problem) {
    problem = OpenProblem::Unavailable;
    // No CREATE: a link into a disk that is not mounted must not make a new
    // file on the mount point; OpenFile creates a missing store beforehand.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = Cause(db_);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    // Until the file has passed its check, closing must not checkpoint: that
    // would write into a damaged file, or delete its WAL, before we move it aside.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kOpenBusyMs);
    if (!IntegrityCheck(db_, error)) {
        int code = sqlite3_errcode(db_);
        problem = code == SQLITE_OK || IsDamage(code) ? OpenProblem::Damaged : problem;
        return false;
    }
    if (!readOnly_) {
        sqlite3_stmt* count = nullptr;
        bool complete = sqlite3_prepare_v2(db_, kSchemaPresent, -1, &count, nullptr) == SQLITE_OK &&
                        sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) == kSchemaObjects;
        sqlite3_finalize(count);
        // A store made before the triggers gets them when it can; a busy
        // moment only puts that off to a later start.
        std::string schemaError;
        if (!Exec(db_, "PRAGMA journal_mode=WAL", error) || !Exec(db_, "PRAGMA synchronous=NORMAL", error) ||
            (!complete && !Exec(db_, kSchema, schemaError) && !IsBusy(sqlite3_errcode(db_)))) {
            error = error.empty() ? schemaError : error;
            problem = IsDamage(sqlite3_errcode(db_)) ? OpenProblem::Damaged : problem;
            return false;
        }
    }
    for (int i = 0; i < StatementCount; ++i) {
        if (sqlite3_prepare_v3(db_, kStatementTexts[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK) {
            // A database of some other shape is no store of ours; one that
            // is only read-only may be empty, and stays as it is.
            error = Cause(db_);
            problem = !readOnly_ && IsDamage(sqlite3_errcode(db_)) ? OpenProblem::Damaged : problem;
            return false;
        }
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db_, kCallBusyMs);
    problem = OpenProblem::None;
    return true;
}

Result<std::unique_ptr<SqliteStore>> SqliteStore::OpenFile(const fs::path& file) {
    std::string error;
    if (!Exists(file) && !Exists(WithSuffix(file, "-wal")) && !CreateStore(file, error)) {
        return Failure{Failure::Kind::Unavailable, error, {file.string()}};
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    OpenProblem problem = OpenProblem::None;
    if (!store->Prepare(error, problem)) {
        assert(problem != OpenProblem::None);
        const Failure::Kind kind =
            problem == OpenProblem::Damaged ? Failure::Kind::Broken : Failure::Kind::Unavailable;
        return Failure{kind, error, {file.string()}};
    }
    return store;
}

std::unique_ptr<KeyValueStore> SqliteStore::Open(const fs::path& directory) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec || !fs::is_directory(directory, ec)) {
        return InMemory("store: cannot create the data directory " + Quoted(directory) + " (" +
                        (ec ? ec.message() : std::string("not a directory")) + ")");
    }
    fs::path file = directory / kFileName;
    bool existed = Exists(file) || Exists(WithSuffix(file, "-wal"));
    Result<std::unique_ptr<SqliteStore>> opened = OpenFile(file);
    if (opened) {
        std::unique_ptr<SqliteStore>& store = *opened;
        if (store->IsReadOnly()) {
            Log::Warning(
                "store: " + Quoted(file) +
                " is read-only; its settings are read, and this run's changes are kept in memory only");
        }
        return std::move(store);
    }
    const std::string& error = opened.failure().what;
    bool damaged = opened.failure().kind == Failure::Kind::Broken;
    if (!existed) {
        // Nothing was there to be damaged: the folder itself refuses us.
        return InMemory("store: cannot create " + Quoted(file) + " (" + error + ")");
    }
    // A directory where the file belongs is no store, nor is a WAL without
    // its database; moving them aside loses nothing.
    if (fs::symlink_status(file, ec).type() == fs::file_type::directory || !Exists(file)) {
        damaged = true;
    }
    if (!damaged) {
        // Permissions, a disk not mounted, a lock held: the file may be
        // sound, so it stays where it is for the next start.
        return InMemory("store: cannot use " + Quoted(file) + " (" + error +
                        "); it is left as it is and tried again at the next start");
    }
    fs::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
        Log::Error("store: " + Quoted(file) + " is unusable (" + error + ") and could not be moved aside (" +
                   moveError + ")");
        return InMemory("store: " + Quoted(file) + " left untouched");
    }
    Log::Error("store: " + Quoted(file) + " is unusable (" + error + "); moved it to " + Quoted(aside) +
               " and started an empty store");
    Result<std::unique_ptr<SqliteStore>> retried = OpenFile(file);
    if (retried) {
        return std::move(*retried);
    }
    return InMemory("store: cannot create " + Quoted(file) + " (" + retried.failure().what + ")");
}

int SqliteStore::Store(const Write& write) {
    sqlite3_stmt* statement = statements_[write.isInt ? SetIntStmt : SetTextStmt];
    StatementReset reset{statement};
    BindText(statement, 1, write.key);
    if (write.isInt) {
        sqlite3_bind_int(statement, 2, write.number);
    } else {
        BindText(statement, 2, write.text);
    }
    return sqlite3_step(statement);
}

void SqliteStore::Set(Write write) {
    std::lock_guard lock(mutex_);
    // Behind kept writes a new one waits its turn, so the file sees them in order.
    if (!readOnly_ && kept_.empty() && Store(write) == SQLITE_DONE) {
        return;
    }
    std::erase_if(kept_, [&](const Write& w) { return w.isInt == write.isInt && w.key == write.key; });
    kept_.push_back(std::move(write));
    if (readOnly_) {
        return;
    }
    if (!busyReported_) {
        busyReported_ = true;
        Log::Warning("store: " + Quoted(path_) + " cannot take changes now (" + Cause(db_) +
                     "); they are kept in memory and saved once it can");
    }
    if (!retry_.joinable()) {
        retry_ = std::thread([this] { RetryLoop(); });
    }
}

bool SqliteStore::FlushLocked() {
    if (kept_.empty()) {
        return true;
    }
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    for (const Write& write : kept_) {
        if (Store(write) != SQLITE_DONE) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    Log::Info("store: " + Quoted(path_) + " takes changes again; the " + std::to_string(kept_.size()) +
              " kept in memory are saved");
    kept_.clear();
    busyReported_ = false;
    return true;
}

void SqliteStore::RetryLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kRetryPeriod, [this] { return stopping_; });
        if (!stopping_) {
            FlushLocked();
        }
    }
}

const SqliteStore::Write* SqliteStore::Kept(bool isInt, std::string_view key) const {
    for (const Write& write : kept_) {
        if (write.isInt == isInt && write.key == key) {
            return &write;
        }
    }
    return nullptr;
}

size_t SqliteStore::PendingWrites() const {
    std::lock_guard lock(mutex_);
    return kept_.size();
}

bool SqliteStore::HasRow(Statement lookup, std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (Kept(lookup == GetIntStmt, key) != nullptr) {
        return true;
    }
    sqlite3_stmt* statement = statements_[lookup];
    StatementReset reset{statement};
    BindText(statement, 1, key);
    return sqlite3_step(statement) == SQLITE_ROW;
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t fallback) const {
    std::lock_guard lock(mutex_);
    if (const Write* kept = Kept(true, key)) {
        return kept->number;
    }
    sqlite3_stmt* statement = statements_[GetIntStmt];
    StatementReset reset{statement};
    BindText(statement, 1, key);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        return sqlite3_column_int(statement, 0);
    }
    return fallback;
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    Set({true, std::string(key), value, {}});
}

std::string SqliteStore::GetText(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (const Write* kept = Kept(false, key)) {
        return kept->text;
    }
    sqlite3_stmt* statement = statements_[GetTextStmt];
    StatementReset reset{statement};
    BindText(statement, 1, key);
    if (sqlite3_step(statement) != SQLITE_ROW) {
        return {};
    }
    const unsigned char* text = sqlite3_column_text(statement, 0);
    int size = sqlite3_column_bytes(statement, 0);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                           : std::string();
}

void SqliteStore::SetText(std::string_view key, std::string_view value) {
    Set({false, std::string(key), 0, std::string(value)});
}

bool SqliteStore::HasInt(std::string_view key) const {
    return HasRow(GetIntStmt, key);
}

bool SqliteStore::HasText(std::string_view key) const {
    return HasRow(GetTextStmt, key);
}

}  // namespace pushfold
