#include "platform/SqliteHistory.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <system_error>
#include <tuple>

#include "platform/Log.h"
#include "platform/MemoryHistory.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"
#include "platform/UtcStamp.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;
using namespace sqlite_file;

constexpr auto kRetryPeriod = std::chrono::milliseconds(50);
constexpr int kCloseBusyMs = 1000;

// kMigrations[v] takes the file from version v to v + 1, in the transaction
// that writes the new version. A later column is one more entry here.
constexpr const char* kMigrations[SqliteHistory::kSchemaVersion] = {
    "CREATE TABLE history(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, drill TEXT NOT NULL, "
    "position TEXT NOT NULL, behind INTEGER NOT NULL, stack_tenths INTEGER NOT NULL, "
    "pot_tenths INTEGER NOT NULL, m_hundredths INTEGER NOT NULL, effective_m_hundredths INTEGER NOT NULL, "
    "hand TEXT NOT NULL, power INTEGER NOT NULL, answer TEXT NOT NULL, correct INTEGER NOT NULL);",
    // What the statistics and the mistakes drill read, kept as hands are
    // written; rows = -1 has them counted when the file is next opened.
    "CREATE INDEX history_time ON history(time);"
    "CREATE TABLE history_tally(kind INTEGER NOT NULL, key NOT NULL, asked INTEGER NOT NULL, "
    "correct INTEGER NOT NULL, PRIMARY KEY(kind, key)) WITHOUT ROWID;"
    "CREATE TABLE history_spot(position TEXT NOT NULL, stack_tenths INTEGER NOT NULL, hand TEXT NOT NULL, "
    "behind INTEGER NOT NULL, pot_tenths INTEGER NOT NULL, right_in_a_row INTEGER NOT NULL, "
    "last_asked INTEGER NOT NULL, listed INTEGER NOT NULL, PRIMARY KEY(position, stack_tenths, hand)) "
    "WITHOUT ROWID;"
    "CREATE TABLE history_meta(rows INTEGER NOT NULL, last_id INTEGER NOT NULL, answered INTEGER NOT NULL, "
    "correct INTEGER NOT NULL, last_valid_id INTEGER NOT NULL);"
    "INSERT INTO history_meta VALUES(-1, -1, 0, 0, 0);",
    // Whether the chart was open for the hand before its answer: practice.
    "ALTER TABLE history ADD COLUMN saw_chart INTEGER NOT NULL DEFAULT 0;",
    // Which reference judged each hand; every hand before it, the power number.
    "ALTER TABLE history ADD COLUMN reference TEXT NOT NULL DEFAULT 'power';",
    // A missed spot is one per reference that judged it: the list is made
    // again from the rows when the file is next opened.
    "DROP TABLE history_spot;"
    "CREATE TABLE history_spot(position TEXT NOT NULL, stack_tenths INTEGER NOT NULL, hand TEXT NOT NULL, "
    "reference TEXT NOT NULL, behind INTEGER NOT NULL, pot_tenths INTEGER NOT NULL, "
    "right_in_a_row INTEGER NOT NULL, last_asked INTEGER NOT NULL, listed INTEGER NOT NULL, "
    "PRIMARY KEY(position, stack_tenths, hand, reference)) WITHOUT ROWID;"
    "UPDATE history_meta SET rows = -1;",
};

// The columns of a hand from version 1 on, and from version 4 on (version 3
// added saw_chart, version 4 reference).
constexpr const char* kFirstColumns =
    "time, drill, position, behind, stack_tenths, pot_tenths, m_hundredths, effective_m_hundredths, hand, "
    "power, answer, correct";
constexpr const char* kColumns =
    "time, drill, position, behind, stack_tenths, pot_tenths, m_hundredths, effective_m_hundredths, hand, "
    "power, answer, correct, saw_chart, reference";

// The statements of each version; those of the tallies need version 2.
constexpr int kFirstTallyStatement = 2;
// The version whose hands carry the seen-the-chart mark.
constexpr int kMarkedVersion = 3;
// The version whose hands say which reference judged them.
constexpr int kReferenceVersion = 4;
const std::string kStatementTexts[] = {
    std::string("INSERT INTO history(") + kColumns +
        ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
    std::string("SELECT id, ") + kColumns + " FROM history ORDER BY id",
    "INSERT INTO history_tally(kind, key, asked, correct) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(kind, key) "
    "DO UPDATE SET asked = asked + excluded.asked, correct = correct + excluded.correct",
    "SELECT behind, pot_tenths, right_in_a_row, last_asked, listed FROM history_spot "
    "WHERE position = ?1 AND stack_tenths = ?2 AND hand = ?3 AND reference = ?4",
    "INSERT OR REPLACE INTO history_spot(position, stack_tenths, hand, behind, pot_tenths, right_in_a_row, "
    "last_asked, listed, reference) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
    "DELETE FROM history_spot WHERE position = ?1 AND stack_tenths = ?2 AND hand = ?3 AND reference = ?4",
    "UPDATE history_meta SET rows = ?1, last_id = ?2, answered = ?3, correct = ?4, last_valid_id = ?5",
    std::string("SELECT id, ") + kColumns + " FROM history WHERE time >= ?1 AND time <= ?2 ORDER BY id",
    std::string("SELECT id, ") + kColumns + " FROM history WHERE id = ?1",
};

// What history_tally counts by.
enum TallyKind : int { kAll = 0, kPosition, kStack, kEffectiveM, kHand, kBlock, kHour };
constexpr int64_t kHourSeconds = 3600;

