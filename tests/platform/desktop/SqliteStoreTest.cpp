#include "platform/SqliteStore.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Result.h"
#include "support/FileBytes.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

extern char** environ;

namespace pushfold {
namespace {

namespace fs = std::filesystem;
using test::AsAnotherUser;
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

// The first-start half of the race test: a fresh copy of this program that
// says it is ready on fd 4, waits until fd 3 closes, opens the store and
// writes its own key.
constexpr const char* kStarterDirVar = "PUSHFOLD_TEST_STORE_STARTER_DIR";
constexpr const char* kStarterKeyVar = "PUSHFOLD_TEST_STORE_STARTER_KEY";
constexpr int kGoFd = 3;
constexpr int kReadyFd = 4;

[[maybe_unused]] const bool starterRan = [] {
    const char* dir = std::getenv(kStarterDirVar);
    const char* key = std::getenv(kStarterKeyVar);
    if (dir == nullptr || key == nullptr) {
        return false;
    }
    Log::SetEcho(Log::Echo::Silent);
    char go = 0;
    if (write(kReadyFd, &go, 1) != 1) {
        _exit(3);
    }
    [[maybe_unused]] ssize_t ignored = read(kGoFd, &go, 1);
    auto store = SqliteStore::Open(dir);
    if (dynamic_cast<SqliteStore*>(store.get()) == nullptr) {
        _exit(4);
    }
    store->SetInt(key, 1);
    store.reset();
    _exit(0);
}();

// Starts a copy of this program with `extra` added to its environment and
// the go and ready pipes as its fds 3 and 4.
pid_t SpawnStarter(const std::vector<std::string>& extra, const int (&go)[2], const int (&ready)[2]) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, go[1]);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_adddup2(&actions, go[0], kGoFd);
    posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyFd);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.insert(env.end(), extra.begin(), extra.end());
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
    return spawned == 0 ? child : -1;
}

class SqliteStoreTest : public ::testing::Test {
protected:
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
    // The fresh store keeps "key1", which still reads.
    bool salvages = false;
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
             auto opened = SqliteStore::OpenFile(dir / SqliteStore::kFileName);
             ASSERT_TRUE(opened) << opened.failure().what;
             auto& store = *opened;
             for (int i = 0; i < 400; ++i) {
                 store->SetText(Numbered("key", i), std::string(300, static_cast<char>('a' + i % 26)));
             }
         }  // closing checkpoints the WAL into the main file
         fs::path file = dir / SqliteStore::kFileName;
         ASSERT_FALSE(fs::exists(dir / (std::string(SqliteStore::kFileName) + "-wal")));
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     true},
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
        EXPECT_EQ(store->GetText("key1"), GetParam().salvages ? std::string(300, 'b') : "");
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

// OpenFile says what kept the file from serving, and where, and leaves the
// telling to its caller: damage and a lock are the two answers Open acts on.
TEST_F(SqliteStoreTest, AFileThatCannotServeIsNamedWithItsCauseAndNothingIsLogged) {
    struct Case {
        const char* name;
        std::function<sqlite3*(const fs::path& dir)> spoil;  // returns a connection to close after
        Failure::Kind kind;
        const char* cause;
    };
    const Case cases[] = {
        {"garbage", [](const fs::path& dir) {
             WriteBytes(dir / SqliteStore::kFileName, Garbage(8192));
             return static_cast<sqlite3*>(nullptr);
         }, Failure::Kind::Broken, "not a database"},
        {"cut short", [](const fs::path& dir) {
             kCorruptCases[1].damage(dir);
             return static_cast<sqlite3*>(nullptr);
         }, Failure::Kind::Broken, ""},
        {"locked", [](const fs::path& dir) {
             (*SqliteStore::OpenFile(dir / SqliteStore::kFileName))->SetInt("kept", 7);
             sqlite3* other = nullptr;
             sqlite3_open((dir / SqliteStore::kFileName).c_str(), &other);
             sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                          "INSERT OR REPLACE INTO ints VALUES('other', 1); COMMIT;", nullptr, nullptr, nullptr);
             return other;
         }, Failure::Kind::Busy, "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        sqlite3* holder = c.spoil(dir.Path());
        Log::ClearCaptured();
        auto opened = SqliteStore::OpenFile(dir / SqliteStore::kFileName);
        sqlite3_close(holder);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.failure().kind, c.kind);
        EXPECT_NE(opened.failure().what.find(c.cause), std::string::npos) << opened.failure().what;
        ASSERT_FALSE(opened.failure().tried.empty());
        EXPECT_EQ(opened.failure().tried.front(), (dir / SqliteStore::kFileName).string());
        EXPECT_TRUE(Log::PeekCaptured().empty()) << Log::PeekCaptured().front().text;
    }
}

