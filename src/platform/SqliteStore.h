#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/KeyValueStore.h"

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
class SqliteStore : public KeyValueStore {
public:
    static constexpr const char* kFileName = "pushfold.sqlite3";

    // The store the app runs on: <directory>/pushfold.sqlite3. A file that
    // cannot be opened or fails its check is moved aside (with its -wal and
    // -shm) under a timestamped name and a fresh store starts; the log names
    // both paths. A directory that cannot be made or written, or a file that
    // may be sound but cannot be used now (locked by another process,
    // read-only), gives an in-memory store and a warning and leaves the file
    // alone. Never returns null.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& directory);

    // Why OpenFile failed: the file is no usable store (Damaged), or it may
    // be sound but cannot be used now (Unavailable: locked, read-only, ...).
    enum class OpenProblem { None, Damaged, Unavailable };

    // Opens one file as it is, with no recovery; null and `error` set when
    // the file cannot serve as a store.
    static std::unique_ptr<SqliteStore> OpenFile(const std::filesystem::path& file, std::string& error,
                                                 OpenProblem* problem = nullptr);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetText(std::string_view key) const override;
    void SetText(std::string_view key, std::string_view value) override;
    bool HasInt(std::string_view key) const override;
    bool HasText(std::string_view key) const override;

    const std::filesystem::path& Path() const { return path_; }

private:
    enum Statement { GetIntStmt, SetIntStmt, GetTextStmt, SetTextStmt, StatementCount };

    explicit SqliteStore(std::filesystem::path path);
    bool Prepare(std::string& error, OpenProblem& problem);
    void Close();
    void ReportWriteFailure(std::string_view key) const;
    // Whether the lookup statement finds a row for the key.
    bool HasRow(Statement lookup, std::string_view key) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[StatementCount] = {};
    // The statements are shared state; a lock keeps a stray second thread safe.
    mutable std::mutex mutex_;
};

}  // namespace pushfold