int64_t HourOf(int64_t time) {
    return time >= 0 ? time / kHourSeconds : -((-time + kHourSeconds - 1) / kHourSeconds);
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.c_str(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

bool TableExists(sqlite3* db, const char* schema, const char* name) {
    sqlite3_stmt* statement = nullptr;
    const std::string sql = std::string("SELECT 1 FROM ") + schema + ".sqlite_master WHERE type = 'table' AND name = ?1";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
    bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

// The stored version: 0 for a file with no history yet, -1 when the version
// is missing beside a table or does not read as one.
int StoredVersion(sqlite3* db, const char* schema = "main") {
    bool hasTable = TableExists(db, schema, "history");
    if (!TableExists(db, schema, "history_schema")) {
        return hasTable ? -1 : 0;
    }
    sqlite3_stmt* statement = nullptr;
    const std::string sql = std::string("SELECT version FROM ") + schema + ".history_schema";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return -1;
    }
    int64_t version = -1;
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        version = sqlite3_column_type(statement, 0) == SQLITE_INTEGER ? sqlite3_column_int64(statement, 0) : -1;
    }
    sqlite3_finalize(statement);
    if (rows != 1 || version < 1 || !hasTable) {
        return -1;
    }
    return version > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(version);
}

// Runs the migrations from `from` up, and stores the version reached.
Result<void> RunMigrations(sqlite3* db, int from) {
    for (int version = from; version < SqliteHistory::kSchemaVersion; ++version) {
        if (Result<void> step = Exec(db, kMigrations[version]); !step) {
            return step;
        }
    }
    if (from == SqliteHistory::kSchemaVersion) {
        return {};
    }
    const std::string sql =
        "DROP TABLE IF EXISTS history_schema; CREATE TABLE history_schema(version INTEGER NOT NULL);"
        "INSERT INTO history_schema(version) VALUES(" +
        std::to_string(SqliteHistory::kSchemaVersion) + ")";
    return Exec(db, sql.c_str());
}

// The row at the statement's current step, from column `first` (the time)
// on; what keeps it out of the history, or empty. Every column must hold its
// own type: a NULL, a blob or a number where a word belongs reads as no row.
std::string ReadRow(sqlite3_stmt* statement, int first, HistoryRow& row) {
    std::string problem;
    auto whole = [&](int column, const char* what, int64_t& out) {
        if (!problem.empty()) {
            return;
        }
        if (sqlite3_column_type(statement, first + column) != SQLITE_INTEGER) {
            problem = std::string(what) + " is not a whole number";
            return;
        }
        out = sqlite3_column_int64(statement, first + column);
    };
    auto whole32 = [&](int column, const char* what, int32_t& out) {
        int64_t value = 0;
        whole(column, what, value);
        if (problem.empty() && (value < std::numeric_limits<int32_t>::min() ||
                                value > std::numeric_limits<int32_t>::max())) {
            problem = std::string(what) + " " + std::to_string(value);
        }
        out = static_cast<int32_t>(value);
    };
    auto text = [&](int column, const char* what, std::string& out) {
        if (!problem.empty()) {
            return;
        }
        if (sqlite3_column_type(statement, first + column) != SQLITE_TEXT) {
            problem = std::string(what) + " is not a text";
            return;
        }
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, first + column));
        out.assign(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, first + column)));
    };
    whole(0, "time", row.time);
    text(1, "drill", row.drill);
    text(2, "position", row.position);
    whole32(3, "players behind", row.behind);
    whole32(4, "stack", row.stackTenths);
    whole32(5, "pot", row.potTenths);
    whole32(6, "M point", row.mHundredths);
    whole32(7, "effective M", row.effectiveMHundredths);
    text(8, "hand", row.hand);
    whole32(9, "power", row.power);
    text(10, "answer", row.answer);
    int64_t correct = 0;
    whole(11, "right or wrong", correct);
    if (problem.empty() && correct != 0 && correct != 1) {
        problem = "right or wrong " + std::to_string(correct);
    }
    row.correct = correct == 1;
    int64_t sawChart = 0;
    whole(12, "seen the chart", sawChart);
    if (problem.empty() && sawChart != 0 && sawChart != 1) {
        problem = "seen the chart " + std::to_string(sawChart);
    }
    row.sawChart = sawChart == 1;
    text(13, "reference", row.reference);
    return problem.empty() ? HistoryRowProblem(row) : problem;
}

void BindRow(sqlite3_stmt* statement, const HistoryRow& row) {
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
    sqlite3_bind_int(statement, 13, row.sawChart ? 1 : 0);
    BindText(statement, 14, row.reference);
}

std::string RowName(int64_t id) {
    return "hand " + std::to_string(id);
}

// Makes an empty history of the current version at `temp`; the caller
// closes the connection.
Result<sqlite3*> CreateEmpty(const fs::path& temp) {
    RemoveWithSideFiles(temp);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        Failure failure = FailureOf(db, Failure::Kind::Unavailable, {temp.string()});
        sqlite3_close_v2(db);
        return failure;
    }
    sqlite3_extended_result_codes(db, 1);
    // No rows yet, and the counts cover them all.
    Result<void> made = Exec(db, "PRAGMA journal_mode=WAL");
    made = made ? Exec(db, "BEGIN") : made;
    made = made ? RunMigrations(db, 0) : made;
    made = made ? Exec(db, "UPDATE history_meta SET rows = 0, last_id = 0") : made;
    made = made ? Exec(db, "COMMIT") : made;
    if (!made) {
        sqlite3_close_v2(db);
        RemoveWithSideFiles(temp);
        return made.failure();
    }
    return db;
}

// Copies the rows of `from` that still read into `to`, ids kept: from the
// front up to the first damaged page, then from the back down to it. Rows of
// a file from before the seen-the-chart mark come over unmarked.
int64_t CopyRows(sqlite3* from, sqlite3* to) {
    // The later columns the damaged file has; the fresh one gives the others their defaults.
    auto has = [from](const char* column) {
        sqlite3_stmt* probe = nullptr;
        const std::string sql = std::string("SELECT ") + column + " FROM history LIMIT 0";
        const bool found = sqlite3_prepare_v2(from, sql.c_str(), -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        return found;
    };
    std::string columns = kFirstColumns;
    int columnCount = 13;  // with the id
    for (const char* later : {"saw_chart", "reference"}) {
        if (has(later)) {
            columns += std::string(", ") + later;
            ++columnCount;
        }
    }
    sqlite3_stmt* insert = nullptr;
    std::string insertSql = std::string("INSERT OR IGNORE INTO history(id, ") + columns + ") VALUES(?1";
    for (int column = 2; column <= columnCount; ++column) {
        insertSql += ", ?" + std::to_string(column);
    }
    insertSql += ")";
    if (sqlite3_prepare_v2(to, insertSql.c_str(), -1, &insert, nullptr) != SQLITE_OK) {
        sqlite3_finalize(insert);
        return 0;
    }
    int64_t copied = 0;
    int64_t lastFront = std::numeric_limits<int64_t>::min();
    sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr);
    for (const char* order : {"ASC", "DESC"}) {
        const bool back = std::string_view(order) == "DESC";
        const std::string sql = std::string("SELECT id, ") + columns + " FROM history" +
                                (back ? " WHERE id > ?1" : "") + " ORDER BY id " + order;
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(from, sql.c_str(), -1, &select, nullptr) != SQLITE_OK) {
            sqlite3_finalize(select);
            break;
        }
        if (back) {
            sqlite3_bind_int64(select, 1, lastFront);
        }
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            if (!back) {
                lastFront = sqlite3_column_int64(select, 0);
            }
            for (int column = 0; column < columnCount; ++column) {
                sqlite3_bind_value(insert, column + 1, sqlite3_column_value(select, column));
            }
            copied += sqlite3_step(insert) == SQLITE_DONE && sqlite3_changes(to) > 0 ? 1 : 0;
            sqlite3_reset(insert);
        }
        sqlite3_finalize(select);
        if (rc == SQLITE_DONE) {
            break;
        }
    }
    sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    return copied;
}

