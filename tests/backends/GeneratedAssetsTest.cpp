// The build's art and sound generator: every file the screens name is there,
// at its size, with the right colour set; cheap probes only.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// ctest sets the variable; a test binary run by hand sits in <build>/tests/.
std::filesystem::path AssetsDir() {
    if (const char* dir = std::getenv("PUSHFOLD_BINARY_DIR")) {
        return std::filesystem::path(dir) / "assets";
    }
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "assets";
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface LoadPng(const std::string& resourcePath) {
    std::filesystem::path file = AssetsDir() / (resourcePath + ".png");
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        return nullptr;
    }
    Surface converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0));
    SDL_FreeSurface(loaded);
    return converted;
}

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    uint32_t p = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_Color c;
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool HasInk(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (PixelAt(s, x, y).a > 0) {
                return true;
            }
        }
    }
    return false;
}

constexpr std::array<const char*, 13> kRanks{"A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
constexpr std::array<char, 4> kSuits{'s', 'h', 'd', 'c'};

TEST(GeneratedAssets, EveryCardFaceInBothSetsAndTheBack) {
    std::vector<std::string> paths{"CardImage/Ura"};
    for (const char* folder : {"CardImage/", "CardImage/4Color/"}) {
        for (const char* rank : kRanks) {
            for (char suit : kSuits) {
                paths.push_back(folder + std::string(rank) + suit);
            }
        }
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Surface card = LoadPng(path);
        ASSERT_TRUE(card) << IMG_GetError();
        EXPECT_EQ(card->w, 200);
        EXPECT_EQ(card->h, 280);
        EXPECT_EQ(PixelAt(card.get(), 0, 0).a, 0) << "rounded corner left transparent";
        EXPECT_EQ(PixelAt(card.get(), 100, 140).a, 255) << "face opaque";
    }
}

// The centre of the large pip, where each set must show its suit colour.
TEST(GeneratedAssets, SuitColoursFollowTheSet) {
    enum class Hue { Dark, Red, Blue, Green };
    struct Case {
        const char* path;
        Hue hue;
    };
    const Case cases[] = {
        {"CardImage/As", Hue::Dark},        {"CardImage/Ah", Hue::Red},
        {"CardImage/Ad", Hue::Red},         {"CardImage/Ac", Hue::Dark},
        {"CardImage/4Color/As", Hue::Dark}, {"CardImage/4Color/Ah", Hue::Red},
        {"CardImage/4Color/Ad", Hue::Blue}, {"CardImage/4Color/Ac", Hue::Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Surface card = LoadPng(c.path);
        ASSERT_TRUE(card);
        SDL_Color p = PixelAt(card.get(), 122, 196);
        switch (c.hue) {
            case Hue::Dark:
                EXPECT_LT(p.r + p.g + p.b, 150);
                break;
            case Hue::Red:
                EXPECT_GT(p.r, p.g + 100);
                EXPECT_GT(p.r, p.b + 100);
                break;
            case Hue::Blue:
                EXPECT_GT(p.b, p.r + 100);
                break;
            case Hue::Green:
                EXPECT_GT(p.g, p.r + 60);
                EXPECT_GT(p.g, p.b + 30);
                break;
        }
    }
}

TEST(GeneratedAssets, ScreenPiecesAtTheirSizes) {
    struct Case {
        const char* path;
        int width, height;
    };
    const Case cases[] = {
        {"Vek/WhiteRect", 100, 100}, {"UI/Background", 1280, 720}, {"UI/Table", 1120, 560},
        {"UI/Button", 320, 96},      {"UI/ButtonSmall", 160, 80},  {"UI/ButtonRound", 112, 112},
        {"UI/Panel", 640, 400},      {"UI/Popup", 800, 520},       {"UI/Row", 1000, 96},
        {"UI/Field", 400, 88},       {"UI/Seat", 220, 120},        {"UI/SeatLight", 240, 140},
        {"UI/Pill", 140, 48},        {"UI/DealerButton", 72, 72},  {"UI/Chip", 56, 56},
        {"UI/Trophy0", 128, 128},    {"UI/Trophy1", 128, 128},     {"UI/Trophy2", 128, 128},
        {"UI/Trophy3", 128, 128},    {"UI/Trophy4", 128, 128},     {"UI/MarkRight", 160, 160},
        {"UI/MarkWrong", 160, 160},  {"UI/Tab", 240, 72},          {"UI/TabSelected", 240, 72},
        {"UI/Cell", 64, 64},         {"UI/CellSelected", 64, 64},  {"UI/Circle", 128, 128},
        {"UI/Star", 96, 96},         {"UI/StarEmpty", 96, 96},     {"UI/ArrowLeft", 64, 64},
        {"UI/ArrowRight", 64, 64},   {"UI/Icon_Fold", 160, 56},    {"UI/Icon_Fold_ja", 160, 56},    {"UI/Icon_AllIn", 160, 56},
        {"UI/Icon_Bet", 160, 56},    {"UI/Icon_Call", 160, 56},    {"UI/Icon_Check", 160, 56},
        {"UI/Icon_Raise", 160, 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Surface piece = LoadPng(c.path);
        ASSERT_TRUE(piece) << IMG_GetError();
        EXPECT_EQ(piece->w, c.width);
        EXPECT_EQ(piece->h, c.height);
        EXPECT_TRUE(HasInk(piece.get())) << "something drawn";
    }
    // Tinted at run time, so it must be pure opaque white everywhere.
    Surface white = LoadPng("Vek/WhiteRect");
    ASSERT_TRUE(white);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{99, 99}, std::pair{50, 50}}) {
        SDL_Color p = PixelAt(white.get(), x, y);
        EXPECT_EQ(p.r & p.g & p.b & p.a, 255) << x << "," << y;
    }
}

TEST(GeneratedAssets, ClickSoundIsAShortPcmWave) {
    std::ifstream file(AssetsDir() / "Sound" / "audiostock_146239.wav", std::ios::binary);
    ASSERT_TRUE(file);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 44u);
    auto u32 = [&](size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    auto u16 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1) << "PCM";
    EXPECT_EQ(u16(22), 1) << "mono";
    EXPECT_EQ(u16(34), 16) << "bits";
    const unsigned rate = u32(24);
    const unsigned dataBytes = u32(40);
    ASSERT_EQ(bytes.size(), 44u + dataBytes);
    double seconds = static_cast<double>(dataBytes) / 2 / rate;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 0.3);
    int peak = 0;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
        peak = std::max(peak, std::abs(static_cast<int16_t>(u16(at))));
    }
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_LT(peak, 32767) << "no clipping";
    EXPECT_EQ(u16(bytes.size() - 2), 0) << "ends on silence";
}

}  // namespace
