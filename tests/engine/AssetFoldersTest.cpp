#include "engine/AssetFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;

// A tree laid out as an installed copy and a build tree would be, with the
// search run as if from one executable in it.
class AssetFoldersTree : public ::testing::Test {
protected:
    fs::path At(const std::string& relative) const { return (dir_ / relative).lexically_normal(); }
    void Folder(const std::string& relative) const { fs::create_directories(At(relative)); }
    // The build tree's list of asset folders, relative to the tree's top.
    void BuildList(const std::string& relative, const std::vector<std::string>& folders) const {
        fs::create_directories(At(relative).parent_path());
        std::ofstream out(At(relative));
        for (const auto& folder : folders) {
            out << At(folder).string() << '\n';
        }
    }
    AssetFolders::Result Search(std::optional<std::string> variable, const std::string& executable) const {
        return AssetFolders::Search({std::move(variable), At(executable)});
    }

    test::TempDir dir_;
};

std::string Joined(const AssetFolders::Result& result) {
    std::string all;
    for (const auto& place : result.looked) {
        all += place + '|';
    }
    return all;
}

TEST_F(AssetFoldersTree, InstalledShareBeatsABuildTreeAroundIt) {
    Folder("usr/share/pushfold");
    BuildList("usr/pushfold-assets.txt", {"src/assets"});
    Folder("src/assets");
    const auto result = Search(std::nullopt, "usr/bin/pushfold");
    EXPECT_EQ(result.roots, std::vector<fs::path>{At("usr/share/pushfold")});
}

TEST_F(AssetFoldersTree, BuildTreeListsTheSourceThenTheGeneratedFolder) {
    Folder("src/assets");
    BuildList("build/pushfold-assets.txt", {"src/assets", "build/assets"});
    // The generated folder need not exist yet: the app names it on its own.
    const auto result = Search(std::nullopt, "build/src/app/pushfold");
    EXPECT_EQ(result.roots, (std::vector<fs::path>{At("src/assets"), At("build/assets")}));
    EXPECT_NE(Joined(result).find(At("build/src/share/pushfold").string()), std::string::npos);
}

TEST_F(AssetFoldersTree, NothingFoundNamesEveryPlaceLooked) {
    struct Case {
        const char* name;
        std::optional<std::string> variable;
        const char* executable;
        std::vector<std::string> looked;  // relative to the tree, or as said
    };
    Folder("usr/share/pushfold");
    Folder("src/assets");
    BuildList("moved/pushfold-assets.txt", {"gone/assets", "moved/assets"});
    BuildList("deep/pushfold-assets.txt", {"src/assets"});
    const Case cases[] = {
        // The variable is the player's word: an installed copy does not stand in.
        {"missing variable folder",
         "{}/nope",
         "usr/bin/pushfold",
         {"PUSHFOLD_ASSETS: {}/nope (no such folder)"}},
        {"one of two variable folders missing",
         "{}/src/assets:{}/nope",
         "usr/bin/pushfold",
         {"PUSHFOLD_ASSETS: {}/src/assets", "PUSHFOLD_ASSETS: {}/nope (no such folder)"}},
        {"variable without a folder", "::", "usr/bin/pushfold", {"PUSHFOLD_ASSETS: names no folder"}},
        {"source tree moved",
         std::nullopt,
         "moved/src/app/pushfold",
         {"{}/moved/src/share/pushfold", "{}/gone/assets (build tree)", "{}/moved/assets (build tree)"}},
        {"build tree too far up",
         std::nullopt,
         "deep/a/b/c/d/pushfold",
         {"{}/deep/a/b/c/share/pushfold", "no build tree at or above {}/deep/a/b/c/d"}},
        {"unknown executable", std::nullopt, "", {"beside the executable (its path is unknown)"}},
    };
    const std::string top = dir_.Path().string();
    auto fill = [&](std::string text) {
        for (std::size_t at; (at = text.find("{}")) != std::string::npos;) {
            text.replace(at, 2, top);
        }
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> variable;
        if (c.variable) {
            variable = fill(*c.variable);
        }
        const fs::path executable = *c.executable ? At(c.executable) : fs::path();
        const auto result = AssetFolders::Search({variable, executable});
        EXPECT_TRUE(result.roots.empty());
        std::vector<std::string> expected;
        for (const auto& place : c.looked) {
            expected.push_back(fill(place));
        }
        EXPECT_EQ(result.looked, expected);
        const std::string message = AssetFolders::NotFoundMessage(result);
        for (const auto& place : expected) {
            EXPECT_NE(message.find(place), std::string::npos) << message;
        }
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

TEST_F(AssetFoldersTree, VariableFoldersInOrderOverrideTheRest) {
    Folder("usr/share/pushfold");
    Folder("mine/a");
    Folder("mine/b");
    const auto result = Search(At("mine/b").string() + "::" + At("mine/a").string(), "usr/bin/pushfold");
    EXPECT_EQ(result.roots, (std::vector<fs::path>{At("mine/b"), At("mine/a")}));
}

}  // namespace
}  // namespace pushfold
