// pushfold-cli history: the judged hands of a data folder, newest last.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli/Commands.h"
#include "platform/DataDirectory.h"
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
    std::vector<HistoryRow> rows;
    const fs::path file = directory / SqliteStore::kFileName;
    if (fs::exists(file, ec)) {
        Result<std::unique_ptr<SqliteHistory>> history = SqliteHistory::OpenFile(file);
        if (!history) {
            return Fail("history: cannot read \"" + file.string() + "\": " + history.failure().what);
        }
        rows = (*history)->All();
    }
    if (csv) {
        std::printf("%s\n", HistoryText::kCsvHeader);
    }
    for (const HistoryRow& row : rows) {
        std::printf("%s\n", (csv ? HistoryText::CsvLine(row) : HistoryText::TextLine(row)).c_str());
    }
    return 0;
}

}  // namespace pushfold::cli