// Carries the hands an older build kept in the settings' file into `db`;
// returns how many.
Result<int64_t> ImportFromSettings(sqlite3* db, const fs::path& settings) {
    if (!Exists(settings)) {
        return int64_t{0};
    }
    sqlite3* old = nullptr;
    Result<int64_t> imported = int64_t{0};
    if (sqlite_file::Open(settings, true, &old) == SQLITE_OK) {
        sqlite3_db_config(old, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(old, kOpenBusyMs);
        if (StoredVersion(old) == 1) {
            imported = CopyRows(old, db);
        } else if (TableExists(old, "main", "history")) {
            imported = Failure{Failure::Kind::Broken, "its version is missing or unreadable", {settings.string()}};
        }
    }
    sqlite3_close_v2(old);
    return imported;
}

// The hands are in their own file now: the settings' file drops its copy,
// so that damage to those pages never costs the settings.
void DropFromSettings(const fs::path& settings) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(settings.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kOpenBusyMs);
        if (!Exec(db, "BEGIN IMMEDIATE; DROP TABLE IF EXISTS history; DROP TABLE IF EXISTS history_schema; COMMIT") &&
            sqlite3_get_autocommit(db) == 0) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_close_v2(db);
}

// What making the history file carried over from the settings' file: the
// hands moved, or why they could not be.
struct Carried {
    fs::path settings;
    Result<int64_t> hands = int64_t{0};
};

// Makes the history file when there is none: whole under a temporary name,
// then put in place without replacing what another start may have made.
Result<Carried> CreateFile(const fs::path& file) {
    const fs::path temp = TempName(file);
    Result<sqlite3*> db = CreateEmpty(temp);
    if (!db) {
        return db.failure();
    }
    Carried carried{file.parent_path() / SqliteStore::kFileName};
    carried.hands = ImportFromSettings(*db, carried.settings);
    sqlite3_close_v2(*db);
    Result<void> placed = PlaceNoReplace(temp, file);
    RemoveWithSideFiles(temp);
    if (!placed) {
        return placed.failure();
    }
    if (carried.hands && *carried.hands > 0) {
        DropFromSettings(carried.settings);
    }
    return carried;
}

// The one line for what the new file carried over, when there was any.
void LogCarried(const Result<Carried>& made, const fs::path& file) {
    if (!made) {
        return;
    }
    const Carried& carried = *made;
    if (!carried.hands) {
        Log::Warning("history: the hands kept in " + Quoted(carried.settings) + " could not be carried over (" +
                     carried.hands.failure().what + ")");
    } else if (const int64_t hands = *carried.hands; hands > 0) {
        Log::Info("history: moved " + std::to_string(hands) + " hands from " + Quoted(carried.settings) + " to " +
                  Quoted(file));
    }
}

// What replacing a damaged file did: where the old one went, how many of its
// hands the fresh one holds, and whether the fresh one took its place.
struct Replaced {
    fs::path aside;
    int64_t salvaged = 0;
    Result<void> placed;
};

// Moves an unusable file aside and puts a fresh one with the rows that still
// read in its place. Fails with the file left as it is.
Result<Replaced> ReplaceDamaged(const fs::path& file) {
    const fs::path temp = TempName(file);
    Result<sqlite3*> fresh = CreateEmpty(temp);
    if (!fresh) {
        return fresh.failure();
    }
    Replaced replaced;
    sqlite3* damaged = nullptr;
    if (sqlite_file::Open(file, true, &damaged) == SQLITE_OK) {
        // Reading must leave the damaged file as it is; a schema naming
        // pages past the end must not keep the rows before them unread.
        sqlite3_db_config(damaged, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(damaged, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        replaced.salvaged = CopyRows(damaged, *fresh);
    }
    sqlite3_close_v2(damaged);
    sqlite3_close_v2(*fresh);
    Result<fs::path> aside = MoveAside(file);
    if (!aside) {
        RemoveWithSideFiles(temp);
        return aside.failure();
    }
    replaced.aside = *aside;
    replaced.placed = PlaceNoReplace(temp, file);
    RemoveWithSideFiles(temp);
    return replaced;
}

// A file of a newer version is left for the build that wrote it.
Failure NewerVersion(int stored) {
    return Failure{Failure::Kind::Unavailable,
                   "the history is of a newer version (" + std::to_string(stored) + ") than this build knows (" +
                       std::to_string(SqliteHistory::kSchemaVersion) + ")",
                   {}};
}

std::unique_ptr<HistoryStore> InMemory(const std::string& why) {
    Log::Warning(why + "; hands are kept in memory for this run only");
    return std::make_unique<MemoryHistory>();
}

}  // namespace

SqliteHistory::SqliteHistory(fs::path path) : path_(std::move(path)) {}

SqliteHistory::~SqliteHistory() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (retry_.joinable()) {
        retry_.join();
    }
    std::lock_guard lock(mutex_);
    if (Writable() && !kept_.empty()) {
        // The last chance for what is kept in memory: worth a longer wait.
        sqlite3_busy_timeout(db_, kCloseBusyMs);
        const size_t count = kept_.size();
        if (Result<Flushed> saved = FlushLocked(); !saved) {
            Log::Error("history: " + std::to_string(count) + " spots could not be saved in " + Quoted(path_) +
                       " (" + saved.failure().what + ")");
        } else {
            LogSaved(*saved);
        }
    }
    Disconnect();
}

