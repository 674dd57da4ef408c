// One face per weight serves every size: after any sequence of sizes a face
// measures and spaces lines as one opened at that size would.
#include "backends/sdl/FontCache.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

namespace pushfold {
namespace {

struct Metrics {
    int width = 0;
    int height = 0;
    int lineSkip = 0;
};

Metrics Measure(TTF_Font* font, const char* text) {
    Metrics m;
    EXPECT_EQ(TTF_SizeUTF8(font, text, &m.width, &m.height), 0) << TTF_GetError();
    m.lineSkip = TTF_FontLineSkip(font);
    return m;
}

TEST(FontCacheTest, ResizedFaceMeasuresAsAFreshOne) {
    const auto regular = FontLocator::Find(FontWeight::Regular);
    const auto bold = FontLocator::Find(FontWeight::Bold);
    if (!regular || !bold) {
        GTEST_SKIP() << "no Japanese-capable font installed";
    }
    FontCache fonts(*regular, *bold);
    const char* text = "CPU_4 後ろ：2人 ♠A";
    struct Step {
        FontWeight weight;
        int pixels;
    };
    // Back to a size seen before, the other weight in between, and the
    // cached line skip asked for after the face moved to another size.
    const Step steps[] = {{FontWeight::Regular, 24}, {FontWeight::Regular, 100}, {FontWeight::Bold, 37},
                          {FontWeight::Regular, 24}, {FontWeight::Bold, 100},    {FontWeight::Regular, 7}};
    for (const Step& step : steps) {
        const bool isBold = step.weight == FontWeight::Bold;
        SCOPED_TRACE(std::string(isBold ? "bold " : "regular ") + std::to_string(step.pixels));
        const FontFile& file = isBold ? *bold : *regular;
        TTF_Font* fresh = TTF_OpenFontIndex(file.path.c_str(), step.pixels, file.index);
        ASSERT_NE(fresh, nullptr) << TTF_GetError();
        const Metrics want = Measure(fresh, text);
        TTF_CloseFont(fresh);

        TTF_Font* shared = fonts.Get(step.weight, step.pixels);
        ASSERT_NE(shared, nullptr);
        const Metrics got = Measure(shared, text);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        if (!isBold) {
            fonts.Get(FontWeight::Regular, step.pixels + 11);
            EXPECT_EQ(fonts.LineSkip(step.pixels), want.lineSkip);
        }
    }
}

TEST(FontCacheTest, UnopenableFaceIsOneErrorAndNoFace) {
    FontCache fonts(FontFile{"/no/such/font.ttf", 0}, FontFile{"/no/such/font.ttf", 0});
    EXPECT_EQ(fonts.Get(FontWeight::Regular, 20), nullptr);
    EXPECT_EQ(fonts.Get(FontWeight::Bold, 30), nullptr);
    EXPECT_FALSE(fonts.LineSkip(20));
    int errors = 0;
    for (const LogLine& line : Log::PeekCaptured()) {
        errors += line.level == LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace pushfold
