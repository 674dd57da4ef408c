#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <map>
#include <system_error>

#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/UtcStamp.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;

using namespace sqlite_file;

// The pause between tries to land the writes kept in memory, and the last
// wait for them when the store closes.
constexpr auto kRetryPeriod = std::chrono::milliseconds(50);
constexpr int kCloseBusyMs = 1000;

constexpr const char* kStatementTexts[] = {
    "SELECT value FROM ints WHERE key = ?1",
    "INSERT OR REPLACE INTO ints(key, value) VALUES(?1, ?2)",
    "SELECT value FROM texts WHERE key = ?1",
    "INSERT OR REPLACE INTO texts(key, value) VALUES(?1, ?2)",
    // One statement takes the write lock before it reads, so two starts at
    // once cannot both read the same count.
    ("INSERT OR REPLACE INTO ints(key, value) "
     "VALUES(?1, coalesce((SELECT min(value + 1, 2147483647) FROM ints WHERE key = ?1), 1))"),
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

// Makes a whole, empty store at `file` when nothing is there: built under a
// name of its own and moved into place in one step, so that another process
// starting at the same moment finds either no file or a finished one.
Result<void> CreateStore(const fs::path& file) {
    fs::path temp = TempName(file);
    RemoveWithSideFiles(temp);
    sqlite3* db = nullptr;
    Result<void> made;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        made = FailureOf(db, Failure::Kind::Unavailable, {temp.string()});
    }
    made = made ? Exec(db, "PRAGMA journal_mode=WAL") : made;
    made = made ? Exec(db, kSchema) : made;
    // The last connection to close checkpoints and removes the WAL.
    sqlite3_close_v2(db);
    made = made ? PlaceNoReplace(temp, file) : made;
    RemoveWithSideFiles(temp);
    return made;
}

// The failure as the file's: its path first among what was tried.
Failure OfFile(const fs::path& file, Failure failure) {
    failure.tried.insert(failure.tried.begin(), file.string());
    return failure;
}

std::unique_ptr<KeyValueStore> InMemory(std::string_view why) {
    Log::Warning(std::string(why) + "; settings are kept in memory for this run only");
    return std::make_unique<MemoryStore>();
}

// What still reads in a damaged store, key by key: a scan from the front
// stops at the first damaged page, so one from the back picks up what lies
// past it.
struct Salvage {
    std::map<std::string, int32_t> ints;
    std::map<std::string, std::string> texts;
    size_t size() const { return ints.size() + texts.size(); }
};

template <typename Keep>
void ScanBothWays(sqlite3* db, const char* table, Keep keep) {
    for (const char* order : {"ASC", "DESC"}) {
        const std::string sql = std::string("SELECT key, value FROM ") + table + " ORDER BY key " + order;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return;
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (sqlite3_column_type(statement, 0) == SQLITE_TEXT) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                keep(std::string(key, static_cast<size_t>(sqlite3_column_bytes(statement, 0))), statement);
            }
        }
        sqlite3_finalize(statement);
        if (rc == SQLITE_DONE) {
            return;  // the whole table read: no need to come from the back
        }
    }
}

