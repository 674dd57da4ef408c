// What the settings store and the hand history share about keeping one
// SQLite file: making it whole under a name of its own, checking it, moving a
// damaged one aside, opening what takes no writes, noticing when the file is
// replaced under the running app, and cleaning what a killed start left.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

struct sqlite3;

namespace pushfold::sqlite_file {

// How long a call may wait on another process's lock: while a file is opened
// (a start-up racing another), and on every later call (a frame).
constexpr int kOpenBusyMs = 200;
constexpr int kCallBusyMs = 3;

std::string Quoted(const std::filesystem::path& path);
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix);
bool Exists(const std::filesystem::path& path);

// SQLite's message, with the system's reason when there is one ("unable to
// open database file: Permission denied").
std::string Cause(sqlite3* db);
bool IsBusy(int code);
// Result codes that say the file itself is not usable, as opposed to a
// passing condition (cannot open, busy, locked, read-only, full, I/O).
bool IsDamage(int code);
// What `db`'s last call did not do: Cause(db), Busy when another process
// holds a lock, else `otherwise`; `tried` names the file or statement.
Failure FailureOf(sqlite3* db, Failure::Kind otherwise, std::vector<std::string> tried);
// The same, Broken when the code says the file is damaged, else Unavailable.
Failure FailureOf(sqlite3* db, std::vector<std::string> tried);

// Runs `sql`, trying again while another process holds a lock it needs, up
// to about kOpenBusyMs in all. The failure names the statement.
Result<void> Exec(sqlite3* db, const char* sql);
// The full check (quick_check passes rows out of key order); the problems it
// finds are a Broken failure.
Result<void> IntegrityCheck(sqlite3* db);

// A file cut short: SQLite reads the missing end of its last page as zeros,
// and the full check passes. Broken, saying what is wrong, unless the file is
// a whole number of pages.
Result<void> WholePages(sqlite3* db, const std::filesystem::path& file);

// Why the folder takes no new files, or nothing when it does: the system's
// own words ("Read-only file system", "Permission denied").
std::optional<std::string> FolderRefusesWrites(const std::filesystem::path& folder);

// Opens `file` as it is, never creating it. Read-only: with mode=ro, and
// when the folder cannot hold the WAL's side files and none is there, as an
// immutable file. The connection is returned even on failure, for its error.
int Open(const std::filesystem::path& file, bool readOnly, sqlite3** db);

// `file`.new-<pid>-<n>: where a file is made before it is put in place.
std::filesystem::path TempName(const std::filesystem::path& file);
// Removes the temporary files (and their side files) of starts that died
// before they put theirs in place; returns how many it removed.
int RemoveStrays(const std::filesystem::path& file);
void RemoveWithSideFiles(const std::filesystem::path& file);
// Puts `from` at `to` unless something is there already; done when `to`
// exists afterwards, ours or another process's.
Result<void> PlaceNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// Renames the file and its side files to one free `file`.corrupt-<UTC stamp>
// name, and returns that name. The WAL must go with it: left behind, SQLite
// would replay it into the fresh file.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& file);

// The file a path names now, to tell whether it is still the one opened.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};
std::optional<Identity> IdentityOf(const std::filesystem::path& path);

// The file under `path` is no longer the one `db` opened. Our WAL, left under
// the path, would be replayed into the file that is there now: it goes aside
// (when it is still ours), and `db` never checkpoints again. True when some
// file is there now (replaced), false when it was removed.
bool LetGoOfReplacedFile(sqlite3* db, const std::filesystem::path& path,
                         const std::optional<Identity>& walIdentity);

}  // namespace pushfold::sqlite_file
