// pushfold-cli history: the judged hands of a data folder, newest last. It
// only reads: the file is opened read-only, never migrated or moved, and may
// be written by a running app meanwhile.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/cli/Commands.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/Result.h"
#include "platform/SqliteHistory.h"
#include "platform/SqliteStore.h"
#include "training/HistoryText.h"

namespace pushfold::cli {

int History(Args args) {
    namespace fs = std::filesystem;
    std::optional<fs::path> dataDir;
    bool csv = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--csv" && !csv) {
            csv = true;
        } else if (args[i] == "--data-dir" && !dataDir) {
            if (i + 1 >= args.size()) {
                return Fail("history: --data-dir needs a value");
            }
            dataDir = fs::path(args[++i]);
        } else {
            return Fail("history: unexpected argument \"" + args[i] + "\"");
        }
    }
    const fs::path directory = dataDir ? *dataDir : DefaultDataDirectory();
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) {
        return Fail("history: no data folder \"" + directory.string() + "\"");
    }
    // The rows stream past: nothing keeps the log lines of skipped ones.
    Log::SetCapture(Log::Capture::Drop);
    fs::path file = directory / SqliteHistory::kFileName;
    if (!fs::exists(file, ec)) {
        // An older build kept the hands in the settings' file.
        file = directory / SqliteStore::kFileName;
    }
    std::unique_ptr<SqliteHistory> history;
    if (fs::exists(file, ec)) {
        Result<std::unique_ptr<SqliteHistory>> opened = SqliteHistory::OpenForReading(file);
        if (!opened) {
            return Fail("history: cannot read \"" + file.string() + "\": " + opened.failure().what +
                        " (nothing was changed)");
        }
        history = std::move(*opened);
    }
    if (csv) {
        std::printf("%s\n", HistoryText::kCsvHeader);
    }
    if (!history) {
        return 0;
    }
    Result<size_t> read = history->Read([csv](const HistoryRow& row) {
        std::printf("%s\n", (csv ? HistoryText::CsvLine(row) : HistoryText::TextLine(row)).c_str());
    });
    if (!read) {
        return Fail("history: cannot read \"" + file.string() + "\" further (" + read.failure().what + ")");
    }
    if (*read > 0) {
        std::fprintf(stderr, "history: %zu rows that do not read back were skipped\n", *read);
    }
    return 0;
}

}  // namespace pushfold::cli