Salvage SalvageFrom(const fs::path& file) {
    Salvage salvage;
    sqlite3* db = nullptr;
    if (sqlite_file::Open(file, true, &db) == SQLITE_OK) {
        // Reading must leave the damaged file as it is; a schema naming
        // pages past the end must not keep the rows before them unread.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        ScanBothWays(db, "ints", [&](std::string key, sqlite3_stmt* row) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 1);
            if (sqlite3_column_type(row, 1) == SQLITE_INTEGER && value >= std::numeric_limits<int32_t>::min() &&
                value <= std::numeric_limits<int32_t>::max()) {
                salvage.ints.emplace(std::move(key), static_cast<int32_t>(value));
            }
        });
        ScanBothWays(db, "texts", [&](std::string key, sqlite3_stmt* row) {
            if (sqlite3_column_type(row, 1) == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
                salvage.texts.emplace(std::move(key),
                                      std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 1))));
            }
        });
    }
    sqlite3_close_v2(db);
    return salvage;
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
    if (db_ != nullptr && !readOnly_ && !detached_ && !kept_.empty()) {
        // The last chance for what is kept in memory: worth a longer wait.
        sqlite3_busy_timeout(db_, kCloseBusyMs);
        std::lock_guard lock(mutex_);
        const size_t count = kept_.size();
        if (Result<size_t> saved = FlushLocked(); !saved) {
            Log::Error("store: " + std::to_string(count) + " changes could not be saved in " + Quoted(path_) +
                       " (" + saved.failure().what + ")");
        } else {
            LogSaved(*saved);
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

Result<void> SqliteStore::Prepare(bool readOnly) {
    // No CREATE: a link into a disk that is not mounted must not make a new
    // file on the mount point; OpenFile creates a missing store beforehand.
    if (sqlite_file::Open(path_, readOnly, &db_) != SQLITE_OK) {
        return FailureOf(db_, Failure::Kind::Unavailable, {});
    }
    sqlite3_extended_result_codes(db_, 1);
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    // Until the file has passed its check, closing must not checkpoint: that
    // would write into a damaged file, or delete its WAL, before we move it aside.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kOpenBusyMs);
    if (Result<void> checked = IntegrityCheck(db_); !checked) {
        return checked;
    }
    if (Result<void> whole = WholePages(db_, path_); !whole) {
        return whole;
    }
    if (!readOnly_) {
        sqlite3_stmt* count = nullptr;
        bool complete = sqlite3_prepare_v2(db_, kSchemaPresent, -1, &count, nullptr) == SQLITE_OK &&
                        sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) == kSchemaObjects;
        sqlite3_finalize(count);
        Result<void> set = Exec(db_, "PRAGMA journal_mode=WAL");
        set = set ? Exec(db_, "PRAGMA synchronous=NORMAL") : set;
        if (!set) {
            return set;
        }
        // A store made before the triggers gets them when it can; a busy
        // moment only puts that off to a later start.
        if (Result<void> schema = complete ? Result<void>() : Exec(db_, kSchema);
            !schema && schema.failure().kind != Failure::Kind::Busy) {
            return schema;
        }
    }
    for (int i = 0; i < StatementCount; ++i) {
        if (sqlite3_prepare_v3(db_, kStatementTexts[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                               nullptr) != SQLITE_OK) {
            // A database of some other shape is no store of ours; one that
            // is only read-only may be empty, and stays as it is.
            const bool damaged = !readOnly_ && IsDamage(sqlite3_errcode(db_));
            return FailureOf(db_, damaged ? Failure::Kind::Broken : Failure::Kind::Unavailable,
                             {kStatementTexts[i]});
        }
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db_, kCallBusyMs);
    identity_ = IdentityOf(path_);
    walIdentity_ = IdentityOf(WithSuffix(path_, "-wal"));
    return {};
}

Result<std::unique_ptr<SqliteStore>> SqliteStore::OpenFile(const fs::path& file, bool readOnly) {
    if (!readOnly && !Exists(file) && !Exists(WithSuffix(file, "-wal"))) {
        if (Result<void> made = CreateStore(file); !made) {
            // Nothing was there to be damaged.
            Failure failure = OfFile(file, made.failure());
            failure.kind = failure.kind == Failure::Kind::Busy ? failure.kind : Failure::Kind::Unavailable;
            return failure;
        }
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    if (Result<void> ready = store->Prepare(readOnly); !ready) {
        return OfFile(file, ready.failure());
    }
    return Result<std::unique_ptr<SqliteStore>>(std::move(store));
}

std::unique_ptr<KeyValueStore> SqliteStore::Open(const fs::path& directory) {
    return Open(directory, false);
}

std::unique_ptr<KeyValueStore> SqliteStore::Open(const fs::path& directory, bool folderReported) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec || !fs::is_directory(directory, ec)) {
        return InMemory("store: cannot create the data directory " + Quoted(directory) + " (" +
                        (ec ? ec.message() : std::string("not a directory")) + ")");
    }
    fs::path file = directory / kFileName;
    if (int strays = RemoveStrays(file); strays > 0) {
        Log::Info("store: removed " + std::to_string(strays) + " files an unfinished start left in " +
                  Quoted(directory));
    }
    bool existed = Exists(file) || Exists(WithSuffix(file, "-wal"));
    if (std::optional<std::string> refused = FolderRefusesWrites(directory)) {
        // Nothing can be made or moved here; what is there is read as it is.
        std::optional<Result<std::unique_ptr<SqliteStore>>> read;
        if (existed) {
            read = OpenFile(file, true);
        }
        if (read && *read) {
            if (!folderReported) {
                Log::Warning("store: " + Quoted(directory) + " takes no changes (" + *refused +
                             "); the settings are read, and this run's changes are kept in memory only");
            }
            return std::move(**read);
        }
        if (folderReported) {
            return std::make_unique<MemoryStore>();
        }
        return InMemory("store: " + Quoted(directory) + " takes no changes (" + *refused + ")" +
                        (read ? "; " + Quoted(file) + " cannot be read (" + read->failure().what + ")"
                              : std::string()));
    }
    Result<std::unique_ptr<SqliteStore>> opened = OpenFile(file);
    if (opened) {
        if ((*opened)->IsReadOnly()) {
            Log::Warning(
                "store: " + Quoted(file) +
                " is read-only; its settings are read, and this run's changes are kept in memory only");
        }
        return std::move(*opened);
    }
    const std::string& error = opened.failure().what;
    if (!existed) {
        // Nothing was there to be damaged: the folder itself refuses us.
        return InMemory("store: cannot create " + Quoted(file) + " (" + error + ")");
    }
    // A directory where the file belongs is no store, nor is a WAL without
    // its database; moving them aside loses nothing.
    const bool isFile = fs::symlink_status(file, ec).type() == fs::file_type::regular;
    const bool damaged = opened.failure().kind == Failure::Kind::Broken ||
                         fs::symlink_status(file, ec).type() == fs::file_type::directory || !Exists(file);
    if (!damaged) {
        // Permissions, a disk not mounted, a lock held: the file may be
        // sound, so it stays where it is for the next start.
        return InMemory("store: cannot use " + Quoted(file) + " (" + error +
                        "); it is left as it is and tried again at the next start");
    }
    const Salvage salvage = isFile ? SalvageFrom(file) : Salvage{};
    Result<fs::path> aside = MoveAside(file);
    if (!aside) {
        Log::Error("store: " + Quoted(file) + " is unusable (" + error + ") and could not be moved aside (" +
                   aside.failure().what + "); it is left untouched, and settings are kept in memory for this "
                   "run only");
        return std::make_unique<MemoryStore>();
    }
    Result<std::unique_ptr<SqliteStore>> fresh = OpenFile(file);
    if (!fresh) {
        Log::Error("store: " + Quoted(file) + " is unusable (" + error + "); moved it to " + Quoted(*aside) +
                   ", and cannot create a new one (" + fresh.failure().what +
                   "); settings are kept in memory for this run only");
        return std::make_unique<MemoryStore>();
    }
    std::unique_ptr<SqliteStore> store = std::move(*fresh);
    for (const auto& [key, value] : salvage.ints) {
        store->SetInt(key, value);
    }
    for (const auto& [key, value] : salvage.texts) {
        store->SetText(key, value);
    }
    Log::Error("store: " + Quoted(file) + " is unusable (" + error + "); moved it to " + Quoted(*aside) +
               (salvage.size() == 0 ? std::string(" and started an empty store")
                                    : " and started a store with the " + std::to_string(salvage.size()) +
                                          " values that still read"));
    return store;
}

bool SqliteStore::StillOurs() {
    if (detached_) {
        return false;
    }
    if (IdentityOf(path_) == identity_) {
        return true;
    }
    detached_ = true;
    const bool replaced = LetGoOfReplacedFile(db_, path_, walIdentity_);
    Log::Warning("store: " + Quoted(path_) + (replaced ? " was replaced" : " was removed") +
                 " while the app ran; this run's changes are kept in memory only");
    return false;
}

Result<void> SqliteStore::Store(const Write& write) {
    const Statement which = write.kind == Kind::Int ? SetIntStmt : write.kind == Kind::Text ? SetTextStmt
                                                                                            : CountUpStmt;
    sqlite3_stmt* statement = statements_[which];
    StatementReset reset{statement};
    BindText(statement, 1, write.key);
    if (write.kind == Kind::Int) {
        sqlite3_bind_int(statement, 2, write.number);
    } else if (write.kind == Kind::Text) {
        BindText(statement, 2, write.text);
    }
    if (sqlite3_step(statement) != SQLITE_DONE) {
        return FailureOf(db_, {sqlite3_sql(statement)});
    }
    return {};
}

void SqliteStore::Set(Write write) {
    std::lock_guard lock(mutex_);
    // Behind kept writes a new one waits its turn, so the file sees them in order.
    std::string cause;
    if (!readOnly_ && kept_.empty() && StillOurs()) {
        Result<void> stored = Store(write);
        if (stored) {
            return;
        }
        cause = stored.failure().what;
    }
    if (write.kind != Kind::CountUp) {
        // A value set replaces what was kept for its key before; a count
        // kept before a new value is overtaken by it too.
        std::erase_if(kept_, [&](const Write& w) {
            return w.key == write.key &&
                   (w.kind == write.kind || (write.kind == Kind::Int && w.kind == Kind::CountUp));
        });
    }
    kept_.push_back(std::move(write));
    if (readOnly_ || detached_) {
        return;
    }
    if (!busyReported_) {
        busyReported_ = true;
        Log::Warning("store: " + Quoted(path_) + " cannot take changes now (" + (cause.empty() ? Cause(db_) : cause) +
                     "); they are kept in memory and saved once it can");
    }
    if (!retry_.joinable()) {
        retry_ = std::thread([this] { RetryLoop(); });
    }
}

Result<size_t> SqliteStore::FlushLocked() {
    if (kept_.empty()) {
        return size_t{0};
    }
    if (!StillOurs()) {
        return Failure{Failure::Kind::Unavailable, "the file was replaced or removed", {path_.string()}};
    }
    // The failure is read before ROLLBACK, which would put its own message in its place.
    auto failed = [this](const char* statement) {
        Failure failure = OfFile(path_, FailureOf(db_, {statement}));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return OfFile(path_, FailureOf(db_, {"BEGIN IMMEDIATE"}));
    }
    for (const Write& write : kept_) {
        if (Result<void> stored = Store(write); !stored) {
            Failure failure = OfFile(path_, stored.failure());
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return failure;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed("COMMIT");
    }
    const size_t saved = kept_.size();
    kept_.clear();
    busyReported_ = false;
    return saved;
}

void SqliteStore::LogSaved(size_t saved) const {
    if (saved > 0) {
        Log::Info("store: " + Quoted(path_) + " takes changes again; the " + std::to_string(saved) +
                  " kept in memory are saved");
    }
}

void SqliteStore::RetryLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && !detached_) {
        wake_.wait_for(lock, kRetryPeriod, [this] { return stopping_; });
        if (!stopping_) {
            // A failure only means another try at the next period.
            if (Result<size_t> saved = FlushLocked(); saved) {
                LogSaved(*saved);
            }
        }
    }
}