void SqliteHistory::Disconnect() {
    for (auto*& statement : statements_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

Result<void> SqliteHistory::Connect(bool readOnly) {
    Disconnect();
    // Busy whatever the step: another process holds the file for now.
    auto fail = [this](Failure failure, Failure::Kind otherwise) {
        const int code = db_ != nullptr ? sqlite3_errcode(db_) : SQLITE_NOMEM;
        failure.kind = IsBusy(code) ? Failure::Kind::Busy : otherwise;
        failure.tried.insert(failure.tried.begin(), path_.string());
        Disconnect();
        return failure;
    };
    if (sqlite_file::Open(path_, readOnly, &db_) != SQLITE_OK) {
        return fail(FailureOf(db_, {}), Failure::Kind::Unavailable);
    }
    sqlite3_extended_result_codes(db_, 1);
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    // Until the file has passed its check, closing must not checkpoint.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kOpenBusyMs);
    if (Result<void> checked = IntegrityCheck(db_); !checked) {
        const int code = sqlite3_errcode(db_);
        return fail(checked.failure(),
                    code == SQLITE_OK || IsDamage(code) ? Failure::Kind::Broken : Failure::Kind::Unavailable);
    }
    if (Result<void> whole = WholePages(db_, path_); !whole) {
        Disconnect();
        return whole;
    }
    if (!readOnly_) {
        Result<void> set = Exec(db_, "PRAGMA journal_mode=WAL");
        set = set ? Exec(db_, "PRAGMA synchronous=NORMAL") : set;
        if (!set) {
            return fail(set.failure(), IsDamage(sqlite3_errcode(db_)) ? Failure::Kind::Broken
                                                                       : Failure::Kind::Unavailable);
        }
    }
    if (Result<void> migrated = Migrate(); !migrated) {
        Disconnect();
        Failure failure = migrated.failure();
        failure.tried.insert(failure.tried.begin(), path_.string());
        return failure;
    }
    if (Result<void> prepared = PrepareStatements(); !prepared) {
        // Columns of some other shape.
        return fail(prepared.failure(), Failure::Kind::Broken);
    }
    tallied_ = LoadMeta();
    if (!tallied_ && !readOnly_ && statements_[TallyStmt] != nullptr) {
        // A failure leaves it to a later start; until then the readers count the rows.
        if (Result<int64_t> counted = Recount(); counted && *counted > 0) {
            Log::Info("history: counted the " + std::to_string(*counted) + " hands of " + Quoted(path_));
        }
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db_, kCallBusyMs);
    identity_ = IdentityOf(path_);
    walIdentity_ = IdentityOf(WithSuffix(path_, "-wal"));
    return {};
}

Result<void> SqliteHistory::Migrate() {
    constexpr const char* kNoVersion = "its version is missing or unreadable";
    if (readOnly_) {
        // Read as it is: any version this build knows has the rows' columns.
        const int stored = StoredVersion(db_);
        if (stored < 1) {
            return Failure{Failure::Kind::Unavailable, kNoVersion, {}};
        }
        if (stored > kSchemaVersion) {
            return NewerVersion(stored);
        }
        return {};
    }
    if (Result<void> begun = Exec(db_, "BEGIN IMMEDIATE"); !begun) {
        Failure failure = begun.failure();
        failure.kind = failure.kind == Failure::Kind::Busy ? failure.kind : Failure::Kind::Unavailable;
        return failure;
    }
    const int stored = StoredVersion(db_);
    Result<void> migrated;
    if (stored > kSchemaVersion) {
        migrated = NewerVersion(stored);
    } else if (stored < 0) {
        migrated = Failure{Failure::Kind::Broken, kNoVersion, {}};
    } else {
        migrated = RunMigrations(db_, stored);
    }
    // The transaction ends either way; its own failure changes nothing more.
    (void)Exec(db_, migrated ? "COMMIT" : "ROLLBACK");
    return migrated;
}

Result<void> SqliteHistory::PrepareStatements() {
    const int stored = StoredVersion(db_);
    const bool tallies = stored == kSchemaVersion;
    // A file read as it is, from before the seen-the-chart mark: its hands
    // read unmarked, and nothing is written to it.
    const bool unmarked = stored < kMarkedVersion;
    for (int i = 0; i < StatementCount; ++i) {
        if (!tallies && i >= kFirstTallyStatement && i != TimeRangeStmt && i != RowByIdStmt) {
            continue;
        }
        std::string text = kStatementTexts[i];
        if (unmarked && text.find("saw_chart") != std::string::npos) {
            if (i == InsertStmt) {
                continue;
            }
            text.replace(text.find("saw_chart"), std::string_view("saw_chart").size(), "0");
        }
        // Its hands were all judged by the power number.
        if (stored < kReferenceVersion && text.find(", reference") != std::string::npos) {
            if (i == InsertStmt) {
                continue;
            }
            text.replace(text.find(", reference"), std::string_view(", reference").size(), ", 'power'");
        }
        if (sqlite3_prepare_v3(db_, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK) {
            return FailureOf(db_, {text});
        }
    }
    return {};
}

bool SqliteHistory::LoadMeta() {
    if (statements_[MetaStmt] == nullptr) {
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    bool read = false;
    if (sqlite3_prepare_v2(db_, "SELECT rows, last_id, answered, correct, last_valid_id FROM history_meta", -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        meta_ = {sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1),
                 sqlite3_column_int64(statement, 2), sqlite3_column_int64(statement, 3),
                 sqlite3_column_int64(statement, 4)};
        read = true;
    }
    sqlite3_finalize(statement);
    if (!read) {
        return false;
    }
    // The tallies cover the rows when the rows are those they counted.
    int64_t rows = -1;
    int64_t lastId = -1;
    if (sqlite3_prepare_v2(db_, "SELECT count(*), coalesce(max(id), 0) FROM history", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        rows = sqlite3_column_int64(statement, 0);
        lastId = sqlite3_column_int64(statement, 1);
    }
    sqlite3_finalize(statement);
    return rows == meta_.rows && lastId == meta_.lastId;
}

Result<int64_t> SqliteHistory::Recount() {
    if (Result<void> begun = Exec(db_, "BEGIN IMMEDIATE"); !begun) {
        return begun.failure();
    }
    std::map<std::pair<int, std::string>, HistoryTally> words;
    std::map<std::pair<int, int64_t>, HistoryTally> numbers;
    std::map<std::tuple<std::string, int32_t, std::string, std::string>, MistakeSpot> spots;
    Meta meta;
    SkippedRows skipped;
    sqlite3_stmt* select = statements_[SelectStmt];
    int rc;
    {
        StatementReset reset{select};
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const int64_t id = sqlite3_column_int64(select, 0);
            ++meta.rows;
            meta.lastId = id;
            HistoryRow row;
            if (std::string problem = ReadRow(select, 1, row); !problem.empty()) {
                skipped.Skip(RowName(id), problem);
                continue;
            }
            const int64_t index = meta.answered++;
            meta.correct += row.correct ? 1 : 0;
            meta.lastValidId = id;
            numbers[{kAll, 0}].Add(row.correct);
            words[{kPosition, row.position}].Add(row.correct);
            numbers[{kStack, row.stackTenths}].Add(row.correct);
            numbers[{kEffectiveM, row.effectiveMHundredths}].Add(row.correct);
            words[{kHand, row.hand}].Add(row.correct);
            numbers[{kBlock, index / HistorySummary::kBlockSize}].Add(row.correct);
            numbers[{kHour, HourOf(row.time)}].Add(row.correct);
            auto key = std::make_tuple(row.position, row.stackTenths, row.hand, row.reference);
            auto found = spots.find(key);
            std::optional<MistakeSpot> before;
            if (found != spots.end()) {
                before = found->second;
            }
            std::optional<MistakeSpot> after = MistakeSpots::Step(before, row, index);
            if (after) {
                spots.insert_or_assign(std::move(key), std::move(*after));
            } else if (found != spots.end()) {
                spots.erase(found);
            }
        }
    }
    Result<void> written = rc == SQLITE_DONE ? Exec(db_, "DELETE FROM history_tally; DELETE FROM history_spot")
                                             : Result<void>(FailureOf(db_, {sqlite3_sql(select)}));
    // The first statement that fails stops the rest.
    auto step = [&](sqlite3_stmt* statement) {
        if (written && sqlite3_step(statement) != SQLITE_DONE) {
            written = FailureOf(db_, {sqlite3_sql(statement)});
        }
    };
    sqlite3_stmt* tally = statements_[TallyStmt];
    auto put = [&](int kind, const auto& key, const HistoryTally& counts) {
        StatementReset reset{tally};
        sqlite3_bind_int(tally, 1, kind);
        if constexpr (std::is_same_v<std::decay_t<decltype(key)>, std::string>) {
            BindText(tally, 2, key);
        } else {
            sqlite3_bind_int64(tally, 2, key);
        }
        sqlite3_bind_int64(tally, 3, counts.asked);
        sqlite3_bind_int64(tally, 4, counts.correct);
        step(tally);
    };
    for (const auto& [key, counts] : words) {
        put(key.first, key.second, counts);
    }
    for (const auto& [key, counts] : numbers) {
        put(key.first, key.second, counts);
    }
    sqlite3_stmt* spotPut = statements_[SpotPutStmt];
    for (const auto& [key, spot] : spots) {
        StatementReset reset{spotPut};
        BindText(spotPut, 1, spot.position);
        sqlite3_bind_int(spotPut, 2, spot.stackTenths);
        BindText(spotPut, 3, spot.hand);
        sqlite3_bind_int(spotPut, 4, spot.behind);
        sqlite3_bind_int(spotPut, 5, spot.potTenths);
        sqlite3_bind_int(spotPut, 6, spot.rightInARow);
        sqlite3_bind_int64(spotPut, 7, spot.lastAsked);
        sqlite3_bind_int64(spotPut, 8, spot.listed);
        BindText(spotPut, 9, spot.reference);
        step(spotPut);
    }
    sqlite3_stmt* metaPut = statements_[MetaStmt];
    {
        StatementReset reset{metaPut};
        sqlite3_bind_int64(metaPut, 1, meta.rows);
        sqlite3_bind_int64(metaPut, 2, meta.lastId);
        sqlite3_bind_int64(metaPut, 3, meta.answered);
        sqlite3_bind_int64(metaPut, 4, meta.correct);
        sqlite3_bind_int64(metaPut, 5, meta.lastValidId);
        step(metaPut);
    }
    skipped.Finish();
    written = written ? Exec(db_, "COMMIT") : written;
    if (!written) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return written.failure();
    }
    meta_ = meta;
    tallied_ = true;
    return meta.rows;
}

std::unique_ptr<HistoryStore> SqliteHistory::Open(const fs::path& directory, bool folderReported) {
    const fs::path file = directory / kFileName;
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) {
        if (folderReported) {
            return std::make_unique<MemoryHistory>();
        }
        return InMemory("history: no data folder " + Quoted(directory));
    }
    if (int strays = RemoveStrays(file); strays > 0) {
        Log::Info("history: removed " + std::to_string(strays) + " files an unfinished start left in " +
                  Quoted(directory));
    }
    std::unique_ptr<SqliteHistory> history(new SqliteHistory(file));
    if (std::optional<std::string> refused = FolderRefusesWrites(directory)) {
        // Nothing can be made or moved here; what is there is read as it is.
        history->detached_ = true;
        const bool read = Exists(file) && history->Connect(true);
        if (!folderReported) {
            Log::Warning("history: " + Quoted(directory) + " takes no changes (" + *refused + "); " +
                         (read ? "the hands in it are read, and " : "") +
                         "this run's hands are kept in memory only");
        }
        return history;
    }
    Result<void> connected;
    if (!Exists(file) && !Exists(WithSuffix(file, "-wal"))) {
        Result<Carried> made = CreateFile(file);
        LogCarried(made, file);
        if (!made) {
            // The folder takes files, so the disk refused this one (full): the
            // worker makes it once there is room.
            connected = Failure{Failure::Kind::Busy, made.failure().what, made.failure().tried};
        }
    }
    connected = connected ? history->Connect(false) : connected;
    if (!connected && connected.failure().kind == Failure::Kind::Broken &&
        (fs::symlink_status(file, ec).type() == fs::file_type::regular || !Exists(file))) {
        const std::string why = connected.failure().what;
        Result<Replaced> replaced = ReplaceDamaged(file);
        if (!replaced) {
            history->detached_ = true;
            Log::Error("history: " + Quoted(file) + " is unusable (" + why + ") and could not be replaced (" +
                       replaced.failure().what +
                       "); it is left as it is, and this run's hands are kept in memory only");
            return history;
        }
        if (!replaced->placed) {
            history->detached_ = true;
            Log::Error("history: " + Quoted(file) + " is unusable (" + why + "); moved it to " +
                       Quoted(replaced->aside) + ", and cannot start a new one (" +
                       replaced->placed.failure().what + "); this run's hands are kept in memory only");
            return history;
        }
        Log::Error("history: " + Quoted(file) + " is unusable (" + why + "); moved it to " +
                   Quoted(replaced->aside) +
                   (replaced->salvaged == 0 ? std::string(" and started an empty history")
                                            : " and started a history with the " +
                                                  std::to_string(replaced->salvaged) + " hands that still read"));
        connected = history->Connect(false);
    }
    if (connected) {
        if (history->readOnly_) {
            Log::Warning("history: " + Quoted(file) +
                         " is read-only; its hands are read, and this run's hands are kept in memory only");
        }
    } else if (connected.failure().kind == Failure::Kind::Busy) {
        // Connected by the worker once the other process lets go.
        std::lock_guard lock(history->mutex_);
        history->waiting_ = true;
        history->StartRetry(connected.failure().what);
    } else {
        history->detached_ = true;
        Log::Warning("history: cannot use " + Quoted(file) + " (" + connected.failure().what +
                     "); it is left as it is, and this run's hands are kept in memory only");
    }
    return history;
}

Result<std::unique_ptr<SqliteHistory>> SqliteHistory::OpenForReading(const fs::path& file) {
    std::unique_ptr<SqliteHistory> history(new SqliteHistory(file));
    history->detached_ = true;
    auto failed = [&file](Failure failure) {
        failure.tried.insert(failure.tried.begin(), file.string());
        return failure;
    };
    if (sqlite_file::Open(file, true, &history->db_) != SQLITE_OK) {
        return failed(FailureOf(history->db_, Failure::Kind::Unavailable, {}));
    }
    sqlite3_extended_result_codes(history->db_, 1);
    history->readOnly_ = true;
    sqlite3_busy_timeout(history->db_, kOpenBusyMs);
    if (Result<void> migrated = history->Migrate(); !migrated) {
        return failed(migrated.failure());
    }
    if (Result<void> prepared = history->PrepareStatements(); !prepared) {
        return failed(prepared.failure());
    }
    return Result<std::unique_ptr<SqliteHistory>>(std::move(history));
}

bool SqliteHistory::StillOurs() {
    if (detached_) {
        return false;
    }
    if (IdentityOf(path_) == identity_) {
        return true;
    }
    detached_ = true;
    const bool replaced = LetGoOfReplacedFile(db_, path_, walIdentity_);
    Log::Warning("history: " + Quoted(path_) + (replaced ? " was replaced" : " was removed") +
                 " while the app ran; this run's hands are kept in memory only");
    return false;
}

Result<void> SqliteHistory::WriteRows(std::span<const HistoryRow> rows) {
    // What the first failing step tried, read before its reset.
    Result<void> written;
    auto step = [&](sqlite3_stmt* statement, int want = SQLITE_DONE) {
        const int rc = sqlite3_step(statement);
        if (rc != want && rc != SQLITE_DONE) {
            written = FailureOf(db_, {sqlite3_sql(statement)});
        }
        return rc;
    };
    sqlite3_stmt* insert = statements_[InsertStmt];
    sqlite3_stmt* tally = statements_[TallyStmt];
    const bool tallies = tallied_ && tally != nullptr;
    auto count = [&](int kind, const auto& key, bool correct) {
        StatementReset reset{tally};
        sqlite3_bind_int(tally, 1, kind);
        if constexpr (std::is_same_v<std::decay_t<decltype(key)>, std::string>) {
            BindText(tally, 2, key);
        } else {
            sqlite3_bind_int64(tally, 2, key);
        }
        sqlite3_bind_int(tally, 3, 1);
        sqlite3_bind_int(tally, 4, correct ? 1 : 0);
        return step(tally) == SQLITE_DONE;
    };
    for (const HistoryRow& row : rows) {
        {
            StatementReset reset{insert};
            BindRow(insert, row);
            if (step(insert) != SQLITE_DONE) {
                return written;
            }
        }
        const int64_t id = sqlite3_last_insert_rowid(db_);
        ++meta_.rows;
        meta_.lastId = id;
        if (!tallies || !HistoryRowProblem(row).empty()) {
            continue;
        }
        const int64_t index = meta_.answered++;
        meta_.correct += row.correct ? 1 : 0;
        meta_.lastValidId = id;
        if (!count(kAll, int64_t{0}, row.correct) || !count(kPosition, row.position, row.correct) ||
            !count(kStack, int64_t{row.stackTenths}, row.correct) ||
            !count(kEffectiveM, int64_t{row.effectiveMHundredths}, row.correct) ||
            !count(kHand, row.hand, row.correct) ||
            !count(kBlock, index / HistorySummary::kBlockSize, row.correct) ||
            !count(kHour, HourOf(row.time), row.correct)) {
            return written;
        }
        std::optional<MistakeSpot> before;
        {
            sqlite3_stmt* get = statements_[SpotGetStmt];
            StatementReset reset{get};
            BindText(get, 1, row.position);
            sqlite3_bind_int(get, 2, row.stackTenths);
            BindText(get, 3, row.hand);
            BindText(get, 4, row.reference);
            int rc = step(get, SQLITE_ROW);
            if (rc == SQLITE_ROW) {
                before = MistakeSpot{row.position,
                                     sqlite3_column_int(get, 0),
                                     row.stackTenths,
                                     sqlite3_column_int(get, 1),
                                     row.hand,
                                     sqlite3_column_int(get, 2),
                                     sqlite3_column_int64(get, 3),
                                     sqlite3_column_int64(get, 4),
                                     row.reference};
            } else if (rc != SQLITE_DONE) {
                return written;
            }
        }
        std::optional<MistakeSpot> after = MistakeSpots::Step(before, row, index);
        if (after) {
            sqlite3_stmt* put = statements_[SpotPutStmt];
            StatementReset reset{put};
            BindText(put, 1, after->position);
            sqlite3_bind_int(put, 2, after->stackTenths);
            BindText(put, 3, after->hand);
            sqlite3_bind_int(put, 4, after->behind);
            sqlite3_bind_int(put, 5, after->potTenths);
            sqlite3_bind_int(put, 6, after->rightInARow);
            sqlite3_bind_int64(put, 7, after->lastAsked);
            sqlite3_bind_int64(put, 8, after->listed);
            BindText(put, 9, after->reference);
            if (step(put) != SQLITE_DONE) {
                return written;
            }
        } else if (before) {
            sqlite3_stmt* erase = statements_[SpotDeleteStmt];
            StatementReset reset{erase};
            BindText(erase, 1, row.position);
            sqlite3_bind_int(erase, 2, row.stackTenths);
            BindText(erase, 3, row.hand);
            BindText(erase, 4, row.reference);
            if (step(erase) != SQLITE_DONE) {
                return written;
            }
        }
    }
    if (!tallies) {
        return {};
    }
    sqlite3_stmt* meta = statements_[MetaStmt];
    StatementReset reset{meta};
    sqlite3_bind_int64(meta, 1, meta_.rows);
    sqlite3_bind_int64(meta, 2, meta_.lastId);
    sqlite3_bind_int64(meta, 3, meta_.answered);
    sqlite3_bind_int64(meta, 4, meta_.correct);
    sqlite3_bind_int64(meta, 5, meta_.lastValidId);
    step(meta);
    return written;
}

Result<void> SqliteHistory::WriteClear() {
    const char* sql = tallied_ && statements_[MetaStmt] != nullptr
                          ? "DELETE FROM history; DELETE FROM history_tally; DELETE FROM history_spot; "
                            "UPDATE history_meta SET rows = 0, last_id = 0, answered = 0, correct = 0, "
                            "last_valid_id = 0"
                          : "DELETE FROM history";
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FailureOf(db_, {sql});
    }
    meta_ = {};
    return {};
}

Result<SqliteHistory::Flushed> SqliteHistory::FlushLocked() {
    if (kept_.empty()) {
        return Flushed{};
    }
    if (!Writable() || !StillOurs()) {
        return Failure{Failure::Kind::Unavailable, "the file is no longer this run's to write", {path_.string()}};
    }
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FailureOf(db_, {path_.string(), "BEGIN IMMEDIATE"});
    }
    const Meta before = meta_;
    Flushed flushed{kept_.size(), 0};
    Result<void> written;
    for (const Kept& kept : kept_) {
        written = written ? (kept.clear ? WriteClear() : WriteRows(kept.rows)) : written;
        flushed.hands += kept.rows.size();
    }
    if (written && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        written = FailureOf(db_, {"COMMIT"});
    }
    if (!written) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        meta_ = before;
        Failure failure = written.failure();
        failure.tried.insert(failure.tried.begin(), path_.string());
        return failure;
    }
    kept_.clear();
    busyReported_ = false;
    return flushed;
}

