#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(ResourcesLookup, FirstRootThenFirstEndingWins) {
    test::TempDir dir;
    const auto source = dir / "source";
    const auto build = dir / "build";
    Touch(source / "Layout/Title/Layout_Title.json");
    Touch(build / "Layout/Title/Layout_Title.json");
    Touch(build / "CardImage/As.png");
    Touch(source / "Vek/WhiteRect.svg");
    Touch(build / "Vek/WhiteRect.png");  // a later root loses even with the first ending
    Touch(source / "Sound/click.ogg");
    Touch(source / "Sound/click.wav");
    Touch(build / "Font/Regular.otf");
    std::filesystem::create_directories(source / "Folder.json");  // a directory is not a file

    Resources resources({source, build});
    struct Case {
        const char* path;
        ResourceType type;
        std::filesystem::path expected;  // empty: not found
    };
    const Case cases[] = {
        {"Layout/Title/Layout_Title", ResourceType::Template, source / "Layout/Title/Layout_Title.json"},
        {"CardImage/As", ResourceType::Sprite, build / "CardImage/As.png"},
        {"Vek/WhiteRect", ResourceType::Sprite, source / "Vek/WhiteRect.svg"},
        {"Sound/click", ResourceType::AudioClip, source / "Sound/click.wav"},
        {"Font/Regular", ResourceType::Font, build / "Font/Regular.otf"},
        {"Font/Regular", ResourceType::Sprite, {}},
        {"CardImage/As", ResourceType::Template, {}},
        {"Folder", ResourceType::Template, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto found = resources.Find(c.path, c.type);
        if (c.expected.empty()) {
            EXPECT_FALSE(found);
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(*found, c.expected);
            EXPECT_EQ(resources.Locate(c.path, c.type), c.expected);
        }
    }
}

// Found files are remembered: new roots must be searched afresh, and a
// miss must not be remembered, so that a file that appears later is found.
TEST(ResourcesLookup, RememberedFilesFollowTheRoots) {
    test::TempDir dir;
    Touch(dir / "b/CardImage/As.png");
    Resources resources({dir / "a", dir / "b"});
    EXPECT_EQ(resources.Find("CardImage/As", ResourceType::Sprite), dir / "b/CardImage/As.png");
    EXPECT_FALSE(resources.Find("CardImage/Ks", ResourceType::Sprite));
    Touch(dir / "a/CardImage/As.png");
    Touch(dir / "b/CardImage/Ks.png");
    EXPECT_EQ(resources.Find("CardImage/Ks", ResourceType::Sprite), dir / "b/CardImage/Ks.png");
    EXPECT_FALSE(resources.Find("CardImage/As", ResourceType::Template)) << "each type on its own";

    const std::uint64_t generation = resources.GetGeneration();
    resources.SetRoots({dir / "a", dir / "b"});
    EXPECT_GT(resources.GetGeneration(), generation);
    EXPECT_EQ(resources.Find("CardImage/As", ResourceType::Sprite), dir / "a/CardImage/As.png");
    resources.SetRoots({dir / "c"});
    EXPECT_FALSE(resources.Find("CardImage/As", ResourceType::Sprite));
    EXPECT_THROW(resources.Locate("CardImage/Ks", ResourceType::Sprite), ResourceNotFoundError);
}

TEST(ResourcesLookup, MissingFileNamesEveryPathTried) {
    test::TempDir dir;
    Resources resources({dir / "a", dir / "b"});
    try {
        resources.Locate("CardImage/Ura", ResourceType::Sprite);
        FAIL() << "no error";
    } catch (const ResourceNotFoundError& e) {
        const std::string what = e.what();
        ASSERT_EQ(e.Tried().size(), 6u);
        for (const auto& tried : e.Tried()) {
            EXPECT_NE(what.find(tried.string()), std::string::npos) << what;
        }
        EXPECT_EQ(e.Tried()[0], dir / "a" / "CardImage/Ura.png");
        EXPECT_EQ(e.Tried()[1], dir / "a" / "CardImage/Ura.webp");
        EXPECT_EQ(e.Tried()[2], dir / "a" / "CardImage/Ura.svg");
    }

    Resources none(std::vector<std::filesystem::path>{});
    EXPECT_THROW(none.Locate("x", ResourceType::Template), ResourceNotFoundError);
}

TEST(ResourcesLookup, PathsThatCouldLeaveTheRootsAreRefused) {
    test::TempDir dir;
    Touch(dir / "outside.json");
    Resources resources({dir / "assets"});
    for (const char* path :
         {"", "/etc/passwd", "../outside", "a/../../outside", "./a", "a//b", "a/", "a\\b", "a/."}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(resources.Find(path, ResourceType::Template), BadResourcePathError);
    }
    EXPECT_THROW(resources.Find(std::string("a\0b", 3), ResourceType::Template), BadResourcePathError);
    EXPECT_NO_THROW(Resources::CheckPath("CardImage/4Color/As"));
    EXPECT_NO_THROW(Resources::CheckPath("..hidden/x..y"));
}

TEST(ResourcesRoots, DefaultsAreTheSourceThenTheBuildAssets) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no executable to search from; the page names its asset root itself";
#endif
    const char* source = std::getenv("PUSHFOLD_SOURCE_DIR");
    const char* binary = std::getenv("PUSHFOLD_BINARY_DIR");
    if (!source) {
        GTEST_SKIP() << "run through ctest for the tree locations";
    }
    const auto roots = Resources::DefaultRoots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(std::filesystem::path(source) / "assets", roots[0]);
    EXPECT_EQ(roots[1].filename(), "assets");
    EXPECT_NE(roots[1], roots[0]);
    if (binary) {
        EXPECT_EQ(std::filesystem::path(binary) / "assets", roots[1]);
    }

    Resources resources;
    const auto before = resources.GetGeneration();
    resources.SetRoots({"/nowhere"});
    EXPECT_NE(resources.GetGeneration(), before);
    EXPECT_EQ(resources.GetRoots(), std::vector<std::filesystem::path>{"/nowhere"});
}

}  // namespace
}  // namespace pushfold
