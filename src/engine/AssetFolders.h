#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pushfold {

// Where the asset folders are, decided at run time so that an installed copy,
// a build tree and a folder of the player's choosing all start:
//  1. PUSHFOLD_ASSETS when set: a colon-separated list of folders, only those;
//  2. share/pushfold beside the executable's bin/ folder (an installed copy);
//  3. the build tree the executable sits in: the folders listed in the
//     kBuildTreeFile that the build writes at its top (the source tree's
//     assets, then the generated ones). An installed copy is outside any build
//     tree, so it never reaches into one.
class AssetFolders {
public:
    static constexpr const char* kVariable = "PUSHFOLD_ASSETS";
    static constexpr const char* kBuildTreeFile = "pushfold-assets.txt";
    // Folders above the executable's own that may hold kBuildTreeFile.
    static constexpr int kBuildTreeDepth = 3;

    // What the search looks at; OfThisProcess() fills it from the process.
    struct Places {
        std::optional<std::string> variable;  // PUSHFOLD_ASSETS; unset when empty
        std::filesystem::path executable;     // empty when unknown
    };
    static Places OfThisProcess();

    struct Result {
        std::vector<std::filesystem::path> roots;  // empty: none found
        std::vector<std::string> looked;           // every place looked at, as the error names it
    };
    static Result Search(const Places& places);

    // The one-line error for a search that found nothing.
    static std::string NotFoundMessage(const Result& result);
};

}  // namespace pushfold
