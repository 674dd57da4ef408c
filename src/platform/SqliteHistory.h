#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/HistoryStore.h"
#include "platform/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pushfold {

// The history as a table in the store's own SQLite file, on a connection of
// its own (WAL lets the two share the file). The table's shape has a version
// ("history_schema"); opening runs every migration from the stored version
// up to kSchemaVersion in one transaction.
//
// A history table that does not fit (no version, a garbled version, columns
// that do not prepare) is renamed aside to "history_aside_<UTC stamp>" and a
// fresh one starts; the settings' tables are never touched. A version newer
// than this build knows, or a file that cannot be used now, gives an
// in-memory history and a warning, and leaves the file as it is.
class SqliteHistory : public HistoryStore {
public:
    static constexpr int kSchemaVersion = 1;

    // <directory>/pushfold.sqlite3, which the store has opened (and checked)
    // first. Never returns null.
    static std::unique_ptr<HistoryStore> Open(const std::filesystem::path& directory);
    // One file as it is; a Broken failure naming the file when it cannot hold
    // a history.
    static Result<std::unique_ptr<SqliteHistory>> OpenFile(const std::filesystem::path& file);

    ~SqliteHistory() override;
    SqliteHistory(const SqliteHistory&) = delete;
    SqliteHistory& operator=(const SqliteHistory&) = delete;

    void Append(const HistoryRow& row) override;
    std::vector<HistoryRow> All() const override;
    void Clear() override;

private:
    enum Statement { InsertStmt, SelectStmt, ClearStmt, StatementCount };

    explicit SqliteHistory(std::filesystem::path path);
    bool Prepare(std::string& error);
    bool Migrate(std::string& error);
    bool PrepareStatements(std::string& error);
    bool SetAside(const std::string& why, std::string& error);
    void FinalizeStatements();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statements_[StatementCount] = {};
    mutable std::mutex mutex_;
};

}  // namespace pushfold
