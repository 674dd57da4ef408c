// Packed pixels come back exactly as they went in, whatever mix of runs and
// stretches a row has, and noisy images are refused rather than grown.
#include "backends/sdl/PackedPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace pushfold {
namespace {

// Round-trips small generated images through PackedPixels::Pack and Unpack, then checks when Pack
// gives an empty optional instead of a packed image. Pack takes a pixel pointer, width, height and
// pitch in bytes. The first test compares whole buffers, the second bounds the packed size, and
// the third passes unusable arguments.
TEST(PackedPixels, UnpacksToTheSamePixels) {
    struct Case {
        const char* what;
        int width, height;
        std::function<std::uint32_t(int x, int y)> pixel;
    };
    const Case cases[] = {
        {"one colour", 64, 32, [](int, int) { return 0xff102030u; }},
        {"narrow", 8, 50, [](int, int y) { return static_cast<std::uint32_t>(y / 25); }},
        {"bands across rows", 300, 20, [](int x, int y) { return static_cast<std::uint32_t>(x / 37 + y); }},
        {"runs of two between runs", 50, 4,
         [](int x, int) {
             return static_cast<std::uint32_t>(x < 10 ? 1 : x < 12 ? 2 : x < 14 ? 3 : 4);
         }},
        {"a stretch between runs", 40, 3,
         [](int x, int) { return static_cast<std::uint32_t>(x < 10 || x >= 20 ? 7 : x); }},
        {"a stretch at each end", 40, 3,
         [](int x, int) { return static_cast<std::uint32_t>(x < 3 || x > 36 ? x * 100 : 5); }},
        {"a run of exactly three", 30, 2,
         [](int x, int) { return static_cast<std::uint32_t>(x >= 3 && x < 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows with spare bytes at the end, and written back likewise.
        const int pitch = c.width * 4 + 8;
        // The filler 0xee marks the 8 spare bytes per row: at width 300 the pitch is 1208, so row
        // 1 starts at byte 1208, not 1200.
        std::vector<std::uint8_t> in(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(c.height),
                                     0xee);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint32_t value = c.pixel(x, y);
                std::memcpy(in.data() + static_cast<std::size_t>(y * pitch + x * 4), &value, 4);
            }
        }
        const auto packed = PackedPixels::Pack(in.data(), c.width, c.height, pitch);
        // Must be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(packed.has_value());
        EXPECT_EQ(packed->Width(), c.width);
        EXPECT_EQ(packed->Height(), c.height);
        std::vector<std::uint8_t> out(in.size(), 0xee);
        packed->Unpack(out.data(), pitch);
        EXPECT_EQ(out, in) << "spare bytes untouched too";
    }
}

TEST(PackedPixels, AFlatBackdropShrinksAndNoiseIsRefused) {
    constexpr int kWidth = 1280, kHeight = 720;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The sum peaks at 719 / 3 + 1279 / 80 = 239 + 15 = 254, so it stays in the lowest
            // byte and never carries into the rest of the colour.
            pixels[static_cast<std::size_t>(y * kWidth + x)] =
                0xff000000u | static_cast<std::uint32_t>(y / 3 + x / 80);
        }
    }
    const auto flat = PackedPixels::Pack(pixels.data(), kWidth, kHeight, kWidth * 4);
    ASSERT_TRUE(flat.has_value());
    // The limit is 3686400 / 20 = 184320 bytes. Each row has 16 bands of 80 pixels, 11520 in the
    // image, which leaves just under 16 bytes per band.
    EXPECT_LT(flat->Bytes(), pixels.size() * 4 / 20);

    std::uint32_t state = 12345;
    for (std::uint32_t& pixel : pixels) {
        // Unsigned arithmetic wraps modulo 2^32, and these constants give the full period, so no
        // value repeats within the 921600 pixels and no two neighbours match. The fixed seed makes
        // every run identical.
        state = state * 1664525u + 1013904223u;
        pixel = state;
    }
    EXPECT_FALSE(PackedPixels::Pack(pixels.data(), kWidth, kHeight, kWidth * 4).has_value());
}

TEST(PackedPixels, NothingToPackIsRefused) {
    // A 1 by 1 image with pitch 4 would fit this pixel; each call below spoils one argument of
    // that.
    const std::uint32_t pixel = 1;
    EXPECT_FALSE(PackedPixels::Pack(nullptr, 1, 1, 4).has_value());
    EXPECT_FALSE(PackedPixels::Pack(&pixel, 0, 1, 4).has_value());
    EXPECT_FALSE(PackedPixels::Pack(&pixel, 1, 0, 4).has_value());
    // Two pixels need 8 bytes a row but the pitch is 4, and only one pixel exists to be read.
    EXPECT_FALSE(PackedPixels::Pack(&pixel, 2, 1, 4).has_value()) << "rows narrower than their pixels";
}

}  // namespace
}  // namespace pushfold
