#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "platform/Log.h"
#include "platform/MemoryStore.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;

// The auxiliary files SQLite keeps beside a WAL database.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm"};

constexpr const char* kStatementTexts[] = {
    "SELECT value FROM ints WHERE key = ?1",
    "INSERT OR REPLACE INTO ints(key, value) VALUES(?1, ?2)",
    "SELECT value FROM texts WHERE key = ?1",
    "INSERT OR REPLACE INTO texts(key, value) VALUES(?1, ?2)",
};

std::string Quoted(const fs::path& path) {
    // Built piecewise: GCC 12 at -O2 misreports the one-line concatenation (-Wrestrict).
    std::string out(1, '"');
    out += path.string();
    out += '"';
    return out;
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

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message != nullptr ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// quick_check walks every page and b-tree, which catches garbage and truncated
// files; the full integrity_check adds index-against-table comparisons, and
// these WITHOUT ROWID tables have no separate index to compare.
bool QuickCheck(sqlite3* db, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(5)", -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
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
        error = sqlite3_errmsg(db);
    } else if (!problems.empty()) {
        error = "integrity check failed: " + problems;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE && problems.empty();
}

// Result codes that say the file itself is not a usable store, as opposed to
// a passing condition (busy, locked, read-only, full, out of memory, I/O).
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    return fs::path(path.string() + suffix);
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
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        problem = db_ != nullptr && IsDamage(sqlite3_errcode(db_)) ? OpenProblem::Damaged : problem;
        return false;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Until the file has passed its check, closing must not checkpoint: that
    // would write into a damaged file, or delete its WAL, before we move it aside.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the app (or the CLI) may hold the write lock a moment.
    sqlite3_busy_timeout(db_, 2000);
    if (!QuickCheck(db_, error)) {
        problem = sqlite3_errcode(db_) == SQLITE_OK || IsDamage(sqlite3_errcode(db_)) ? OpenProblem::Damaged
                                                                                      : problem;
        return false;
    }
    if (!Exec(db_, "PRAGMA journal_mode=WAL", error) || !Exec(db_, "PRAGMA synchronous=NORMAL", error) ||
        !Exec(db_,
              "CREATE TABLE IF NOT EXISTS ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
              "WITHOUT ROWID;"
              "CREATE TABLE IF NOT EXISTS texts(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
              "WITHOUT ROWID;",
              error)) {
        problem = IsDamage(sqlite3_errcode(db_)) ? OpenProblem::Damaged : problem;
        return false;
    }
    for (int i = 0; i < StatementCount; ++i) {
        if (sqlite3_prepare_v3(db_, kStatementTexts[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK) {
            // A database of some other shape is no store of ours.
            error = sqlite3_errmsg(db_);
            problem = IsDamage(sqlite3_errcode(db_)) ? OpenProblem::Damaged : problem;
            return false;
        }
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    problem = OpenProblem::None;
    return true;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenFile(const fs::path& file, std::string& error,
                                                   OpenProblem* problem) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    OpenProblem found = OpenProblem::None;
    bool ok = store->Prepare(error, found);
    if (problem != nullptr) {
        *problem = found;
    }
    return ok ? std::move(store) : nullptr;
}

std::unique_ptr<KeyValueStore> SqliteStore::Open(const fs::path& directory) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec || !fs::is_directory(directory, ec)) {
        return InMemory("store: cannot create the data directory " + Quoted(directory) + " (" +
                        (ec ? ec.message() : std::string("not a directory")) + ")");
    }
    fs::path file = directory / kFileName;
    std::string error;
    OpenProblem problem = OpenProblem::None;
    if (auto store = OpenFile(file, error, &problem)) {
        return store;
    }
    if (!Exists(file) && !Exists(WithSuffix(file, "-wal"))) {
        // Nothing was there to be damaged: the folder itself refuses us.
        return InMemory("store: cannot create " + Quoted(file) + " (" + error + ")");
    }
    if (problem != OpenProblem::Damaged) {
        // Locked by another process, read-only, disk full: the file may be
        // sound, so it stays where it is for the next start.
        return InMemory("store: cannot use " + Quoted(file) + " (" + error + "); it is left as it is");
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
    std::string retryError;
    if (auto store = OpenFile(file, retryError)) {
        return store;
    }
    return InMemory("store: cannot create " + Quoted(file) + " (" + retryError + ")");
}

void SqliteStore::ReportWriteFailure(std::string_view key) const {
    Log::Error("store: could not save \"" + std::string(key) + "\" in " + Quoted(path_) + ": " +
               sqlite3_errmsg(db_));
}

bool SqliteStore::HasRow(Statement lookup, std::string_view key) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = statements_[lookup];
    StatementReset reset{statement};
    BindText(statement, 1, key);
    return sqlite3_step(statement) == SQLITE_ROW;
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t fallback) const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = statements_[GetIntStmt];
    StatementReset reset{statement};
    BindText(statement, 1, key);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        return sqlite3_column_int(statement, 0);
    }
    return fallback;
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = statements_[SetIntStmt];
    StatementReset reset{statement};
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, value);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        ReportWriteFailure(key);
    }
}

std::string SqliteStore::GetText(std::string_view key) const {
    std::lock_guard lock(mutex_);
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
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = statements_[SetTextStmt];
    StatementReset reset{statement};
    BindText(statement, 1, key);
    BindText(statement, 2, value);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        ReportWriteFailure(key);
    }
}

bool SqliteStore::HasInt(std::string_view key) const {
    return HasRow(GetIntStmt, key);
}

bool SqliteStore::HasText(std::string_view key) const {
    return HasRow(GetTextStmt, key);
}

}  // namespace pushfold
