#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/Result.h"
#include "platform/desktop/SqliteFile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pushfold {

// The key-value store in one SQLite file. Every Set is its own transaction,
// committed before the call returns, so nothing waits for a flush.
//
// Journal: WAL with synchronous=NORMAL. A commit then ends with the WAL frame
// written to the file (the OS holds it even if our process is killed the next
// instant); only an OS crash or power cut can lose the latest writes, and
// never corrupts the file. FULL would add an fsync on the main thread to
// every tap that stores a setting, for protection a trainer does not need.
//
// The caller is the frame loop, so no call waits on another process for more
// than a few milliseconds. A write that cannot go in at once (another process
// holds the write lock, the disk refuses it) is kept in memory, in order;
// reads see it, and a worker thread retries until it lands. A file that opens
// read-only, or sits in a folder that takes no writes, is read as it is and
// keeps this run's writes in memory; so does a file that is replaced or
// removed while the app runs (checked before each write), whose old WAL is
// moved out of the new file's way.
class SqliteStore : public KeyValueStore {
public:
    static constexpr const char* kFileName = "pushfold.sqlite3";

    // The store the app runs on: <directory>/pushfold.sqlite3, made whole
    // under a temporary name and then linked into place, so that two first
    // starts at once end on the same file. A file that opens and fails its
    // check is moved aside (with its -wal and -shm) under a timestamped name
    // and a fresh store starts with the values that still read; the log names
    // both paths. The temporary files of a start that died are removed. A file that cannot
    // be opened now (permissions, a link to a disk that is not mounted,
    // locked by another process) is left alone: this run keeps its settings
    // in memory and the next start tries the file again. Never returns null.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& directory);
    // The same, saying nothing of a folder that takes no writes: the caller
    // has said it once for every file in it.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& directory, bool folderReported);

    // Opens one file, creating it when it is missing, with no recovery. The
    // failure names the file: Broken when it is no usable store, otherwise it
    // may be sound but cannot be used now (cannot be opened, locked).
    static Result<std::unique_ptr<SqliteStore>> OpenFile(const std::filesystem::path& file, bool readOnly = false);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetText(std::string_view key) const override;
    void SetText(std::string_view key, std::string_view value) override;
    bool HasInt(std::string_view key) const override;
    bool HasText(std::string_view key) const override;
    void CountUp(std::string_view key) override;

    const std::filesystem::path& Path() const { return path_; }
    // The file opened read-only: writes stay in memory for this run.
    bool IsReadOnly() const { return readOnly_; }
    // Writes kept in memory, not yet in the file.
    size_t PendingWrites() const;

private:
    enum Statement { GetIntStmt, SetIntStmt, GetTextStmt, SetTextStmt, CountUpStmt, StatementCount };

    enum class Kind { Int, Text, CountUp };
    struct Write {
        Kind kind;
        std::string key;
        int32_t number;
        std::string text;
    };

    explicit SqliteStore(std::filesystem::path path);
    Result<void> Prepare(bool readOnly);
    // False once the path names another file, or none: then this run keeps
    // its writes in memory. Says so once.
    bool StillOurs();
    void Close();
    // Stores one write in the file; the failure names the statement.
    Result<void> Store(const Write& write);
    void Set(Write write);
    // Lands every kept write in one transaction and returns how many there
    // were; the lock is held. Nothing is dropped when it fails.
    Result<size_t> FlushLocked();
    // The one line when writes kept in memory reach the file.
    void LogSaved(size_t saved) const;
    void RetryLoop();
    // The newest kept text for the key, or null.
    const Write* KeptText(std::string_view key) const;
    // The integer as the kept writes leave it, or nothing when none is kept.
    std::optional<int32_t> KeptInt(std::string_view key) const;
    // The integer in the file.
    std::optional<int32_t> FileInt(std::string_view key) const;
    // Whether the lookup statement finds a row for the key.
    bool HasRow(Statement lookup, std::string_view key) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[StatementCount] = {};
    bool readOnly_ = false;
    // The file and its WAL as opened; the path naming another file is a
    // replacement, and this connection must then write no more.
    std::optional<sqlite_file::Identity> identity_;
    std::optional<sqlite_file::Identity> walIdentity_;
    bool detached_ = false;
    // Writes not yet in the file, oldest first, one per key and kind.
    std::vector<Write> kept_;
    bool busyReported_ = false;
    bool stopping_ = false;
    std::condition_variable wake_;
    std::thread retry_;
    // The statements and the kept writes are shared with the retry thread.
    mutable std::mutex mutex_;
};

}  // namespace pushfold