TEST_F(SqliteStoreTest, AWalWithoutItsDatabaseIsMovedAside) {
    const fs::path wal = File().string() + "-wal";
    WriteBytes(wal, Garbage(100));
    auto store = OpenSqlite();
    ASSERT_TRUE(store);
    store->SetInt("after", 1);
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside[0].string().ends_with("-wal"));
    EXPECT_EQ(ReadBytes(aside[0]), Garbage(100));
}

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

TEST_F(SqliteStoreTest, FirstStartsAtOnceAllEndOnTheSameFile) {
    constexpr int kRounds = 12;
    constexpr int kStarters = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fs::path dir = dir_ / Numbered("round", round);
        // Pipe ends above 4, so that the moves to fds 3 and 4 overwrite none.
        int go[2];
        int ready[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(ready), 0);
        for (int* end : {&go[0], &go[1], &ready[0], &ready[1]}) {
            int moved = fcntl(*end, F_DUPFD_CLOEXEC, 10);
            close(*end);
            *end = moved;
        }
        std::vector<pid_t> children;
        for (int i = 0; i < kStarters; ++i) {
            children.push_back(SpawnStarter({std::string(kStarterDirVar) + "=" + dir.string(),
                                             std::string(kStarterKeyVar) + "=" + Numbered("starter", i)},
                                            go, ready));
            ASSERT_GT(children.back(), 0);
        }
        close(go[0]);
        close(ready[1]);
        // Once every starter waits on the pipe, closing it lets them all go.
        char byte = 0;
        for (int i = 0; i < kStarters; ++i) {
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
        }
        close(ready[0]);
        close(go[1]);
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "a starter ran on memory: " << status;
        }
        auto opened = SqliteStore::OpenFile(dir / SqliteStore::kFileName);
        ASSERT_TRUE(opened) << opened.failure().what;
        auto& store = *opened;
        for (int i = 0; i < kStarters; ++i) {
            EXPECT_EQ(store->GetInt(Numbered("starter", i)), 1) << "starter " << i << " lost its write";
        }
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.starts_with(SqliteStore::kFileName)) << name;
            EXPECT_EQ(name.find(".new-"), std::string::npos) << "left behind: " << name;
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "set aside: " << name;
        }
    }
}

struct UnopenableCase {
    const char* name;
    mode_t mode;
    bool needsRoot;  // the file must belong to someone else
};

class SqliteStoreUnopenableTest : public SqliteStoreTest,
                                  public ::testing::WithParamInterface<UnopenableCase> {};

TEST_P(SqliteStoreUnopenableTest, IsLeftWhereItIsAndUsedOnceItOpens) {
    if (GetParam().needsRoot && geteuid() != 0) {
        GTEST_SKIP() << "needs a file of another user";
    }
    OpenSqlite()->SetInt("kept", 7);
    std::string before = ReadBytes(File());
    ASSERT_EQ(chmod(File().c_str(), GetParam().mode), 0);

    const fs::path file = File();
    int status = AsAnotherUser(dir_.Path(), [&] {
        Log::ClearCaptured();
        auto store = SqliteStore::Open(file.parent_path());
        if (dynamic_cast<MemoryStore*>(store.get()) == nullptr) {
            return 10;
        }
        store->SetInt("kept", 9);
        if (store->GetInt("kept") != 9) {
            return 11;
        }
        auto warnings = LinesAt(LogLevel::Warning);
        if (warnings.size() != 1 || !LinesAt(LogLevel::Error).empty()) {
            return 12;
        }
        bool named = warnings[0].text.find(file.string()) != std::string::npos &&
                     warnings[0].text.find("Permission denied") != std::string::npos;
        return named ? 0 : 13;
    });
    EXPECT_EQ(status, 0)
        << "10: not in memory, 11: lost the write, 12: not one warning, 13: file or cause unnamed";
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(ReadBytes(File()), before);

    ASSERT_EQ(chmod(File().c_str(), 0600), 0);
    auto store = OpenSqlite();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("kept"), 7);
}

