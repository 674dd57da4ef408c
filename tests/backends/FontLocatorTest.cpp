// The text face comes from fontconfig with both weights, and a face without
// the glyphs the screens need does not count as found.
#include "backends/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace pushfold {
namespace {

TEST(FontLocator, FindsARegularAndABoldJapaneseFace) {
    const auto regular = FontLocator::Find(FontWeight::Regular);
    const auto bold = FontLocator::Find(FontWeight::Bold);
    ASSERT_TRUE(regular) << "fonts-noto-cjk installed?";
    ASSERT_TRUE(bold);
    EXPECT_TRUE(std::filesystem::exists(regular->path));
    EXPECT_TRUE(regular->path != bold->path || regular->index != bold->index) << "bold must be its own face";
}

TEST(FontLocator, AFaceWithoutKanaIsNotFound) {
    // fontconfig answers every pattern with some face; asked for a Latin-only
    // family it returns that, and the glyph check must turn it down.
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) {
        GTEST_SKIP() << "no Latin-only face installed to ask for";
    }
    EXPECT_FALSE(FontLocator::Find("DejaVu Sans", FontWeight::Regular));
}

// The remembered answer lives under $XDG_CACHE_HOME, pointed at a fresh folder.
class FontLocatorCache : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) {
            saved_ = old;
        }
        setenv("XDG_CACHE_HOME", cacheHome_.Path().c_str(), 1);
        asked_ = FontLocator::Ask("sans:lang=ja", FontWeight::Regular);
        ASSERT_TRUE(asked_) << "fonts-noto-cjk installed?";
        file_ = FontLocator::CacheFile("sans:lang=ja", FontWeight::Regular);
    }
    void TearDown() override {
        if (saved_) {
            setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(file_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    void Write(const std::vector<std::string>& lines) const {
        std::ofstream out(file_, std::ios::trunc);
        for (const auto& line : lines) {
            out << line << '\n';
        }
    }
    void ExpectTheAskedFace(const std::optional<FontFile>& found) const {
        ASSERT_TRUE(found);
        EXPECT_EQ(found->path, asked_->path);
        EXPECT_EQ(found->index, asked_->index);
    }

    test::TempDir cacheHome_;
    std::optional<std::string> saved_;
    std::optional<FontFile> asked_;
    std::filesystem::path file_;
};

TEST_F(FontLocatorCache, TheFirstLookupRemembersAndTheNextReadsWithoutRewriting) {
    EXPECT_EQ(file_.parent_path(), cacheHome_.Path() / "pushfold");
    ExpectTheAskedFace(FontLocator::Find(FontWeight::Regular));
    ASSERT_TRUE(std::filesystem::exists(file_));
    const auto written = std::filesystem::last_write_time(file_);
    ExpectTheAskedFace(FontLocator::Find(FontWeight::Regular));
    EXPECT_EQ(std::filesystem::last_write_time(file_), written) << "a good answer is read, not written again";
    EXPECT_NE(FontLocator::CacheFile("sans:lang=ja", FontWeight::Bold), file_) << "each weight has its own";
}

TEST_F(FontLocatorCache, AnAnswerThatNoLongerHoldsIsAskedAgainAndReplaced) {
    const auto other = cacheHome_.Path() / "Other.ttc";
    std::ofstream(other) << "not a font";
    struct Case {
        const char* what;
        int line;  // replaced, or -1: the whole file
        std::string text;
    };
    const Case cases[] = {
        {"fontconfig's state changed", 0, "v0 sans:lang=ja regular"},
        {"another face file, same stamp", 1, other.string()},
        {"a face file that is gone", 1, (cacheHome_.Path() / "Gone.ttc").string()},
        {"an index that is not a number", 2, "one"},
        {"the face file changed", 3, "0:0"},
        {"a damaged file", -1, "\x01\x02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FontLocator::Find(FontWeight::Regular));
        std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), 4u);
        if (c.line < 0) {
            lines = {c.text};
        } else {
            lines[static_cast<std::size_t>(c.line)] = c.text;
        }
        Write(lines);
        ExpectTheAskedFace(FontLocator::Find(FontWeight::Regular));
        ASSERT_EQ(Lines().size(), 4u);
        EXPECT_EQ(Lines()[1], asked_->path.string()) << "the answer is remembered again";
    }
}

}  // namespace
}  // namespace pushfold
