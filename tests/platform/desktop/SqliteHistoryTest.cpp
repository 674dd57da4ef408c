#include "platform/SqliteHistory.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "support/FileBytes.h"
#include "support/HistoryRows.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;
using test::AsAnotherUser;
using test::LoggedContaining;
using test::ReadBytes;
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
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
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

std::vector<HistoryRow> Rows(int32_t count, int32_t first = 0) {
    std::vector<HistoryRow> rows;
    for (int32_t n = first; n < first + count; ++n) {
        rows.push_back(SampleRow(n));
    }
    return rows;
}

std::vector<LogLine> LinesAt(LogLevel level) {
    std::vector<LogLine> lines;
    for (auto& line : Log::PeekCaptured()) {
        if (line.level == level) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<fs::path> Named(const fs::path& dir, const std::string& part) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(part) != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return done();
}

SqliteHistory& AsSqlite(HistoryStore& history) {
    auto* sqlite = dynamic_cast<SqliteHistory*>(&history);
    if (sqlite == nullptr) {
        throw std::runtime_error("the history fell back to memory");
    }
    return *sqlite;
}

// A data folder with its settings and its history, opened as the app does.
struct DataFolder {
    TempDir dir;
    fs::path settings = dir / SqliteStore::kFileName;
    fs::path file = dir / SqliteHistory::kFileName;

    DataFiles Open() const { return OpenDataFiles(dir.Path()); }
    // Settings and `rows` hands, then closed.
    void Fill(int32_t rows) const {
        DataFiles files = Open();
        files.store->SetText("LocalizeSetting", "English");
        files.store->SetInt("0_Fix_10BB", 3);
        files.history->AppendAll(Rows(rows));
    }
};

TEST(SqliteHistory, KeepsEveryRowInOrderInAFileOfItsOwn) {
    DataFolder f;
    f.Fill(3);
    DataFiles files = f.Open();
    EXPECT_EQ(files.history->All(), Rows(3));
    EXPECT_EQ(Count(f.file, "SELECT version FROM history_schema"), SqliteHistory::kSchemaVersion);
    // A call spot reads back as written, and its miss is on the drill's list.
    files.history->Append(test::CallRow(3));
    EXPECT_EQ(files.history->All().back(), test::CallRow(3));
    const MistakeSpots missed = files.history->Mistakes();
    EXPECT_TRUE(std::any_of(missed.spots().begin(), missed.spots().end(),
                            [](const MistakeSpot& spot) { return spot.position == "BB vs UTG"; }));
    EXPECT_EQ(Count(f.settings, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'history%'"), 0);
    files.history->Clear();
    EXPECT_TRUE(files.history->All().empty());
    EXPECT_EQ(files.history->Summary(0).all, HistoryTally{});
}

// A history from before the seen-the-chart mark gains it: its hands read as
// answered without the chart, new hands keep the mark, and practice leaves
// the mistakes drill alone.
TEST(SqliteHistory, AHistoryFromBeforeTheChartMarkIsMigrated) {
    DataFolder f;
    f.Fill(3);
    Sql(f.file, "ALTER TABLE history DROP COLUMN saw_chart; UPDATE history_schema SET version = 2");
    DataFiles files = f.Open();
    EXPECT_EQ(files.history->All(), Rows(3));
    HistoryRow peeked = Rows(4).back();
    peeked.correct = false;
    peeked.hand = "AJo";
    peeked.sawChart = true;
    files.history->Append(peeked);
    EXPECT_EQ(files.history->All().back(), peeked);
    EXPECT_EQ(Count(f.file, "SELECT version FROM history_schema"), SqliteHistory::kSchemaVersion);
    const MistakeSpots mistakes = files.history->Mistakes();
    for (const MistakeSpot& spot : mistakes.spots()) {
        EXPECT_NE(spot.hand, "AJo") << "a miss with the chart open is no mistake to drill";
    }
}

TEST(SqliteHistory, CarriesTheHandsOfAnOlderBuildOutOfTheSettingsFile) {
    DataFolder f;
    {
        auto store = SqliteStore::Open(f.dir.Path());
        store->SetText("LocalizeSetting", "English");
    }
    Sql(f.settings,
        "CREATE TABLE history(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, drill TEXT NOT NULL, "
        "position TEXT NOT NULL, behind INTEGER NOT NULL, stack_tenths INTEGER NOT NULL, "
        "pot_tenths INTEGER NOT NULL, m_hundredths INTEGER NOT NULL, effective_m_hundredths INTEGER NOT NULL, "
        "hand TEXT NOT NULL, power INTEGER NOT NULL, answer TEXT NOT NULL, correct INTEGER NOT NULL);"
        "CREATE TABLE history_schema(version INTEGER NOT NULL); INSERT INTO history_schema VALUES(1);"
        "INSERT INTO history VALUES(1, 1700000000, 'single', 'UTG', 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 1);"
        "INSERT INTO history VALUES(2, 1700000001, 'mistakes', 'UTG', 8, 99, 24, 412, 3296, 'K9o', 12, 'fold', 0);");
    Log::ClearCaptured();
    DataFiles files = f.Open();
    ASSERT_EQ(files.history->All().size(), 2u);
    EXPECT_EQ(files.history->Summary(0).all, (HistoryTally{2, 1}));
    EXPECT_EQ(files.history->Mistakes().spots().size(), 1u);
    EXPECT_TRUE(LoggedContaining("moved 2 hands"));
    EXPECT_EQ(Count(f.settings, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'history%'"), 0);
    EXPECT_EQ(files.store->GetText("LocalizeSetting"), "English");
}

// A file of the build before the reference column (version 3, tallies and
// all): its hands read as judged by the power number, its counts stay, and
// new hands keep the reference that judged them.
TEST(SqliteHistory, AFileOfVersionThreeGainsTheReferenceColumn) {
    DataFolder f;
    {
        auto history = SqliteHistory::Open(f.dir.Path());
        history->Append(SampleRow(1));
        history->Append(SampleRow(2));
    }
    // Back to what version 3 wrote: the same rows and tallies, no reference.
    Sql(f.file, "ALTER TABLE history DROP COLUMN reference; UPDATE history_schema SET version = 3;");
    ASSERT_EQ(Count(f.file, "SELECT version FROM history_schema"), 3);
    Log::ClearCaptured();
    {
        auto history = SqliteHistory::Open(f.dir.Path());
        const auto rows = history->All();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], SampleRow(1));
        EXPECT_EQ(rows[1].reference, "power");
        EXPECT_EQ(history->Summary(0).all.asked, 2);
        HistoryRow nash = SampleRow(3);
        nash.reference = "satellite";
        history->Append(nash);
        EXPECT_EQ(history->All().back(), nash);
    }
    EXPECT_EQ(Count(f.file, "SELECT version FROM history_schema"), SqliteHistory::kSchemaVersion);
    EXPECT_EQ(Count(f.file, "SELECT count(*) FROM history WHERE reference = 'power'"), 2);
    EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
    // A reference no build writes is a row that does not read back.
    Sql(f.file, "UPDATE history SET reference = 'gto' WHERE id = 1");
    auto history = SqliteHistory::Open(f.dir.Path());
    EXPECT_EQ(history->All().size(), 2u);
}

// Version 5 keeps a missed spot per reference: a file of version 4 has its
// list made again from the rows, each miss under the reference that judged it.
TEST(SqliteHistory, AFileOfVersionFourListsEachMissUnderItsReference) {
    DataFolder f;
    HistoryRow power = SampleRow(1);
    power.correct = false;
    HistoryRow chip = power;
    chip.time += 1;
    chip.reference = "chip";
    {
        auto history = SqliteHistory::Open(f.dir.Path());
        history->Append(power);
        history->Append(chip);
        ASSERT_EQ(history->Mistakes().spots().size(), 2u);
    }
    // Back to what version 4 wrote: one spot for both misses, no reference.
    Sql(f.file,
        "DROP TABLE history_spot;"
        "CREATE TABLE history_spot(position TEXT NOT NULL, stack_tenths INTEGER NOT NULL, hand TEXT NOT NULL, "
        "behind INTEGER NOT NULL, pot_tenths INTEGER NOT NULL, right_in_a_row INTEGER NOT NULL, "
        "last_asked INTEGER NOT NULL, listed INTEGER NOT NULL, PRIMARY KEY(position, stack_tenths, hand)) "
        "WITHOUT ROWID;"
        "INSERT INTO history_spot SELECT position, stack_tenths, hand, behind, pot_tenths, 0, 1, 0 FROM history "
        "WHERE id = 1;"
        "UPDATE history_schema SET version = 4;");
    Log::ClearCaptured();
    auto history = SqliteHistory::Open(f.dir.Path());
    EXPECT_EQ(Count(f.file, "SELECT version FROM history_schema"), SqliteHistory::kSchemaVersion);
    std::vector<MistakeSpot> spots = history->Mistakes().spots();
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0].reference, "power");
    EXPECT_EQ(spots[1].reference, "chip");
    EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
    // Right twice under chip EV, another hand between: only that miss leaves.
    HistoryRow other = chip;  // the same hand judged by another reference is another spot
    other.reference = "final";
    for (HistoryRow row : {chip, other, chip}) {
        row.correct = true;
        history->Append(row);
    }
    spots = history->Mistakes().spots();
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_EQ(spots[0].reference, "power");
    // And so it reads back from the file.
    history.reset();
    history = SqliteHistory::Open(f.dir.Path());
    spots = history->Mistakes().spots();
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_EQ(spots[0].reference, "power");
}

// Damage in the history's file costs the history at most, never the
// settings; what still reads is carried into the fresh file.
TEST(SqliteHistory, DamageToTheHistoryNeverCostsTheSettings) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> damage;
        size_t atLeast;  // rows the fresh file keeps
    } cases[] = {
        // SQLite would read the missing byte as a zero, and the full check pass.
        {"cut by one byte", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 1); }, 1990},
        {"cut in half", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, 100},
        {"a page of rows overwritten",
         [](const fs::path& file) {
             std::string bytes = ReadBytes(file);
             for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 4096 && i < bytes.size(); i += 7) {
                 bytes[i] = static_cast<char>(~bytes[i]);
             }
             std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
         },
         100},
        {"a garbled version", [](const fs::path& file) { Sql(file, "UPDATE history_schema SET version = 'two'"); },
         2000},
        {"no version", [](const fs::path& file) { Sql(file, "DROP TABLE history_schema"); }, 2000},
        {"a version of no row", [](const fs::path& file) { Sql(file, "DELETE FROM history_schema"); }, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder f;
        f.Fill(2000);
        ASSERT_FALSE(fs::exists(fs::path(f.file.string() + "-wal")));
        const std::string settingsBefore = ReadBytes(f.settings);
        c.damage(f.file);
        Log::ClearCaptured();
        DataFiles files = f.Open();
        EXPECT_EQ(files.store->GetText("LocalizeSetting"), "English");
        EXPECT_EQ(files.store->GetInt("0_Fix_10BB"), 3);
        EXPECT_EQ(ReadBytes(f.settings), settingsBefore);
        EXPECT_TRUE(Named(f.dir.Path(), SqliteStore::kFileName + std::string(".corrupt-")).empty());
        auto aside = Named(f.dir.Path(), SqliteHistory::kFileName + std::string(".corrupt-"));
        std::erase_if(aside, [](const fs::path& path) { return path.string().ends_with("-wal") ||
                                                              path.string().ends_with("-shm"); });
        ASSERT_EQ(aside.size(), 1u);
        const auto errors = LinesAt(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(aside[0].string()), std::string::npos) << errors[0].text;
        const auto kept = files.history->All();
        EXPECT_GE(kept.size(), c.atLeast);
        EXPECT_EQ(files.history->Summary(0).all.asked, static_cast<int64_t>(kept.size()));
        files.history->Append(SampleRow(5000));
        EXPECT_EQ(files.history->All().back(), SampleRow(5000));
    }
}

