#include <sqlite3.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/SqliteHistory.h"
#include "platform/SqliteStore.h"
#include "support/FileBytes.h"
#include "support/OtherUser.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

test::ProgramResult RunCli(const std::vector<std::string>& args) {
    return test::RunProgram(PUSHFOLD_CLI, args);
}

constexpr const char* kHeader =
    "time,drill,position,behind,stack_bb,pot_bb,m_point,effective_m,hand,power,answer,correct,saw_chart\n";
constexpr const char* kFirstLine = "2026-12-25T09:20:44Z,single,UTG,8,9.9,2.4,4.16,33.28,K9o,12,allin,false,false\n";

void Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string text = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// A data folder whose history holds one hand.
struct OneHand {
    test::TempDir dir;
    std::filesystem::path file = dir / SqliteHistory::kFileName;
    OneHand() {
        DataFiles files = OpenDataFiles(dir.Path());
        files.history->Append({1798190444, "single", "UTG", 8, 99, 24, 416, 3328, "K9o", 12, "allin", false});
    }
};

TEST(HistoryCommand, PrintsEveryHandNewestLastAsCsvOrText) {
    test::TempDir dir;
    {
        DataFiles files = OpenDataFiles(dir.Path());
        auto& history = files.history;
        history->Append({1798190444, "single", "UTG", 8, 99, 24, 416, 3328, "K9o", 12, "allin", false});
        history->Append({1798190500, "mistakes", "BTN", 2, 150, 24, 625, 1250, "AA", 999, "allin", true});
    }
    auto csv = RunCli({"history", "--data-dir", dir.Path().string(), "--csv"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out,
              "time,drill,position,behind,stack_bb,pot_bb,m_point,effective_m,hand,power,answer,correct,saw_chart\n"
              "2026-12-25T09:20:44Z,single,UTG,8,9.9,2.4,4.16,33.28,K9o,12,allin,false,false\n"
              "2026-12-25T09:21:40Z,mistakes,BTN,2,15.0,2.4,6.25,12.5,AA,999,allin,true,false\n");
    auto text = RunCli({"--data-dir", dir.Path().string(), "history"});
    EXPECT_NE(text.status, 0);  // the command comes first
    text = RunCli({"history", "--data-dir", dir.Path().string()});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(
        text.out,
        "2026-12-25T09:20:44Z single UTG 8 behind 9.9BB pot 2.4BB M 4.16 eff 33.28 K9o power 12 allin wrong\n"
        "2026-12-25T09:21:40Z mistakes BTN 2 behind 15.0BB pot 2.4BB M 6.25 eff 12.5 AA power inf allin "
        "right\n");
}

TEST(HistoryCommand, AnEmptyFolderHasOnlyTheHeaderAndAMissingOneIsAnError) {
    test::TempDir dir;
    auto empty = RunCli({"history", "--csv", "--data-dir", dir.Path().string()});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out,
              "time,drill,position,behind,stack_bb,pot_bb,m_point,effective_m,hand,power,answer,correct,saw_chart\n");
    const std::vector<std::string> bad[] = {
        {"history", "--data-dir", (dir.Path() / "none").string()},
        {"history", "--data-dir"},
        {"history", "--csv", "--csv"},
        {"history", "extra"},
    };
    for (const auto& args : bad) {
        auto result = RunCli(args);
        EXPECT_EQ(result.status, 2) << args.back();
        EXPECT_TRUE(result.out.empty()) << args.back();
        EXPECT_EQ(result.err.rfind("error: history: ", 0), 0u) << result.err;
    }
}