INSTANTIATE_TEST_SUITE_P(Permissions, SqliteStoreUnopenableTest,
                         ::testing::Values(UnopenableCase{"NoAccess", 0000, false},
                                           UnopenableCase{"OtherUsersPrivateFile", 0600, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, ALinkIntoADiskThatIsNotMountedIsLeftAndUsedOnceMounted) {
    // A mount point with nothing mounted on it, and one that does not exist.
    fs::create_directory(dir_ / "mnt");
    for (const fs::path& disk : {dir_ / "mnt", dir_ / "media" / "usb"}) {
        SCOPED_TRACE(disk.string());
        fs::remove(File());
        fs::create_symlink(disk / SqliteStore::kFileName, File());
        Log::ClearCaptured();
        auto store = SqliteStore::Open(dir_.Path());
        EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
        EXPECT_TRUE(fs::is_symlink(File()));
        EXPECT_FALSE(fs::exists(disk / SqliteStore::kFileName)) << "made a store on the bare mount point";
        EXPECT_TRUE(AsideFiles().empty());
        auto warnings = LinesAt(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].text.find(File().string()), std::string::npos) << warnings[0].text;
        EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
        store.reset();

        // The disk is mounted: its store is read.
        fs::create_directories(disk);
        (*SqliteStore::OpenFile(disk / SqliteStore::kFileName))->SetInt("kept", 7);
        auto mounted = OpenSqlite();
        ASSERT_TRUE(mounted);
        EXPECT_EQ(mounted->GetInt("kept"), 7);
    }
}

TEST_F(SqliteStoreTest, AReadOnlyStoreIsReadAndThisRunsWritesStayInMemory) {
    {
        auto store = OpenSqlite();
        store->SetInt("kept", 7);
        store->SetText("LocalizeSetting", "English");
    }
    std::string before = ReadBytes(File());
    ASSERT_EQ(chmod(File().c_str(), 0444), 0);
    const fs::path dir = dir_.Path();
    int status = AsAnotherUser(dir, [&] {
        Log::ClearCaptured();
        auto opened = SqliteStore::Open(dir);
        auto* store = dynamic_cast<SqliteStore*>(opened.get());
        if (store == nullptr || !store->IsReadOnly()) {
            return 20;
        }
        if (store->GetInt("kept") != 7 || store->GetText("LocalizeSetting") != "English") {
            return 21;
        }
        store->SetInt("kept", 9);
        store->SetText("SpeedSetting", "Fast");
        if (store->GetInt("kept") != 9 || store->GetText("SpeedSetting") != "Fast" ||
            !store->HasText("SpeedSetting")) {
            return 22;
        }
        auto warnings = LinesAt(LogLevel::Warning);
        bool one = warnings.size() == 1 && LinesAt(LogLevel::Error).empty() &&
                   warnings[0].text.find(dir.string()) != std::string::npos;
        return one ? 0 : 23;
    });
    EXPECT_EQ(status, 0)
        << "20: not read-only SQLite, 21: values not read, 22: writes not kept, 23: not one warning";
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(ReadBytes(File()), before);
    ASSERT_EQ(chmod(File().c_str(), 0644), 0);
    auto store = OpenSqlite();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("kept"), 7);
}

// A store of many ints whose key "key2000" is changed in place to "kez2000":
// the row then sits out of key order, where a lookup cannot find it, and the
// file still passes quick_check.
void StoreWithARowOutOfOrder(const fs::path& file) {
    {
        auto opened = SqliteStore::OpenFile(file);
        ASSERT_TRUE(opened) << opened.failure().what;
        auto& store = *opened;
        for (int32_t i = 1000; i < 3000; ++i) {
            store->SetInt(Numbered("key", i), i);
        }
    }  // closing checkpoints the WAL into the main file
    std::string bytes = ReadBytes(file);
    size_t changed = 0;
    for (size_t at = bytes.find("key2000"); at != std::string::npos; at = bytes.find("key2000", at + 1)) {
        bytes[at + 2] = 'z';
        ++changed;
    }
    ASSERT_GT(changed, 0u);
    WriteBytes(file, bytes);
}

