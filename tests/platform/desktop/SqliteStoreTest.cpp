#include "platform/SqliteStore.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

extern char** environ;

namespace pushfold {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;

// The writer half of the kill test runs in a fresh copy of this program,
// started with these variables: it stores values and acknowledges each one on
// fd 3 until it is killed. It runs before main, so gtest never starts there.
constexpr const char* kWriterDirVar = "PUSHFOLD_TEST_STORE_WRITER_DIR";
constexpr int kAckFd = 3;
constexpr int kWriterMaxWrites = 100000;

// A prefix and a number; built piecewise because GCC 12 at -O2 misreports
// "literal" + std::to_string(i) (-Wrestrict).
std::string Numbered(const char* prefix, int32_t i) {
    std::string text(prefix);
    text += std::to_string(i);
    return text;
}

[[maybe_unused]] const bool writerRan = [] {
    const char* dir = std::getenv(kWriterDirVar);
    if (dir == nullptr) {
        return false;
    }
    Log::SetEcho(Log::Echo::Silent);
    auto store = SqliteStore::Open(dir);
    for (int32_t i = 0; i < kWriterMaxWrites; ++i) {
        store->SetInt(Numbered("n", i), i);
        store->SetText(Numbered("t", i), Numbered("value ", i));
        if (write(kAckFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            _exit(3);
        }
    }
    _exit(0);
}();

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(Log::Echo::Silent);
        Log::ClearCaptured();
    }
    void TearDown() override { Log::SetEcho(Log::Echo::Stderr); }

    std::unique_ptr<SqliteStore> OpenSqlite() {
        auto store = SqliteStore::Open(dir_.Path());
        auto* sqlite = dynamic_cast<SqliteStore*>(store.get());
        EXPECT_NE(sqlite, nullptr) << "fell back to memory";
        if (sqlite == nullptr) {
            return nullptr;
        }
        store.release();
        return std::unique_ptr<SqliteStore>(sqlite);
    }

    fs::path File() const { return dir_ / SqliteStore::kFileName; }

    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.Path())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    TempDir dir_;
};

std::vector<LogLine> LinesAt(LogLevel level) {
    std::vector<LogLine> lines;
    for (auto& line : Log::PeekCaptured()) {
        if (line.level == level) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(SqliteStoreTest, IntsAndTextsRoundTripIndependentlyAndSurviveReopen) {
    {
        auto store = OpenSqlite();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("missing"), 0);
        EXPECT_EQ(store->GetInt("missing", 15), 15);
        EXPECT_EQ(store->GetText("missing"), "");
        EXPECT_FALSE(store->HasInt("missing"));

        store->SetInt("CustomAnte", 100);
        store->SetText("CustomAnte", "text under the same key");
        store->SetInt("Min", INT32_MIN);
        store->SetInt("Max", INT32_MAX);
        store->SetInt("Zero", 0);
        store->SetText("Empty", "");
        store->SetInt("Overwritten", 1);
        store->SetInt("Overwritten", 2);

        EXPECT_TRUE(store->HasInt("Zero"));
        EXPECT_FALSE(store->HasText("Zero"));
        EXPECT_TRUE(store->HasText("Empty"));
        EXPECT_FALSE(store->HasInt("Empty"));
    }
    auto store = OpenSqlite();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CustomAnte"), 100);
    EXPECT_EQ(store->GetText("CustomAnte"), "text under the same key");
    EXPECT_EQ(store->GetInt("Min"), INT32_MIN);
    EXPECT_EQ(store->GetInt("Max"), INT32_MAX);
    EXPECT_EQ(store->GetInt("Zero", 7), 0);
    EXPECT_TRUE(store->HasText("Empty"));
    EXPECT_EQ(store->GetText("Empty"), "");
    EXPECT_EQ(store->GetInt("Overwritten"), 2);
    EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
}

TEST_F(SqliteStoreTest, OddKeysAndValuesStayData) {
    const std::string odd[] = {
        "",
        "it's",
        "say \"hi\"",
        "a; b; c",
        "x'); DROP TABLE ints; --",
        "?1 ?2 :name @v $x",
        "%s%n%d",
        "back\\slash",
        "line\nbreak\ttab",
        "「英語」に切り替え",
        std::string(5000, 'z'),
    };
    {
        auto store = OpenSqlite();
        ASSERT_TRUE(store);
        for (size_t i = 0; i < std::size(odd); ++i) {
            store->SetText(odd[i], odd[(i + 1) % std::size(odd)]);
            store->SetInt(odd[i], static_cast<int32_t>(i) + 1);
        }
    }
    auto store = OpenSqlite();
    ASSERT_TRUE(store);
    for (size_t i = 0; i < std::size(odd); ++i) {
        SCOPED_TRACE(odd[i].substr(0, 40));
        EXPECT_EQ(store->GetText(odd[i]), odd[(i + 1) % std::size(odd)]);
        EXPECT_EQ(store->GetInt(odd[i]), static_cast<int32_t>(i) + 1);
    }
    // A near miss of a stored key finds nothing.
    EXPECT_FALSE(store->HasText("it''s"));
    EXPECT_FALSE(store->HasText("IT'S"));
}

struct CorruptCase {
    const char* name;
    // Leaves a damaged store in `dir`; returns the bytes it left in the main file.
    std::function<void(const fs::path& dir)> damage;
};

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Garbage(size_t size) {
    std::string bytes(size, '\0');
    uint32_t x = 12345;
    for (auto& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

const CorruptCase kCorruptCases[] = {
    {"GarbageBytes",
     [](const fs::path& dir) {
         WriteBytes(dir / SqliteStore::kFileName, Garbage(8192));
         WriteBytes(dir / (std::string(SqliteStore::kFileName) + "-wal"), Garbage(100));
     }},
    {"TruncatedRealDatabase",
     [](const fs::path& dir) {
         {
             std::string error;
             auto store = SqliteStore::OpenFile(dir / SqliteStore::kFileName, error);
             ASSERT_TRUE(store) << error;
             for (int i = 0; i < 400; ++i) {
                 store->SetText(Numbered("key", i), std::string(300, static_cast<char>('a' + i % 26)));
             }
         }  // closing checkpoints the WAL into the main file
         fs::path file = dir / SqliteStore::kFileName;
         ASSERT_FALSE(fs::exists(dir / (std::string(SqliteStore::kFileName) + "-wal")));
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"DirectoryInTheWay", [](const fs::path& dir) { fs::create_directory(dir / SqliteStore::kFileName); }},
};

class SqliteStoreCorruptTest : public SqliteStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SqliteStoreCorruptTest, IsMovedAsideAndAFreshStoreWorks) {
    GetParam().damage(dir_.Path());
    bool wasFile = fs::is_regular_file(File());
    std::string before = wasFile ? ReadBytes(File()) : "";
    bool hadWal = fs::exists(dir_ / (std::string(SqliteStore::kFileName) + "-wal"));

    {
        auto store = OpenSqlite();
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasText("key1"));
        store->SetInt("after", 42);
    }

    auto aside = AsideFiles();
    ASSERT_FALSE(aside.empty());
    const fs::path& moved = aside.front();
    if (wasFile) {
        EXPECT_EQ(ReadBytes(moved), before) << "the damaged file must be kept as it was";
    }
    if (hadWal) {
        EXPECT_TRUE(fs::exists(moved.string() + "-wal"));
    }
    auto errors = LinesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(File().string()), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find(moved.string()), std::string::npos) << errors[0].text;

    Log::ClearCaptured();
    auto reopened = OpenSqlite();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("after"), 42);
    EXPECT_TRUE(Log::PeekCaptured().empty());
    EXPECT_EQ(AsideFiles().size(), aside.size());
}

