#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/HistoryStore.h"
#include "platform/KeyValueStore.h"
#include "platform/Result.h"
#include "platform/desktop/SqliteFile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pushfold {

// The history in a SQLite file of its own beside the settings, so that damage
// to one never costs the other. It follows the settings store's rules: made
// whole under a temporary name, fully checked when opened, a damaged or
// unfit file moved aside with the rows that still read carried over, a file
// that cannot be used now left as it is.
//
// The table's shape has a version ("history_schema"); opening runs every
// migration from the stored version up to kSchemaVersion in one transaction.
// Beside the rows the file keeps what the statistics and the mistakes drill
// read, updated in the same transaction as each spot's rows: counts by
// position, stack, effective M, hand, block of 50 and hour ("history_tally"),
// the missed spots still to drill ("history_spot"), and which rows those
// cover ("history_meta"). Opened on rows they do not cover (an older file,
// rows written by another program), they are counted again.
//
// The caller is the frame loop: no call waits on another process for more
// than a few milliseconds. A spot that cannot go in now (the file locked by
// another process, a full disk, locked at start-up) is kept in memory in
// order, read by every reader meanwhile, and written by a worker thread once
// it can be; one log line when the file becomes busy, one when it catches up.
// A read-only file or folder is read and keeps this run's hands in memory; so
// does a file replaced or removed under the running app.
class SqliteHistory : public HistoryStore {
public:
    static constexpr const char* kFileName = "pushfold-history.sqlite3";
    static constexpr int kSchemaVersion = 5;

    // <directory>/pushfold-history.sqlite3. Hands of an older build, kept in
    // the settings' file, are carried over when the file is first made.
    // Never returns null; a file this build cannot use at all gives an
    // in-memory history and a warning. `folderReported`: the caller has
    // said once that the folder takes no writes.
    static std::unique_ptr<HistoryStore> Open(const std::filesystem::path& directory,
                                              bool folderReported = false);
    // One file as it is, read-only, while other processes may write it: no
    // migration, nothing moved. Fails, naming the file, when it cannot be
    // read as a history of a version this build knows.
    static Result<std::unique_ptr<SqliteHistory>> OpenForReading(const std::filesystem::path& file);

    ~SqliteHistory() override;
    SqliteHistory(const SqliteHistory&) = delete;
    SqliteHistory& operator=(const SqliteHistory&) = delete;

    void AppendAll(std::span<const HistoryRow> rows) override;
    // A file that stops reading part way is one error line; the rows before it were given.
    size_t ForEach(const std::function<void(const HistoryRow&)>& each) const override;
    // The same, for a caller that reports it: the rows skipped, or why the
    // file stopped reading (the rows before it were given).
    Result<size_t> Read(const std::function<void(const HistoryRow&)>& each) const;
    void Clear() override;
    HistorySummary Summary(int64_t now) const override;
    MistakeSpots Mistakes() const override;

    // Spots (and erasures) kept in memory, not yet in the file.
    size_t PendingWrites() const;

private:
    enum Statement {
        InsertStmt,
        SelectStmt,
        TallyStmt,
        SpotGetStmt,
        SpotPutStmt,
        SpotDeleteStmt,
        MetaStmt,
        TimeRangeStmt,
        RowByIdStmt,
        StatementCount
    };
    // One spot's rows, or an erasure, waiting for the file.
    struct Kept {
        bool clear = false;
        std::vector<HistoryRow> rows;
    };
    // What the tallies and spots cover, as history_meta holds it.
    struct Meta {
        int64_t rows = 0;
        int64_t lastId = 0;
        int64_t answered = 0;
        int64_t correct = 0;
        int64_t lastValidId = 0;
    };

    explicit SqliteHistory(std::filesystem::path path);
    // Opens, checks and migrates the file; the connection is ready for use
    // only when it succeeds. Why it cannot be used: Broken (moved aside),
    // Busy (another process holds it: tried again), otherwise left as it is
    // for this run.
    Result<void> Connect(bool readOnly);
    Result<void> Migrate();
    Result<void> PrepareStatements();
    bool LoadMeta();
    // Counts every row again; returns how many there are.
    Result<int64_t> Recount();
    void Disconnect();
    // What a flush landed: kept spots (and erasures), and their hands.
    struct Flushed {
        size_t spots = 0;
        size_t hands = 0;
    };
    // Writes every kept spot in one transaction; the lock is held. Nothing
    // is dropped when it fails.
    Result<Flushed> FlushLocked();
    // The one line when spots kept in memory reach the file.
    void LogSaved(const Flushed& flushed) const;
    Result<void> WriteRows(std::span<const HistoryRow> rows);
    Result<void> WriteClear();
    // One write in its own transaction, rolled back when it fails.
    Result<void> Transaction(const std::function<Result<void>()>& write);
    void RetryLoop();
    void StartRetry(const std::string& cause);
    bool StillOurs();
    bool Writable() const { return db_ != nullptr && !readOnly_ && !detached_; }
    // The kept spots after the last kept erasure, and whether one was kept.
    bool KeptClear() const;
    std::optional<HistoryRow> RowById(int64_t id) const;
    Result<size_t> ReadAllLocked(const std::function<void(const HistoryRow&)>& each) const;
    // The boundary's one line for a read that stopped part way.
    void LogRead(const Result<size_t>& read) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[StatementCount] = {};
    bool readOnly_ = false;
    // The file was replaced or removed, or cannot be used this run: no more writes.
    bool detached_ = false;
    // Locked at start-up: the worker connects once the lock is let go.
    bool waiting_ = false;
    bool tallied_ = false;  // the tallies cover every row
    Meta meta_;
    std::optional<sqlite_file::Identity> identity_;
    std::optional<sqlite_file::Identity> walIdentity_;
    std::vector<Kept> kept_;
    bool busyReported_ = false;
    bool stopping_ = false;
    std::condition_variable wake_;
    std::thread retry_;
    mutable std::mutex mutex_;
};

// The settings store and the history of one data folder, opened as the app
// does: a folder that takes no writes is said once for both.
struct DataFiles {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<HistoryStore> history;
};
DataFiles OpenDataFiles(const std::filesystem::path& directory);

}  // namespace pushfold
