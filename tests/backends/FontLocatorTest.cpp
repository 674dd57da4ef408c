// The text face comes from fontconfig with both weights, and a face without
// the glyphs the screens need does not count as found.
#include "backends/sdl/FontLocator.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pushfold