void SqliteHistory::LogSaved(const Flushed& flushed) const {
    if (flushed.spots > 0) {
        Log::Info("history: " + Quoted(path_) + " takes hands again; the " + std::to_string(flushed.hands) +
                  " kept in memory are saved");
    }
}

void SqliteHistory::StartRetry(const std::string& cause) {
    if (!busyReported_) {
        busyReported_ = true;
        Log::Warning("history: " + Quoted(path_) + " cannot take hands now (" + cause +
                     "); they are kept in memory and saved once it can");
    }
    if (!retry_.joinable()) {
        retry_ = std::thread([this] { RetryLoop(); });
    }
}

void SqliteHistory::RetryLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kRetryPeriod, [this] { return stopping_; });
        if (stopping_ || detached_ || readOnly_) {
            break;
        }
        if (waiting_) {
            // Opened off the lock: the check and a recount may take a while,
            // and the frame must not wait for them.
            lock.unlock();
            std::unique_ptr<SqliteHistory> fresh(new SqliteHistory(path_));
            Result<void> connected;
            if (!Exists(path_) && !Exists(WithSuffix(path_, "-wal"))) {
                Result<Carried> made = CreateFile(path_);
                LogCarried(made, path_);
                // Still no room: tried again.
                connected = made ? connected : Failure{Failure::Kind::Busy, made.failure().what, {}};
            }
            connected = connected ? fresh->Connect(false) : connected;
            lock.lock();
            if (!connected && connected.failure().kind == Failure::Kind::Busy) {
                continue;
            }
            waiting_ = false;
            if (!connected) {
                detached_ = true;
                Log::Warning("history: cannot use " + Quoted(path_) + " (" + connected.failure().what +
                             "); it is left as it is, and this run's hands are kept in memory only");
                break;
            }
            std::swap(db_, fresh->db_);
            std::swap(statements_, fresh->statements_);
            readOnly_ = fresh->readOnly_;
            tallied_ = fresh->tallied_;
            meta_ = fresh->meta_;
            identity_ = fresh->identity_;
            walIdentity_ = fresh->walIdentity_;
        }
        // A failure only means another try at the next period.
        if (Result<Flushed> flushed = FlushLocked(); flushed) {
            LogSaved(*flushed);
        }
    }
}