TEST(SqliteHistory, ANewerHistoryIsLeftAloneAndThisRunsHandsKeptInMemory) {
    DataFolder f;
    f.Fill(1);
    Sql(f.file, "UPDATE history_schema SET version = 99");
    const std::string before = ReadBytes(f.file);
    Log::ClearCaptured();
    auto history = SqliteHistory::Open(f.dir.Path());
    EXPECT_TRUE(LoggedContaining("newer version"));
    history->Append(SampleRow(1));
    EXPECT_EQ(history->All(), Rows(1, 1));
    history.reset();
    EXPECT_EQ(ReadBytes(f.file), before);
}

// A history the reader cannot take is named with its cause for the caller to
// tell, and nothing is logged on the way.
TEST(SqliteHistory, AHistoryThatCannotBeReadIsNamedWithItsCauseAndNothingIsLogged) {
    const std::pair<const char*, const char*> cases[] = {
        {"UPDATE history_schema SET version = 99", "newer version (99)"},
        {"UPDATE history_schema SET version = 'two'", "version is missing or unreadable"},
    };
    for (const auto& [spoil, cause] : cases) {
        SCOPED_TRACE(spoil);
        DataFolder f;
        f.Fill(1);
        Sql(f.file, spoil);
        Log::ClearCaptured();
        auto opened = SqliteHistory::OpenForReading(f.file);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.failure().kind, Failure::Kind::Unavailable);
        EXPECT_NE(opened.failure().what.find(cause), std::string::npos) << opened.failure().what;
        ASSERT_FALSE(opened.failure().tried.empty());
        EXPECT_EQ(opened.failure().tried.front(), f.file.string());
        EXPECT_TRUE(Log::PeekCaptured().empty());
    }
}

