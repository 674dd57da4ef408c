#include <sqlite3.h>

#include <gtest/gtest.h>
#include <string>

#include "platform/Log.h"
#include "platform/SqliteHistory.h"
#include "platform/SqliteStore.h"
#include "support/HistoryRows.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;
using test::LoggedContaining;
using test::SampleRow;
using test::TempDir;

void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    std::string text = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

int64_t Count(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// The store makes the file, the history joins it: the app's order.
struct OpenedFile {
    TempDir dir;
    fs::path file = dir.Path() / SqliteStore::kFileName;
    std::unique_ptr<KeyValueStore> store = SqliteStore::Open(dir.Path());
};

TEST(SqliteHistory, KeepsEveryRowInOrderAcrossReopens) {
    OpenedFile f;
    {
        auto history = SqliteHistory::Open(f.dir.Path());
        for (int32_t n = 0; n < 3; ++n) {
            history->Append(SampleRow(n));
        }
    }
    auto again = SqliteHistory::Open(f.dir.Path());
    ASSERT_EQ(again->All().size(), 3u);
    for (int32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(again->All()[static_cast<size_t>(n)], SampleRow(n));
    }
    EXPECT_EQ(Count(f.file, "SELECT version FROM history_schema"), SqliteHistory::kSchemaVersion);
    again->Clear();
    EXPECT_TRUE(again->All().empty());
}

// A history of the first version gains the seen-the-chart mark: its hands
// read as answered without the chart, and new hands keep the mark.
TEST(SqliteHistory, AFirstVersionHistoryIsMigratedToTheChartMark) {
    OpenedFile f;
    Sql(f.file,
        "CREATE TABLE history(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, drill TEXT NOT NULL, "
        "position TEXT NOT NULL, behind INTEGER NOT NULL, stack_tenths INTEGER NOT NULL, "
        "pot_tenths INTEGER NOT NULL, m_hundredths INTEGER NOT NULL, effective_m_hundredths INTEGER NOT NULL, "
        "hand TEXT NOT NULL, power INTEGER NOT NULL, answer TEXT NOT NULL, correct INTEGER NOT NULL);"
        "INSERT INTO history(time, drill, position, behind, stack_tenths, pot_tenths, m_hundredths, "
        "effective_m_hundredths, hand, power, answer, correct) "
        "VALUES(1700000000, 'single', 'UTG', 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 1);"
        "CREATE TABLE history_schema(version INTEGER NOT NULL); INSERT INTO history_schema VALUES(1);");
    auto history = SqliteHistory::Open(f.dir.Path());
    ASSERT_EQ(history->All().size(), 1u);
    EXPECT_EQ(history->All()[0], SampleRow(0));
    EXPECT_FALSE(history->All()[0].sawChart);
    HistoryRow peeked = SampleRow(1);
    peeked.sawChart = true;
    history->Append(peeked);
    EXPECT_EQ(history->All().back(), peeked);
    EXPECT_EQ(Count(f.file, "SELECT version FROM history_schema"), 2);
}

TEST(SqliteHistory, SharesTheFileWithTheSettings) {
    OpenedFile f;
    auto history = SqliteHistory::Open(f.dir.Path());
    f.store->SetInt("BootCount", 7);
    history->Append(SampleRow(1));
    f.store->SetText("LocalizeSetting", "English");
    EXPECT_EQ(history->All().size(), 1u);
    EXPECT_EQ(f.store->GetInt("BootCount"), 7);
    EXPECT_EQ(Count(f.file, "SELECT count(*) FROM history"), 1);
}

// Histories that do not fit are renamed aside within the file; the settings
// in the same file stay as they were.
TEST(SqliteHistory, SetsADamagedHistoryAsideAndKeepsTheSettings) {
    const struct {
        const char* what;
        const char* sql;
    } cases[] = {
        {"no version beside the table", "CREATE TABLE history(x);"},
        {"a garbled version",
         "CREATE TABLE history(x); CREATE TABLE history_schema(version); INSERT INTO history_schema "
         "VALUES('two');"},
        {"columns of another shape",
         "CREATE TABLE history(x); CREATE TABLE history_schema(version); INSERT INTO history_schema "
         "VALUES(1);"},
    };
    for (const auto& c : cases) {
        OpenedFile f;
        f.store->SetInt("BootCount", 3);
        f.store.reset();
        Sql(f.file, c.sql);
        Log::ClearCaptured();
        auto history = SqliteHistory::Open(f.dir.Path());
        EXPECT_TRUE(LoggedContaining("history_aside_")) << c.what;
        history->Append(SampleRow(0));
        EXPECT_EQ(history->All(), std::vector<HistoryRow>{SampleRow(0)}) << c.what;
        EXPECT_EQ(Count(f.file, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'history_aside_%'"), 1)
            << c.what;
        auto store = SqliteStore::Open(f.dir.Path());
        EXPECT_EQ(store->GetInt("BootCount"), 3) << c.what;
    }
}

TEST(SqliteHistory, LeavesANewerHistoryAloneAndKeepsHandsInMemory) {
    OpenedFile f;
    { SqliteHistory::Open(f.dir.Path())->Append(SampleRow(0)); }
    Sql(f.file, "UPDATE history_schema SET version = 99");
    Log::ClearCaptured();
    auto history = SqliteHistory::Open(f.dir.Path());
    EXPECT_TRUE(LoggedContaining("newer version"));
    EXPECT_TRUE(history->All().empty());
    history->Append(SampleRow(1));
    EXPECT_EQ(Count(f.file, "SELECT count(*) FROM history"), 1);
}

TEST(SqliteHistory, AFolderWithoutAStoreGivesAMemoryHistory) {
    TempDir dir;
    Log::ClearCaptured();
    auto history = SqliteHistory::Open(dir.Path() / "missing");
    EXPECT_TRUE(LoggedContaining("in memory"));
    history->Append(SampleRow(0));
    EXPECT_EQ(history->All().size(), 1u);
    EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
}

}  // namespace
}  // namespace pushfold