Result<void> SqliteHistory::Transaction(const std::function<Result<void>()>& write) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return FailureOf(db_, {"BEGIN IMMEDIATE"});
    }
    Result<void> written = write();
    if (written && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        written = FailureOf(db_, {"COMMIT"});
    }
    if (!written) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return written;
}

void SqliteHistory::AppendAll(std::span<const HistoryRow> rows) {
    if (rows.empty()) {
        return;
    }
    std::lock_guard lock(mutex_);
    // Behind kept spots a new one waits its turn, so the file sees them in order.
    std::string cause = db_ != nullptr ? Cause(db_) : std::string("locked by another process");
    if (Writable() && kept_.empty() && StillOurs()) {
        const Meta before = meta_;
        Result<void> written = Transaction([&] { return WriteRows(rows); });
        if (written) {
            return;
        }
        cause = written.failure().what;
        meta_ = before;
    }
    kept_.push_back({false, std::vector<HistoryRow>(rows.begin(), rows.end())});
    if (!readOnly_ && !detached_) {
        StartRetry(cause);
    }
}

void SqliteHistory::Clear() {
    std::lock_guard lock(mutex_);
    std::string cause = db_ != nullptr ? Cause(db_) : std::string("locked by another process");
    if (Writable() && kept_.empty() && StillOurs()) {
        Result<void> written = Transaction([&] { return WriteClear(); });
        if (written) {
            return;
        }
        cause = written.failure().what;
    }
    // What was kept before the erasure is erased with it.
    kept_.clear();
    kept_.push_back({true, {}});
    if (!readOnly_ && !detached_) {
        StartRetry(cause);
    }
}