const SqliteStore::Write* SqliteStore::KeptText(std::string_view key) const {
    for (const Write& write : kept_) {
        if (write.kind == Kind::Text && write.key == key) {
            return &write;
        }
    }
    return nullptr;
}

std::optional<int32_t> SqliteStore::FileInt(std::string_view key) const {
    sqlite3_stmt* statement = statements_[GetIntStmt];
    StatementReset reset{statement};
    BindText(statement, 1, key);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        return sqlite3_column_int(statement, 0);
    }
    return std::nullopt;
}

std::optional<int32_t> SqliteStore::KeptInt(std::string_view key) const {
    std::optional<int32_t> value;
    bool kept = false;
    for (const Write& write : kept_) {
        if (write.key != key || write.kind == Kind::Text) {
            continue;
        }
        if (write.kind == Kind::Int) {
            value = write.number;
        } else {
            if (!kept && !value) {
                value = FileInt(key).value_or(0);
            }
            if (*value < std::numeric_limits<int32_t>::max()) {
                ++*value;
            }
        }
        kept = true;
    }
    return value;
}

size_t SqliteStore::PendingWrites() const {
    std::lock_guard lock(mutex_);
    return kept_.size();
}

bool SqliteStore::HasRow(Statement lookup, std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (lookup == GetIntStmt ? KeptInt(key).has_value() : KeptText(key) != nullptr) {
        return true;
    }
    sqlite3_stmt* statement = statements_[lookup];
    StatementReset reset{statement};
    BindText(statement, 1, key);
    return sqlite3_step(statement) == SQLITE_ROW;
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t fallback) const {
    std::lock_guard lock(mutex_);
    if (std::optional<int32_t> kept = KeptInt(key)) {
        return *kept;
    }
    return FileInt(key).value_or(fallback);
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    Set({Kind::Int, std::string(key), value, {}});
}

void SqliteStore::CountUp(std::string_view key) {
    Set({Kind::CountUp, std::string(key), 0, {}});
}

std::string SqliteStore::GetText(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (const Write* kept = KeptText(key)) {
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
    Set({Kind::Text, std::string(key), 0, std::string(value)});
}

bool SqliteStore::HasInt(std::string_view key) const {
    return HasRow(GetIntStmt, key);
}

bool SqliteStore::HasText(std::string_view key) const {
    return HasRow(GetTextStmt, key);
}

}  // namespace pushfold
