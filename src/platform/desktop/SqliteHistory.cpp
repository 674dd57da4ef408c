#include "platform/SqliteHistory.h"

#include <sqlite3.h>

#include "platform/Log.h"
#include "platform/MemoryHistory.h"
#include "platform/SqliteStore.h"
#include "platform/UtcStamp.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;

// migrations[v] takes the table from version v to v + 1.
constexpr const char* kMigrations[SqliteHistory::kSchemaVersion] = {
    "CREATE TABLE history(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, drill TEXT NOT NULL, "
    "position TEXT NOT NULL, behind INTEGER NOT NULL, stack_tenths INTEGER NOT NULL, "
    "pot_tenths INTEGER NOT NULL, m_hundredths INTEGER NOT NULL, effective_m_hundredths INTEGER NOT NULL, "
    "hand TEXT NOT NULL, power INTEGER NOT NULL, answer TEXT NOT NULL, correct INTEGER NOT NULL);",
};

constexpr const char* kStatementTexts[] = {
    "INSERT INTO history(time, drill, position, behind, stack_tenths, pot_tenths, m_hundredths, "
    "effective_m_hundredths, hand, power, answer, correct) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
    "?11, ?12)",
    "SELECT time, drill, position, behind, stack_tenths, pot_tenths, m_hundredths, effective_m_hundredths, "
    "hand, power, answer, correct FROM history ORDER BY id",
    "DELETE FROM history",
};