// Rows another program wrote, of any content: each is skipped, with one line
// naming it, by every reader; the good rows around them are read.
TEST(SqliteHistory, RowsThatDoNotReadBackAreSkippedByEveryReader) {
    DataFolder f;
    // A file of another build, its columns without constraints.
    Sql(f.file,
        "CREATE TABLE history(id INTEGER PRIMARY KEY, time, drill, position, behind, stack_tenths, pot_tenths, "
        "m_hundredths, effective_m_hundredths, hand, power, answer, correct);"
        "CREATE TABLE history_schema(version INTEGER NOT NULL); INSERT INTO history_schema VALUES(1);");
    const std::string good = "1700000000, 'single', 'UTG', 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 0";
    const char* bad[] = {
        "1700000000, 'single', 'XYZ', 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 0",
        "1700000000, 'single', '', 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 0",
        "1700000000, 'single', NULL, 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 0",
        "1700000000, 'single', CAST(x'55ff47' AS TEXT), 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 0",
        "1700000000, 'single', x'555447', 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 0",
        "1700000000, 'single', 'U' || char(27) || '[2J', 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 0",
        "1700000000, 'single', 'UTG', 8, -30, 24, 412, 3296, 'K9o', 12, 'allin', 0",
        "1700000000, 'single', 'UTG', 8, '99', 24, 412, 3296, 'K9o', 12, 'allin', 0",
        "1700000000, 'single', 'UTG', 8, 99, 24, 412, 3296, 'ZZ', 12, 'allin', 0",
        "1700000000, 'single', 'UTG', 8, 99, 24, 412, 3296, 'K9', 12, 'allin', 0",
        "1700000000, 'single', 'UTG', 8, 99, 24, 412, 3296, zeroblob(1000000), 12, 'allin', 0",
        "1700000000, 'single', 'UTG', 8, 99, 24, 412, 3296, 'K9o' || char(0) || 'x', 12, 'allin', 0",
        "1700000000, 'single', 'UTG', 8, 99, 0, 412, 3296, 'K9o', 12, 'allin', 0",
        "1700000000, 'single', 'UTG', 99, 99, 24, 412, 3296, 'K9o', 12, 'allin', 0",
        "1700000000, 'single', 'UTG', 8, 99, 24, 412, 3296, 'K9o', 1099511627776, 'allin', 0",
        "1700000000, 'single', 'UTG', 8, 99, 24, 412, 3296, 'K9o', 12, 'call', 0",
        "1700000000, 'single', 'UTG', 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 2",
        "1.5, 'single', 'UTG', 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 0",
        "1700000000, 'quiz', 'UTG', 8, 99, 24, 412, 3296, 'K9o', 12, 'allin', 0",
    };
    std::string sql = "INSERT INTO history(" +
                      std::string("time, drill, position, behind, stack_tenths, pot_tenths, m_hundredths, "
                                  "effective_m_hundredths, hand, power, answer, correct") +
                      ") VALUES(" + good + ");";
    for (const char* row : bad) {
        sql += "INSERT INTO history(time, drill, position, behind, stack_tenths, pot_tenths, m_hundredths, "
               "effective_m_hundredths, hand, power, answer, correct) VALUES(" +
               std::string(row) + ");";
    }
    sql += "INSERT INTO history(time, drill, position, behind, stack_tenths, pot_tenths, m_hundredths, "
           "effective_m_hundredths, hand, power, answer, correct) VALUES(" +
           good + ");";
    Sql(f.file, sql);
    auto store = SqliteStore::Open(f.dir.Path());
    auto history = SqliteHistory::Open(f.dir.Path());
    Log::ClearCaptured();
    const auto rows = history->All();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].position, "UTG");
    const auto warnings = LinesAt(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), std::size(bad));
    for (size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_NE(warnings[i].text.find("hand " + std::to_string(i + 2)), std::string::npos) << warnings[i].text;
        EXPECT_LT(warnings[i].text.size(), 200u) << warnings[i].text;
    }
    const HistorySummary summary = history->Summary(1700000000);
    EXPECT_EQ(summary.all, (HistoryTally{2, 0}));
    EXPECT_EQ(summary.byPosition.size(), 1u);
    EXPECT_EQ(summary.byHand.size(), 1u);
    const MistakeSpots spots = history->Mistakes();
    ASSERT_EQ(spots.spots().size(), 1u);
    EXPECT_EQ(spots.spots()[0].position, "UTG");
    EXPECT_EQ(spots.answered(), 2);
}