bool SqliteHistory::KeptClear() const {
    return std::any_of(kept_.begin(), kept_.end(), [](const Kept& kept) { return kept.clear; });
}

size_t SqliteHistory::PendingWrites() const {
    std::lock_guard lock(mutex_);
    return kept_.size();
}

size_t SqliteHistory::ForEach(const std::function<void(const HistoryRow&)>& each) const {
    std::lock_guard lock(mutex_);
    Result<size_t> read = ReadAllLocked(each);
    LogRead(read);
    return read ? *read : 0;
}

Result<size_t> SqliteHistory::Read(const std::function<void(const HistoryRow&)>& each) const {
    std::lock_guard lock(mutex_);
    return ReadAllLocked(each);
}

void SqliteHistory::LogRead(const Result<size_t>& read) const {
    if (!read) {
        Log::Error("history: cannot read " + Quoted(path_) + " further (" + read.failure().what + ")");
    }
}

Result<size_t> SqliteHistory::ReadAllLocked(const std::function<void(const HistoryRow&)>& each) const {
    SkippedRows skipped;
    std::optional<Failure> stopped;
    if (db_ != nullptr && !KeptClear()) {
        sqlite3_stmt* select = statements_[SelectStmt];
        StatementReset reset{select};
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            HistoryRow row;
            if (std::string problem = ReadRow(select, 1, row); !problem.empty()) {
                skipped.Skip(RowName(sqlite3_column_int64(select, 0)), problem);
            } else {
                each(row);
            }
        }
        if (rc != SQLITE_DONE) {
            stopped = FailureOf(db_, {path_.string(), sqlite3_sql(select)});
        }
    }
    for (const Kept& kept : kept_) {
        for (const HistoryRow& row : kept.rows) {
            if (std::string problem = HistoryRowProblem(row); !problem.empty()) {
                skipped.Skip("a hand of this run", problem);
            } else {
                each(row);
            }
        }
    }
    const size_t count = skipped.Finish();
    if (stopped) {
        return *stopped;
    }
    return count;
}