bool Exec(sqlite3* db, const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message != nullptr ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool TableExists(sqlite3* db, const char* name) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1,
                           &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
    bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

// The stored version: 0 for a file with no history yet, -1 when the version
// is missing beside a table or does not read as one.
int StoredVersion(sqlite3* db) {
    bool hasTable = TableExists(db, "history");
    if (!TableExists(db, "history_schema")) {
        return hasTable ? -1 : 0;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT version FROM history_schema", -1, &statement, nullptr) != SQLITE_OK) {
        return -1;
    }
    int version = -1;
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        version = sqlite3_column_type(statement, 0) == SQLITE_INTEGER ? sqlite3_column_int(statement, 0) : -1;
    }
    sqlite3_finalize(statement);
    return rows == 1 && version >= 1 && hasTable ? version : -1;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.c_str(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

SqliteHistory::SqliteHistory(fs::path path) : path_(std::move(path)) {}

SqliteHistory::~SqliteHistory() {
    FinalizeStatements();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
    }
}

void SqliteHistory::FinalizeStatements() {
    for (auto*& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
}

Result<std::unique_ptr<SqliteHistory>> SqliteHistory::OpenFile(const fs::path& file) {
    std::unique_ptr<SqliteHistory> history(new SqliteHistory(file));
    std::string error;
    if (!history->Prepare(error)) {
        return Failure{Failure::Kind::Broken, error, {file.string()}};
    }
    return history;
}

std::unique_ptr<HistoryStore> SqliteHistory::Open(const fs::path& directory) {
    fs::path file = directory / SqliteStore::kFileName;
    Result<std::unique_ptr<SqliteHistory>> history = OpenFile(file);
    if (history) {
        return std::move(*history);
    }
    Log::Warning("history: cannot use \"" + file.string() + "\" (" + history.failure().what +
                 "); hands are kept in memory for this run only");
    return std::make_unique<MemoryHistory>();
}

bool SqliteHistory::Prepare(std::string& error) {
    // The store has made the file; a history never creates one of its own.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    if (!Exec(db_, "PRAGMA journal_mode=WAL", error) || !Exec(db_, "PRAGMA synchronous=NORMAL", error)) {
        return false;
    }
    if (!Migrate(error)) {
        return false;
    }
    if (!PrepareStatements(error)) {
        FinalizeStatements();
        // Columns of some other shape: set it aside and start again once.
        std::string why = error;
        if (!SetAside(why, error) || !Migrate(error) || !PrepareStatements(error)) {
            return false;
        }
    }
    return true;
}

bool SqliteHistory::Migrate(std::string& error) {
    if (!Exec(db_, "BEGIN IMMEDIATE", error)) {
        return false;
    }
    const int stored = StoredVersion(db_);
    int version = stored;
    bool ok = true;
    if (version > kSchemaVersion) {
        error = "the history is of a newer version (" + std::to_string(version) +
                ") than this build knows (" + std::to_string(kSchemaVersion) + ")";
        ok = false;
    } else {
        if (version < 0) {
            std::string why = "its version is missing or unreadable";
            ok = SetAside(why, error);
            version = 0;
        }
        for (; ok && version < kSchemaVersion; ++version) {
            ok = Exec(db_, kMigrations[version], error);
        }
        if (ok && stored != kSchemaVersion) {
            ok = Exec(
                db_,
                "DROP TABLE IF EXISTS history_schema; CREATE TABLE history_schema(version INTEGER NOT NULL);"
                "INSERT INTO history_schema(version) VALUES(" +
                    std::to_string(kSchemaVersion) + ")",
                error);
        }
    }
    std::string ignored;
    Exec(db_, ok ? "COMMIT" : "ROLLBACK", ignored);
    return ok;
}

bool SqliteHistory::SetAside(const std::string& why, std::string& error) {
    std::string aside = "history_aside_" + UtcStamp();
    for (int n = 2; TableExists(db_, aside.c_str()); ++n) {
        aside = "history_aside_" + UtcStamp() + "_" + std::to_string(n);
    }
    Log::Error("history: the history in \"" + path_.string() + "\" is unusable (" + why +
               "); moved it to table " + aside + " and started an empty history");
    std::string sql;
    if (TableExists(db_, "history")) {
        sql += "ALTER TABLE history RENAME TO " + aside + ";";
    }
    sql += "DROP TABLE IF EXISTS history_schema;";
    return Exec(db_, sql, error);
}

bool SqliteHistory::PrepareStatements(std::string& error) {
    for (int i = 0; i < StatementCount; ++i) {
        if (sqlite3_prepare_v3(db_, kStatementTexts[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void SqliteHistory::Append(const HistoryRow& row) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = statements_[InsertStmt];
    StatementReset reset{statement};
    sqlite3_bind_int64(statement, 1, row.time);
    BindText(statement, 2, row.drill);
    BindText(statement, 3, row.position);
    sqlite3_bind_int(statement, 4, row.behind);
    sqlite3_bind_int(statement, 5, row.stackTenths);
    sqlite3_bind_int(statement, 6, row.potTenths);
    sqlite3_bind_int(statement, 7, row.mHundredths);
    sqlite3_bind_int(statement, 8, row.effectiveMHundredths);
    BindText(statement, 9, row.hand);
    sqlite3_bind_int(statement, 10, row.power);
    BindText(statement, 11, row.answer);
    sqlite3_bind_int(statement, 12, row.correct ? 1 : 0);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error("history: could not save a hand in \"" + path_.string() + "\": " + sqlite3_errmsg(db_));
    }
}

std::vector<HistoryRow> SqliteHistory::All() const {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = statements_[SelectStmt];
    StatementReset reset{statement};
    std::vector<HistoryRow> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        HistoryRow row;
        row.time = sqlite3_column_int64(statement, 0);
        row.drill = ColumnText(statement, 1);
        row.position = ColumnText(statement, 2);
        row.behind = sqlite3_column_int(statement, 3);
        row.stackTenths = sqlite3_column_int(statement, 4);
        row.potTenths = sqlite3_column_int(statement, 5);
        row.mHundredths = sqlite3_column_int(statement, 6);
        row.effectiveMHundredths = sqlite3_column_int(statement, 7);
        row.hand = ColumnText(statement, 8);
        row.power = sqlite3_column_int(statement, 9);
        row.answer = ColumnText(statement, 10);
        row.correct = sqlite3_column_int(statement, 11) != 0;
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        Log::Error("history: could not read \"" + path_.string() + "\": " + sqlite3_errmsg(db_));
    }
    return rows;
}

void SqliteHistory::Clear() {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = statements_[ClearStmt];
    StatementReset reset{statement};
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error("history: could not clear \"" + path_.string() + "\": " + sqlite3_errmsg(db_));
    }
}

}  // namespace pushfold