// Another process holding the write lock: the frame does not wait for it,
// and no hand is lost, whether it is held during play or across start-up.
TEST(SqliteHistory, ALockHeldByAnotherProcessNeitherBlocksNorLosesHands) {
    for (const bool acrossStartUp : {false, true}) {
        SCOPED_TRACE(acrossStartUp ? "held across start-up" : "held during play");
        DataFolder f;
        f.Fill(1);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(f.file.c_str(), &other), SQLITE_OK);
        std::unique_ptr<sqlite3, int (*)(sqlite3*)> closeOther(other, sqlite3_close);
        std::unique_ptr<HistoryStore> history;
        if (!acrossStartUp) {
            history = SqliteHistory::Open(f.dir.Path());
        }
        // Exclusive locking mode keeps even readers out, as a stuck copy would.
        const char* hold = acrossStartUp ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                           "INSERT INTO history_meta SELECT * FROM history_meta WHERE 0;"
                                         : "BEGIN IMMEDIATE; INSERT INTO history_meta SELECT * FROM history_meta WHERE 0;";
        ASSERT_EQ(sqlite3_exec(other, hold, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        Log::ClearCaptured();
        if (acrossStartUp) {
            history = SqliteHistory::Open(f.dir.Path());
        }
        auto slowest = std::chrono::steady_clock::duration::zero();
        for (int32_t spot = 0; spot < 5; ++spot) {
            const auto start = std::chrono::steady_clock::now();
            history->AppendAll(Rows(4, 10 + 4 * spot));
            slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
        }
        // The bound is loose: the fault was a frame frozen for seconds.
        EXPECT_LT(slowest, std::chrono::milliseconds(500));
        EXPECT_EQ(AsSqlite(*history).PendingWrites(), 5u);
        EXPECT_EQ(history->Summary(0).all.asked, acrossStartUp ? 20 : 21) << "the kept hands are counted";
        ASSERT_EQ(LinesAt(LogLevel::Warning).size(), 1u);
        EXPECT_NE(LinesAt(LogLevel::Warning)[0].text.find(f.file.string()), std::string::npos);

        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        closeOther.reset();
        EXPECT_TRUE(WaitFor([&] { return AsSqlite(*history).PendingWrites() == 0; })) << "the kept hands never landed";
        EXPECT_EQ(LinesAt(LogLevel::Info).size(), 1u);
        EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
        history.reset();
        EXPECT_EQ(Count(f.file, "SELECT count(*) FROM history"), 21);
        auto reopened = SqliteHistory::Open(f.dir.Path());
        EXPECT_EQ(reopened->All().back(), SampleRow(29));
        EXPECT_EQ(reopened->Summary(0).all.asked, 21);
    }
}

// A disk that refuses a write (here a file size limit, as a full disk
// would): the hands wait in memory and are written once it takes them.
TEST(SqliteHistory, AWriteTheDiskRefusesIsKeptAndWrittenLater) {
    DataFolder f;
    f.Fill(2);
    const fs::path dir = f.dir.Path();
    const fs::path wal = f.file.string() + "-wal";
    // In a child of its own: the size limit binds the whole process.
    pid_t child = fork();
    if (child == 0) {
        _exit([&] {
            signal(SIGXFSZ, SIG_IGN);
            auto history = SqliteHistory::Open(dir);
            history->Append(SampleRow(2));
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit before = limit;
            limit.rlim_cur = static_cast<rlim_t>(fs::file_size(wal));
            setrlimit(RLIMIT_FSIZE, &limit);
            history->AppendAll(Rows(4, 3));
            history->Append(SampleRow(7));
            const size_t kept = AsSqlite(*history).PendingWrites();
            const size_t read = history->All().size();
            setrlimit(RLIMIT_FSIZE, &before);
            if (kept != 2) {
                return 30;
            }
            if (read != 8) {
                return 31;
            }
            if (!WaitFor([&] { return AsSqlite(*history).PendingWrites() == 0; })) {
                return 32;
            }
            // Started on a full disk, with no file yet: it is made once there is room.
            history.reset();
            fs::remove(f.file);
            limit.rlim_cur = 0;
            setrlimit(RLIMIT_FSIZE, &limit);
            auto late = SqliteHistory::Open(dir);
            late->AppendAll(Rows(3, 20));
            const size_t waiting = late->All().size();
            setrlimit(RLIMIT_FSIZE, &before);
            if (waiting != 3) {
                return 33;
            }
            if (!WaitFor([&] { return AsSqlite(*late).PendingWrites() == 0; })) {
                return 34;
            }
            return 0;
        }());
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
        << "30: not kept, 31: not read meanwhile, 32: never written, 33: a start on a full disk lost the "
           "hands, 34: they were never written";
    EXPECT_EQ(Count(f.file, "SELECT count(*) FROM history"), 3);
}

// The files belong to the player but take no writes: what is there is read,
// this run's hands are kept in memory, and one line says so with the cause.
TEST(SqliteHistory, AReadOnlyFileOrFolderIsReadAndThisRunsHandsKept) {
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
        DataFolder f;
        f.Fill(3);
        const fs::path dir = f.dir.Path();
        if (folder) {
            ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
        } else {
            ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
            ASSERT_EQ(chmod(f.file.c_str(), 0444), 0);
            ASSERT_EQ(chmod(f.settings.c_str(), 0666), 0);
        }
        const std::string before = ReadBytes(f.file);
        int status = AsAnotherUser(
            dir,
            [&] {
                Log::ClearCaptured();
                DataFiles files = OpenDataFiles(dir);
                if (files.store->GetText("LocalizeSetting") != "English") {
                    return 40;
                }
                if (files.history->All().size() != 3) {
                    return 41;
                }
                files.history->AppendAll(Rows(2, 3));
                if (files.history->All().size() != 5 || files.history->Summary(0).all.asked != 5) {
                    return 42;
                }
                const auto warnings = LinesAt(LogLevel::Warning);
                if (warnings.size() != 1 || !LinesAt(LogLevel::Error).empty()) {
                    return 43;
                }
                const char* cause = folder ? "Permission denied" : "read-only";
                return warnings[0].text.find(cause) != std::string::npos ? 0 : 44;
            },
            true);
        chmod(dir.c_str(), 0700);
        EXPECT_EQ(status, 0) << "40: settings not read, 41: hands not read, 42: this run's hands not kept, "
                                "43: not one warning, 44: cause not named";
        EXPECT_EQ(ReadBytes(f.file), before);
    }
}

// One spot is one transaction: a write that fails on its third hand leaves
// none of the four in the file, and all four go in together later.
TEST(SqliteHistory, OneSpotIsWrittenWholeOrNotAtAll) {
    DataFolder f;
    f.Fill(0);
    auto history = SqliteHistory::Open(f.dir.Path());
    Sql(f.file, "CREATE TRIGGER refuse BEFORE INSERT ON history WHEN NEW.time = 1700000012 "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    history->AppendAll(Rows(4, 10));
    EXPECT_EQ(Count(f.file, "SELECT count(*) FROM history"), 0);
    EXPECT_EQ(history->All(), Rows(4, 10));
    Sql(f.file, "DROP TRIGGER refuse");
    EXPECT_TRUE(WaitFor([&] { return AsSqlite(*history).PendingWrites() == 0; }));
    EXPECT_EQ(Count(f.file, "SELECT count(*) FROM history"), 4);
}

// The file replaced (as mv does) or its folder removed under the running
// app: one line says so, this run's data stays readable, and the old WAL
// does not spill into the file that took its place.
TEST(SqliteHistory, AFileReplacedOrRemovedUnderTheAppIsNoticedAndThisRunKept) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "folder removed" : "files replaced");
        DataFolder f;
        TempDir elsewhere;
        {
            DataFiles other = OpenDataFiles(elsewhere.Path());
            other.store->SetText("LocalizeSetting", "Japanese");
            other.history->Append(SampleRow(100));
        }
        DataFiles files = f.Open();
        files.store->SetText("LocalizeSetting", "English");
        files.history->Append(SampleRow(1));
        if (removed) {
            fs::remove_all(f.dir.Path());
        } else {
            fs::rename(elsewhere / SqliteStore::kFileName, f.settings);
            fs::rename(elsewhere / SqliteHistory::kFileName, f.file);
        }
        Log::ClearCaptured();
        files.store->SetInt("0_Fix_10BB", 2);
        files.history->Append(SampleRow(2));
        files.history->Append(SampleRow(3));
        EXPECT_EQ(files.store->GetInt("0_Fix_10BB"), 2);
        EXPECT_EQ(files.history->All(), Rows(3, 1));
        const auto warnings = LinesAt(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 2u);
        for (const auto& line : warnings) {
            EXPECT_NE(line.text.find(removed ? "was removed" : "was replaced"), std::string::npos) << line.text;
        }
        files = {};
        if (!removed) {
            DataFiles reopened = f.Open();
            EXPECT_EQ(reopened.store->GetText("LocalizeSetting"), "Japanese");
            EXPECT_EQ(reopened.history->All(), Rows(1, 100));
            EXPECT_TRUE(Named(f.dir.Path(), ".corrupt-").empty());
        }
    }
}

// What a start killed while making its files left behind is removed by the
// next; the files of a start still running are not.
TEST(SqliteHistory, StrayFilesOfADeadStartAreRemoved) {
    DataFolder f;
    pid_t dead = fork();
    if (dead == 0) {
        _exit(0);
    }
    waitpid(dead, nullptr, 0);
    const std::string deadTag = ".new-" + std::to_string(dead) + "-1";
    const std::string liveTag = ".new-" + std::to_string(getppid()) + "-1";
    std::vector<fs::path> strays;
    std::vector<fs::path> live;
    for (const char* name : {SqliteStore::kFileName, SqliteHistory::kFileName}) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            strays.push_back(f.dir / (name + deadTag + suffix));
        }
        live.push_back(f.dir / (name + liveTag));
    }
    for (const auto& path : strays) {
        std::ofstream(path) << "x";
    }
    for (const auto& path : live) {
        std::ofstream(path) << "x";
    }
    DataFiles files = f.Open();
    for (const auto& path : strays) {
        EXPECT_FALSE(fs::exists(path)) << path;
    }
    for (const auto& path : live) {
        EXPECT_TRUE(fs::exists(path)) << path;
    }
}

}  // namespace
}  // namespace pushfold
