#include "platform/desktop/SqliteFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/UtcStamp.h"

namespace pushfold::sqlite_file {

namespace fs = std::filesystem;

namespace {

// The side files SQLite keeps beside a database: the WAL's two, and the
// rollback journal a half-made file may have.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

// A file URI for `path`: every byte outside the unreserved set escaped, so
// that "?", "#" and "%" in a folder name stay part of the name.
std::string FileUri(const fs::path& path) {
    const std::string text = fs::absolute(path).string();
    std::string uri = "file:";
    for (unsigned char c : text) {
        if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

bool ProcessIsGone(pid_t pid) {
    return pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string Quoted(const fs::path& path) {
    // Built piecewise: GCC 12 at -O2 misreports the one-line concatenation (-Wrestrict).
    std::string out(1, '"');
    out += path.string();
    out += '"';
    return out;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    return fs::path(path.string() + suffix);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

std::string Cause(sqlite3* db) {
    if (db == nullptr) {
        return "out of memory";
    }
    std::string cause = sqlite3_errmsg(db);
    int code = sqlite3_errcode(db) & 0xff;
    int system = sqlite3_system_errno(db);
    if (system != 0 && (code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_READONLY ||
                        code == SQLITE_FULL)) {
        cause += ": ";
        cause += std::strerror(system);
    }
    return cause;
}

bool IsBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

Failure FailureOf(sqlite3* db, Failure::Kind otherwise, std::vector<std::string> tried) {
    const int code = db != nullptr ? sqlite3_errcode(db) : SQLITE_NOMEM;
    return Failure{IsBusy(code) ? Failure::Kind::Busy : otherwise, Cause(db), std::move(tried)};
}

Failure FailureOf(sqlite3* db, std::vector<std::string> tried) {
    const int code = db != nullptr ? sqlite3_errcode(db) : SQLITE_NOMEM;
    return FailureOf(db, IsDamage(code) ? Failure::Kind::Broken : Failure::Kind::Unavailable, std::move(tried));
}

Result<void> Exec(sqlite3* db, const char* sql) {
    for (int attempt = 0;; ++attempt) {
        char* message = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        sqlite3_free(message);
        if (rc == SQLITE_OK) {
            return {};
        }
        // A stale read snapshot is refused at once, whatever the busy timeout.
        if (!IsBusy(rc) || attempt >= kOpenBusyMs / 10) {
            return FailureOf(db, {sql});
        }
        if (sqlite3_get_autocommit(db) == 0) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Result<void> IntegrityCheck(sqlite3* db) {
    constexpr const char* kCheck = "PRAGMA integrity_check(5)";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, kCheck, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return FailureOf(db, {kCheck});
    }
    std::string problems;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::string line = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        if (line != "ok") {
            problems += problems.empty() ? line : "; " + line;
        }
    }
    // The step's failure, before finalize can change what the connection says.
    std::optional<Failure> failure;
    if (rc != SQLITE_DONE) {
        failure = FailureOf(db, {kCheck});
    }
    sqlite3_finalize(statement);
    if (failure) {
        return *failure;
    }
    if (!problems.empty()) {
        return Failure{Failure::Kind::Broken, "integrity check failed: " + problems, {kCheck}};
    }
    return {};
}

Result<void> WholePages(sqlite3* db, const fs::path& file) {
    sqlite3_stmt* statement = nullptr;
    int64_t pageSize = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        pageSize = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || pageSize <= 0 || size % static_cast<uintmax_t>(pageSize) == 0) {
        return {};
    }
    return Failure{Failure::Kind::Broken,
                   "the file is cut short: " + std::to_string(size) + " bytes, not a whole number of " +
                       std::to_string(pageSize) + "-byte pages",
                   {file.string()}};
}

std::optional<std::string> FolderRefusesWrites(const fs::path& folder) {
    struct statvfs info {};
    if (statvfs(folder.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0) {
        return std::string(std::strerror(EROFS));
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return std::string(std::strerror(errno));
    }
    return std::nullopt;
}

int Open(const fs::path& file, bool readOnly, sqlite3** db) {
    if (!readOnly) {
        return sqlite3_open_v2(file.c_str(), db, SQLITE_OPEN_READWRITE, nullptr);
    }
    std::string uri = FileUri(file) + "?mode=ro";
    // The WAL's shared memory needs a file beside the database; a folder
    // that takes none can still be read when no WAL is pending there.
    if (FolderRefusesWrites(file.parent_path().empty() ? fs::path(".") : file.parent_path()) &&
        !Exists(WithSuffix(file, "-wal"))) {
        uri += "&immutable=1";
    }
    return sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

fs::path TempName(const fs::path& file) {
    // Not from the shared random source: a seeded run must draw the same cards.
    static std::atomic<int> serial{0};
    return file.string() + ".new-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
}

void RemoveWithSideFiles(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* suffix : kSideSuffixes) {
        fs::remove(WithSuffix(file, suffix), ec);
    }
}

int RemoveStrays(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".new-";
    std::error_code ec;
    fs::directory_iterator entries(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
    if (ec) {
        return 0;
    }
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        // new-<pid>-<n>, perhaps with a side file's suffix after it.
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        long pid = 0;
        auto [end, error] = std::from_chars(first, last, pid);
        if (error != std::errc() || end == first || end == last || *end != '-') {
            continue;
        }
        if (ProcessIsGone(static_cast<pid_t>(pid))) {
            std::error_code removeError;
            if (fs::remove(entry.path(), removeError)) {
                ++removed;
            }
        }
    }
    return removed;
}

Result<void> PlaceNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    int why = errno;
    if (why == EEXIST) {
        return {};
    }
    if (why == EINVAL || why == ENOSYS) {
        // A file system without the no-replace rename: a hard link refuses
        // to replace as well.
        if (link(from.c_str(), to.c_str()) == 0 || errno == EEXIST) {
            return {};
        }
        why = errno;
    }
    return Failure{Failure::Kind::Unavailable, std::strerror(why), {from.string(), to.string()}};
}

Result<fs::path> MoveAside(const fs::path& file) {
    std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path aside = base;
    for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    if (Exists(file)) {
        fs::rename(file, aside, ec);
        if (ec) {
            return Failure{Failure::Kind::Unavailable, "cannot rename " + Quoted(file) + ": " + ec.message(),
                           {file.string(), aside.string()}};
        }
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = WithSuffix(file, suffix);
        if (Exists(side)) {
            fs::rename(side, WithSuffix(aside, suffix), ec);
            if (ec) {
                return Failure{Failure::Kind::Unavailable, "cannot rename " + Quoted(side) + ": " + ec.message(),
                               {side.string(), WithSuffix(aside, suffix).string()}};
            }
        }
    }
    return aside;
}

std::optional<Identity> IdentityOf(const fs::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return Identity{info.st_dev, info.st_ino};
}

bool LetGoOfReplacedFile(sqlite3* db, const fs::path& path, const std::optional<Identity>& walIdentity) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (walIdentity && IdentityOf(WithSuffix(path, "-wal")) == walIdentity) {
        std::error_code ec;
        const std::string aside = path.string() + ".replaced-" + UtcStamp();
        fs::rename(WithSuffix(path, "-wal"), aside + "-wal", ec);
        fs::rename(WithSuffix(path, "-shm"), aside + "-shm", ec);
    }
    return Exists(path);
}

}  // namespace pushfold::sqlite_file