std::optional<HistoryRow> SqliteHistory::RowById(int64_t id) const {
    sqlite3_stmt* statement = statements_[RowByIdStmt];
    StatementReset reset{statement};
    sqlite3_bind_int64(statement, 1, id);
    HistoryRow row;
    if (sqlite3_step(statement) == SQLITE_ROW && ReadRow(statement, 1, row).empty()) {
        return row;
    }
    return std::nullopt;
}

HistorySummary SqliteHistory::Summary(int64_t now) const {
    std::lock_guard lock(mutex_);
    HistorySummary summary;
    if (!tallied_ || db_ == nullptr) {
        LogRead(ReadAllLocked([&summary, now](const HistoryRow& row) { summary.Add(row, now); }));
        return summary;
    }
    if (!KeptClear()) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_,
                           "SELECT kind, key, asked, correct FROM history_tally WHERE kind < 6 ORDER BY kind, key",
                           -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const int kind = sqlite3_column_int(statement, 0);
            const HistoryTally counts{sqlite3_column_int64(statement, 2), sqlite3_column_int64(statement, 3)};
            auto word = [statement] {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
                return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 1)))
                                       : std::string();
            };
            const auto number = static_cast<int32_t>(sqlite3_column_int64(statement, 1));
            switch (kind) {
                case kAll:
                    summary.all = counts;
                    break;
                case kPosition:
                    summary.byPosition[word()] = counts;
                    break;
                case kStack:
                    summary.byStackTenths[number] = counts;
                    break;
                case kEffectiveM:
                    summary.byEffectiveMHundredths[number] = counts;
                    break;
                case kHand:
                    summary.byHand[word()] = counts;
                    break;
                case kBlock:
                    summary.blocks.push_back(counts);
                    break;
                default:
                    break;
            }
        }
        sqlite3_finalize(statement);
        // The last week: whole hours from their counts, the two hours it
        // begins and ends in row by row.
        const int64_t from = now - HistorySummary::kWeekSeconds;  // not included
        const int64_t firstHour = HourOf(from);
        const int64_t lastHour = HourOf(now);
        if (sqlite3_prepare_v2(db_,
                               "SELECT coalesce(sum(asked), 0), coalesce(sum(correct), 0) FROM history_tally "
                               "WHERE kind = 6 AND key > ?1 AND key < ?2",
                               -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(statement, 1, firstHour);
            sqlite3_bind_int64(statement, 2, lastHour);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                summary.lastWeek = {sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1)};
            }
        }
        sqlite3_finalize(statement);
        sqlite3_stmt* range = statements_[TimeRangeStmt];
        for (auto [low, high] : {std::pair{from + 1, (firstHour + 1) * kHourSeconds - 1},
                                 std::pair{lastHour * kHourSeconds, now}}) {
            StatementReset reset{range};
            sqlite3_bind_int64(range, 1, low);
            sqlite3_bind_int64(range, 2, high);
            while (sqlite3_step(range) == SQLITE_ROW) {
                HistoryRow row;
                if (ReadRow(range, 1, row).empty()) {
                    summary.lastWeek.Add(row.correct);
                }
            }
        }
    }
    for (const Kept& kept : kept_) {
        for (const HistoryRow& row : kept.rows) {
            if (HistoryRowProblem(row).empty()) {
                summary.Add(row, now);
            }
        }
    }
    return summary;
}

MistakeSpots SqliteHistory::Mistakes() const {
    std::lock_guard lock(mutex_);
    MistakeSpots spots;
    if (!tallied_ || db_ == nullptr) {
        LogRead(ReadAllLocked([&spots](const HistoryRow& row) { spots.Answer(row); }));
        return spots;
    }
    if (!KeptClear()) {
        std::vector<MistakeSpot> listed;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_,
                           "SELECT position, stack_tenths, hand, behind, pot_tenths, right_in_a_row, last_asked, "
                           "listed, reference FROM history_spot ORDER BY listed",
                           -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            MistakeSpot spot;
            spot.position = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            spot.stackTenths = sqlite3_column_int(statement, 1);
            spot.hand = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            spot.behind = sqlite3_column_int(statement, 3);
            spot.potTenths = sqlite3_column_int(statement, 4);
            spot.rightInARow = sqlite3_column_int(statement, 5);
            spot.lastAsked = sqlite3_column_int64(statement, 6);
            spot.listed = sqlite3_column_int64(statement, 7);
            if (const unsigned char* reference = sqlite3_column_text(statement, 8)) {
                spot.reference = reinterpret_cast<const char*>(reference);
            }
            listed.push_back(std::move(spot));
        }
        sqlite3_finalize(statement);
        std::optional<HistoryRow> last;
        if (meta_.answered > 0) {
            last = RowById(meta_.lastValidId);
        }
        spots = MistakeSpots(std::move(listed), meta_.answered, std::move(last));
    }
    for (const Kept& kept : kept_) {
        for (const HistoryRow& row : kept.rows) {
            if (HistoryRowProblem(row).empty()) {
                spots.Answer(row);
            }
        }
    }
    return spots;
}

DataFiles OpenDataFiles(const fs::path& directory) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    std::optional<std::string> refused;
    if (fs::is_directory(directory, ec)) {
        refused = FolderRefusesWrites(directory);
    }
    if (refused) {
        Log::Warning("data folder " + Quoted(directory) + " takes no changes (" + *refused +
                     "); the settings and hands in it are read, and this run's changes are kept in memory only");
    }
    DataFiles files;
    files.store = SqliteStore::Open(directory, refused.has_value());
    // The store has said why a folder that is not there cannot be used.
    files.history = fs::is_directory(directory, ec) ? SqliteHistory::Open(directory, refused.has_value())
                                                    : std::make_unique<MemoryHistory>();
    return files;
}

}  // namespace pushfold