int64_t Count(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    int64_t n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return n;
}

TEST_F(SqliteStoreTest, ARowOutOfKeyOrderIsCaughtAtStartUp) {
    StoreWithARowOutOfOrder(File());
    auto store = OpenSqlite();
    ASSERT_TRUE(store);
    EXPECT_FALSE(AsideFiles().empty()) << "the damaged file passed the start-up check";
    auto errors = LinesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(File().string()), std::string::npos) << errors[0].text;
    // The rows that still read are carried over, the one out of order too.
    EXPECT_EQ(store->GetInt("key1000"), 1000);
    EXPECT_EQ(store->GetInt("key2999"), 2999);
    EXPECT_EQ(store->GetInt("kez2000"), 2000);
    EXPECT_NE(errors[0].text.find("values that still read"), std::string::npos) << errors[0].text;
}

TEST_F(SqliteStoreTest, TheSchemaKeepsOneRowPerKeyEvenOutOfOrder) {
    StoreWithARowOutOfOrder(File());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // The lookup misses the row a full scan sees.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM ints WHERE key = 'kez2000'"), 0);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM ints WHERE +key = 'kez2000'"), 1);
    ASSERT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO ints(key, value) VALUES('kez2000', 5)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM ints WHERE +key = 'kez2000'"), 1);
    EXPECT_EQ(Count(db, "SELECT value FROM ints WHERE key = 'kez2000'"), 5);
    sqlite3_close(db);
}

TEST_F(SqliteStoreTest, AnotherProcessHoldingTheLockNeitherBlocksNorLosesWrites) {
    OpenSqlite()->SetInt("kept", 7);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> closeOther(other, sqlite3_close);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO ints VALUES('other', 1);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);

    auto store = OpenSqlite();
    ASSERT_TRUE(store) << "start-up gave up on a store that can be read";
    EXPECT_EQ(store->GetInt("kept"), 7);
    store->SetInt("kept", 8);
    store->SetText("SpeedSetting", "Fast");
    store->SetInt("kept", 9);
    store->SetInt("BootCount", 1);
    EXPECT_EQ(store->GetInt("kept"), 9) << "reads must see the writes kept in memory";
    EXPECT_EQ(store->GetText("SpeedSetting"), "Fast");
    EXPECT_TRUE(store->HasInt("BootCount"));
    EXPECT_EQ(store->PendingWrites(), 3u);
    ASSERT_EQ(LinesAt(LogLevel::Warning).size(), 1u);
    EXPECT_NE(LinesAt(LogLevel::Warning)[0].text.find(File().string()), std::string::npos);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    closeOther.reset();
    for (int i = 0; i < 200 && store->PendingWrites() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(store->PendingWrites(), 0u) << "the kept writes never landed";
    EXPECT_EQ(LinesAt(LogLevel::Info).size(), 1u);
    EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
    store.reset();

    auto reopened = OpenSqlite();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("kept"), 9);
    EXPECT_EQ(reopened->GetInt("other"), 1);
    EXPECT_EQ(reopened->GetText("SpeedSetting"), "Fast");
    EXPECT_EQ(reopened->GetInt("BootCount"), 1);
}

// Two starts at once each count their boot: the count is one step in the
// file, never a read and a write another start can come between.
TEST_F(SqliteStoreTest, CountsFromTwoStoresAtOnceAreAllKept) {
    OpenSqlite()->SetInt("BootCount", 5);
    constexpr int kEach = 150;
    auto countUp = [this] {
        auto store = SqliteStore::Open(dir_.Path());
        for (int i = 0; i < kEach; ++i) {
            store->CountUp("BootCount");
        }
    };  // closing lands what a busy moment kept
    std::thread first(countUp);
    std::thread second(countUp);
    first.join();
    second.join();
    auto store = OpenSqlite();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("BootCount"), 5 + 2 * kEach);
    EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
    // Never past the largest integer, in the file or in memory.
    store->SetInt("BootCount", INT32_MAX);
    store->CountUp("BootCount");
    EXPECT_EQ(store->GetInt("BootCount"), INT32_MAX);
    store->CountUp("Fresh");
    EXPECT_EQ(store->GetInt("Fresh"), 1);
}

}  // namespace
}  // namespace pushfold
