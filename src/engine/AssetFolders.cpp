#include "engine/AssetFolders.h"

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

namespace pushfold {

namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::vector<std::filesystem::path> SplitList(std::string_view list) {
    std::vector<std::filesystem::path> folders;
    std::size_t begin = 0;
    while (begin <= list.size()) {
        std::size_t end = list.find(':', begin);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        if (end > begin) {
            folders.emplace_back(list.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    return folders;
}

AssetFolders::Result FromVariable(const std::string& value) {
    AssetFolders::Result result;
    const std::vector<std::filesystem::path> folders = SplitList(value);
    bool all = !folders.empty();
    for (const auto& folder : folders) {
        const bool found = IsFolder(folder);
        result.looked.push_back(std::string(AssetFolders::kVariable) + ": " + folder.string() +
                                (found ? "" : " (no such folder)"));
        all = all && found;
    }
    if (folders.empty()) {
        result.looked.push_back(std::string(AssetFolders::kVariable) + ": names no folder");
    }
    if (all) {
        result.roots = folders;
    }
    return result;
}

// The folders a build tree's list names, one a line; the first must exist
// (the generated one may not yet, which the app reports on its own).
void FromBuildTree(const std::filesystem::path& list, AssetFolders::Result& result) {
    std::ifstream in(list);
    std::vector<std::filesystem::path> folders;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            folders.emplace_back(line);
        }
    }
    for (const auto& folder : folders) {
        result.looked.push_back(folder.string() + " (build tree)");
    }
    if (folders.empty()) {
        result.looked.push_back(list.string() + " (lists no folder)");
    } else if (IsFolder(folders.front())) {
        result.roots = std::move(folders);
    }
}

}  // namespace

AssetFolders::Places AssetFolders::OfThisProcess() {
    Places places;
    if (const char* value = std::getenv(kVariable); value && *value) {
        places.variable = value;
    }
    std::error_code ec;
    places.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        places.executable.clear();
    }
    return places;
}

AssetFolders::Result AssetFolders::Search(const Places& places) {
    if (places.variable) {
        return FromVariable(*places.variable);
    }
    Result result;
    if (places.executable.empty()) {
        result.looked.push_back("beside the executable (its path is unknown)");
        return result;
    }
    const std::filesystem::path bin = places.executable.parent_path();
    const std::filesystem::path installed = (bin.parent_path() / "share" / "pushfold").lexically_normal();
    result.looked.push_back(installed.string());
    if (IsFolder(installed)) {
        result.roots = {installed};
        return result;
    }
    std::filesystem::path dir = bin;
    for (int up = 0; up <= kBuildTreeDepth; ++up) {
        const std::filesystem::path list = dir / kBuildTreeFile;
        std::error_code ec;
        if (std::filesystem::is_regular_file(list, ec)) {
            FromBuildTree(list, result);
            return result;
        }
        if (dir == dir.parent_path()) {
            break;
        }
        dir = dir.parent_path();
    }
    result.looked.push_back("no build tree at or above " + bin.string());
    return result;
}

std::string AssetFolders::NotFoundMessage(const Result& result) {
    std::string message = "no asset folder found (looked in ";
    for (std::size_t i = 0; i < result.looked.size(); ++i) {
        message += (i == 0 ? "" : "; ") + result.looked[i];
    }
    message += "); reinstall pushfold, or set ";
    message += kVariable;
    message += " to the folder that holds Scene/Startup.json";
    return message;
}

}  // namespace pushfold
