// One face per weight serves every size: after any sequence of sizes a face
// measures and spaces lines as one opened at that size would.
#include "backends/sdl/FontCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Resources.h"
#include "platform/Log.h"
#include "support/TempDir.h"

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

// The faces the build cuts to the app's characters must draw those
// characters exactly as the whole faces do: same glyphs, hints, kerning.
TEST(FontCacheTest, ShippedFacesDrawAsTheWholeFaces) {
    for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
        const auto shipped = FontCache::ShippedFace(weight);
        const auto whole = FontLocator::Find(weight);
        if (!shipped || !whole) {
            GTEST_SKIP() << "the build cut no faces (no pyftsubset), or no Japanese-capable font installed";
        }
        FontCache cutFaces(*shipped, *shipped);
        FontCache wholeFaces(*whole, *whole);
        for (const int pixels : {13, 24, 41}) {
            TTF_Font* cut = cutFaces.Get(FontWeight::Regular, pixels);
            TTF_Font* full = wholeFaces.Get(FontWeight::Regular, pixels);
            ASSERT_NE(cut, nullptr);
            ASSERT_NE(full, nullptr);
            for (const char* text : {"All in 12.5 BB / Fold?", "後ろ：2人 AKs オールイン", "パワーナンバー「M」×人数"}) {
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(pixels));
                SDL_Surface* a = TTF_RenderUTF8_Blended(cut, text, SDL_Color{255, 255, 255, 255});
                SDL_Surface* b = TTF_RenderUTF8_Blended(full, text, SDL_Color{255, 255, 255, 255});
                ASSERT_NE(a, nullptr);
                ASSERT_NE(b, nullptr);
                ASSERT_EQ(a->w, b->w);
                ASSERT_EQ(a->h, b->h);
                bool same = true;
                for (int y = 0; y < a->h && same; ++y) {
                    same = std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                                       static_cast<const char*>(b->pixels) + y * b->pitch,
                                       static_cast<std::size_t>(a->w) * 4) == 0;
                }
                EXPECT_TRUE(same);
                SDL_FreeSurface(a);
                SDL_FreeSurface(b);
            }
        }
    }
}

// Without faces among the assets, the app still draws text, with fontconfig's.
TEST(FontCacheTest, FaceIsTheShippedOneElseFontconfigs) {
    test::TempDir dir;
    Resources::Global().SetRoots({dir.Path()});
    EXPECT_FALSE(FontCache::ShippedFace(FontWeight::Regular));
    const auto whole = FontLocator::Find(FontWeight::Regular);
    const auto face = FontCache::Face(FontWeight::Regular);
    ASSERT_EQ(face.has_value(), whole.has_value());
    if (face) {
        EXPECT_EQ(face->path, whole->path);
    }

    std::filesystem::create_directories(dir / "Font");
    std::FILE* f = std::fopen((dir / "Font/Bold.otf").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    Resources::Global().SetRoots({dir.Path()});
    const auto bold = FontCache::Face(FontWeight::Bold);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->path, dir / "Font/Bold.otf");
    EXPECT_EQ(bold->index, 0);
}

}  // namespace
}  // namespace pushfold