// Rows another program wrote: only the valid ones are exported, each field as
// RFC 4180 quotes it, and standard error says how many were left out.
TEST(HistoryCommand, ExportsOnlyValidRowsAndCountsTheRest) {
    OneHand f;
    Sql(f.file,
        "INSERT INTO history(time, drill, position, behind, stack_tenths, pot_tenths, m_hundredths, "
        "effective_m_hundredths, hand, power, answer, correct) VALUES"
        "(1, 'single', 'U,\"T' || char(10) || 'G', 8, 99, 24, 416, 3328, 'K9o', 12, 'allin', 0),"
        "(1, 'single', 'UTG', 8, 99, 24, 416, 3328, '" + std::string(100000, 'A') + "', 12, 'allin', 0),"
        "(1, 'single', char(27) || '[2J', 8, 99, 24, 416, 3328, 'K9o', 12, 'allin', 0),"
        "(1, 'single', 'UTG', 8, 99, 24, 416, 3328, x'4b00396f', 12, 'allin', 0)");
    auto csv = test::RunProgram(PUSHFOLD_CLI, {"history", "--data-dir", f.dir.Path().string(), "--csv"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, std::string(kHeader) + kFirstLine);
    EXPECT_NE(csv.err.find("4 rows that do not read back were skipped"), std::string::npos) << csv.err;
    EXPECT_EQ(csv.err.find('\x1b'), std::string::npos);
    EXPECT_LT(csv.err.size(), 2000u);
}

// The export only reads: a history it cannot read is named and left as it
// is, an older one is not migrated, a writer at work does not stop it, and a
// folder that takes no writes is read.
TEST(HistoryCommand, ReadsWithoutChangingTheFile) {
    {
        SCOPED_TRACE("a damaged version");
        OneHand f;
        Sql(f.file, "UPDATE history_schema SET version = 'two'");
        const std::string before = test::ReadBytes(f.file);
        auto result = test::RunProgram(PUSHFOLD_CLI, {"history", "--data-dir", f.dir.Path().string(), "--csv"});
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("version is missing or unreadable"), std::string::npos) << result.err;
        EXPECT_EQ(test::ReadBytes(f.file), before);
        for (const auto& entry : std::filesystem::directory_iterator(f.dir.Path())) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
        }
    }
    {
        SCOPED_TRACE("an older version");
        OneHand f;
        Sql(f.file, "UPDATE history_schema SET version = 1; DROP TABLE history_tally");
        auto result = test::RunProgram(PUSHFOLD_CLI, {"history", "--data-dir", f.dir.Path().string(), "--csv"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, std::string(kHeader) + kFirstLine);
        sqlite3* db = nullptr;
        sqlite3_open(f.file.c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT version FROM history_schema", -1, &statement, nullptr);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(statement, 0), 1) << "the export migrated the file";
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    {
        SCOPED_TRACE("another process writing");
        OneHand f;
        sqlite3* writer = nullptr;
        ASSERT_EQ(sqlite3_open(f.file.c_str(), &writer), SQLITE_OK);
        std::unique_ptr<sqlite3, int (*)(sqlite3*)> closeWriter(writer, sqlite3_close);
        ASSERT_EQ(sqlite3_exec(writer,
                               "BEGIN IMMEDIATE; INSERT INTO history(time, drill, position, behind, stack_tenths, "
                               "pot_tenths, m_hundredths, effective_m_hundredths, hand, power, answer, correct) "
                               "VALUES(1, 'single', 'UTG', 8, 99, 24, 416, 3328, 'AA', 999, 'allin', 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        auto result = test::RunProgram(PUSHFOLD_CLI, {"history", "--data-dir", f.dir.Path().string(), "--csv"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, std::string(kHeader) + kFirstLine) << "only what is committed";
        sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    }
    {
        SCOPED_TRACE("a read-only folder");
        OneHand f;
        ASSERT_EQ(chmod(f.dir.Path().c_str(), 0555), 0);
        auto result = test::RunProgram(PUSHFOLD_CLI, {"history", "--data-dir", f.dir.Path().string(), "--csv"}, "",
                                       test::AsAnotherUserPrefix());
        chmod(f.dir.Path().c_str(), 0700);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, std::string(kHeader) + kFirstLine);
    }
}

}  // namespace
}  // namespace pushfold