INSTANTIATE_TEST_SUITE_P(Damage, SqliteStoreCorruptTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, SecondCorruptionInTheSameSecondGetsItsOwnAsideName) {
    WriteBytes(File(), Garbage(4096));
    SqliteStore::Open(dir_.Path());
    WriteBytes(File(), Garbage(5000));
    SqliteStore::Open(dir_.Path());
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::set<size_t> sizes{fs::file_size(aside[0]), fs::file_size(aside[1])};
    EXPECT_EQ(sizes, (std::set<size_t>{4096, 5000}));
}

TEST_F(SqliteStoreTest, AStoreLockedByAnotherConnectionIsLeftAlone) {
    OpenSqlite()->SetInt("kept", 7);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Exclusive locking mode keeps the lock after the write, as a stuck
    // second copy of the app would.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT OR REPLACE INTO ints VALUES('other', 1); COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);

    auto locked = SqliteStore::Open(dir_.Path());
    EXPECT_NE(dynamic_cast<MemoryStore*>(locked.get()), nullptr);
    EXPECT_TRUE(AsideFiles().empty()) << "a sound file must not be moved aside";
    EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
    ASSERT_EQ(LinesAt(LogLevel::Warning).size(), 1u);
    sqlite3_close(other);

    auto store = OpenSqlite();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("kept"), 7);
    EXPECT_EQ(store->GetInt("other"), 1);
}

TEST_F(SqliteStoreTest, UnusableDirectoryFallsBackToMemoryWithAWarning) {
    WriteBytes(dir_ / "plainfile", "x");
    const fs::path unusable[] = {dir_ / "plainfile" / "pushfold", dir_ / "plainfile"};
    for (const auto& dir : unusable) {
        SCOPED_TRACE(dir.string());
        Log::ClearCaptured();
        auto store = SqliteStore::Open(dir);
        ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
        store->SetInt("k", 3);
        EXPECT_EQ(store->GetInt("k"), 3);
        auto warnings = LinesAt(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].text.find(dir.string()), std::string::npos) << warnings[0].text;
        EXPECT_NE(warnings[0].text.find("memory"), std::string::npos) << warnings[0].text;
    }
    EXPECT_EQ(ReadBytes(dir_ / "plainfile"), "x");
}

TEST_F(SqliteStoreTest, EveryAcknowledgedWriteSurvivesAKilledProcess) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Close the read end first: it may itself be fd 3.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kAckFd);

    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.push_back(std::string(kWriterDirVar) + "=" + dir_.Path().string());
    std::vector<char*> envp;
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    ASSERT_EQ(spawned, 0);

    // Kill right after an acknowledgement, while the writer is mid-stream.
    constexpr int kKillAfter = 300;
    int32_t last = -1;
    int32_t ack = 0;
    while (last + 1 < kKillAfter && read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
        ASSERT_EQ(ack, last + 1);
        last = ack;
    }
    kill(child, SIGKILL);
    // Acknowledgements already in the pipe count as well.
    while (read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
        last = ack;
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own: " << status;
    ASSERT_GE(last + 1, kKillAfter);

    auto store = OpenSqlite();
    ASSERT_TRUE(store);
    for (int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(store->GetInt(Numbered("n", i), -1), i) << "acknowledged write " << i << " lost";
        ASSERT_EQ(store->GetText(Numbered("t", i)), Numbered("value ", i));
    }
    EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
}

}  // namespace
}  // namespace pushfold
