// The offscreen renderer draws a draw list with the window's drawing code:
// sprites and labels land where the camera puts them, styled runs keep their
// colours, texts are cached, and missing art or fonts cost one log line.
#include "backends/sdl/OffscreenRenderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SdlTextMeasurer.h"
#include "engine/Affine.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/TextLayout.h"
#include "platform/Log.h"

namespace pushfold {
namespace {

constexpr int kWidth = 640;  // half the design size: 0.5 pixels per world unit
constexpr int kHeight = 360;

DrawItem SpriteItem(const std::string& image, Vector3 position, Vector2 size, Color color,
                    Vector3 rotation = {}, Vector3 scale = Vector3::One()) {
    DrawItem item;
    item.kind = DrawKind::Sprite;
    item.world = Affine::FromTRS(position, rotation, scale);
    item.z = position.z;
    item.image = image;
    item.size = size;
    item.color = color;
    return item;
}

DrawItem TextItem(const std::string& text, Vector3 position, float fontSize, TextAnchor anchor,
                  TextAlignment alignment = TextAlignment::Left, Color color = Color::White()) {
    DrawItem item;
    item.kind = DrawKind::Text;
    item.world = Affine::FromTRS(position, {}, Vector3::One());
    item.z = position.z;
    item.text = std::make_shared<TextLayout>(TextLayout::Parse(text));
    item.fontSize = fontSize;
    item.color = color;
    item.anchor = anchor;
    item.alignment = alignment;
    return item;
}

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    SDL_Color c;
    SDL_GetRGBA(row[x], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// How many pixels of two kWidth x kHeight surfaces differ (alpha too, unless
// one of them has none).
int Differing(SDL_Surface* a, SDL_Surface* b) {
    const bool alpha = a->format->Amask != 0 && b->format->Amask != 0;
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const SDL_Color p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            differing += p.r != q.r || p.g != q.g || p.b != q.b || (alpha && p.a != q.a) ? 1 : 0;
        }
    }
    return differing;
}

// The renderer alone, without the drawer's shortcuts: what they must match.
class PlainRenderer {
public:
    bool IsUsable() const { return drawer_ != nullptr; }
    SDL_Surface* Draw(const DrawList& list, const Camera& camera = {}) {
        drawer_->Draw(list, camera, Screen{kWidth, kHeight});
        SDL_RenderFlush(renderer_.get());
        return surface_.get();
    }

private:
    SurfacePtr surface_{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer_{surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr};
    std::unique_ptr<SdlDrawer> drawer_{
        renderer_ ? std::make_unique<SdlDrawer>(renderer_.get(), std::make_shared<FontCache>()) : nullptr};
};

bool IsLit(SDL_Color c) {
    return c.r + c.g + c.b > 200;
}

// The box of lit pixels, SDL pixels (y down); empty (w = 0) when none.
SDL_Rect InkBox(SDL_Surface* s, SDL_Rect area = {0, 0, kWidth, kHeight}) {
    int minX = area.x + area.w, minY = area.y + area.h, maxX = -1, maxY = -1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (IsLit(PixelAt(s, x, y))) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    return maxX < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Drawn as nothing, and different for each `tag`: in front of a list it
// keeps the rest from being the frame's unchanged front.
DrawItem Unseen(const char* tag) {
    const auto shade = static_cast<float>(std::hash<std::string>{}(tag) % 1000) / 1000.0f;
    return SpriteItem("Vek/WhiteRect", {0, 0, 0}, {1, 1}, {shade, 1, 1, 0});
}

class OffscreenRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("pushfold-offscreen-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static int ErrorLines() {
        int n = 0;
        for (const LogLine& line : Log::PeekCaptured()) {
            n += line.level == LogLevel::Error ? 1 : 0;
        }
        return n;
    }
    std::filesystem::path dir;
};

TEST_F(OffscreenRendererTest, ShotOfASpriteAndALabelIsAPngWithBoth) {
    const DrawList list{
        SpriteItem("Vek/WhiteRect", {-300, 0, 0}, {200, 100}, {1, 0, 0, 1}),
        TextItem("テスト ♠ ∞", {300, 100, 0}, 400, TextAnchor::MiddleCenter),
    };
    const auto file = dir / "shot.png";
    ASSERT_TRUE(SaveScreenshot(list, kWidth, kHeight, file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    EXPECT_EQ(shot->w, kWidth);
    EXPECT_EQ(shot->h, kHeight);
    // World (-300, 0) is 150 px left of centre; the 200 x 100 box is 100 x 50 px.
    SDL_Color centre = PixelAt(shot, 170, 180);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(PixelAt(shot, 170 - 55, 180).r, 0) << "outside the box";
    EXPECT_EQ(PixelAt(shot, 170, 180 - 30).r, 0) << "outside the box";
    // The label's ink is centred on world (300, 100): pixels (470, 130).
    SDL_Rect ink = InkBox(shot, {320, 0, 320, 180});
    ASSERT_GT(ink.w, 0) << "label drawn";
    EXPECT_NEAR(ink.x + ink.w / 2.0, 470, 6);
    EXPECT_NEAR(ink.y + ink.h / 2.0, 130, 6);
    EXPECT_EQ(PixelAt(shot, 0, 0).r, 0);
    SDL_FreeSurface(shot);
    EXPECT_EQ(ErrorLines(), 0);
}

// Another shape of window shows the whole design area, centred, and black
// bars where a sprite larger than the area would spill over; translucent
// fills (blended by table on the software target) keep inside too.
// A window of another shape is drawn to its edges, no bars: the design
// area sits centred at full height (wider) or full width (narrower), and
// the world beyond it fills the rest.
TEST_F(OffscreenRendererTest, AWindowOfAnotherShapeIsDrawnToItsEdges) {
    struct Case {
        int width, height;
        SDL_Rect area;  // the design area, SDL pixels, y down
    };
    for (const Case& c : {Case{400, 400, {0, 87, 400, 225}}, Case{1000, 350, {189, 0, 622, 350}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        OffscreenRenderer offscreen(c.width, c.height);
        ASSERT_TRUE(offscreen.IsUsable());
        // Grey world beyond, a white design area.
        offscreen.Draw({SpriteItem("Vek/WhiteRect", {0, 0, 1}, {4000, 4000}, {0.5f, 0.5f, 0.5f, 1}),
                        SpriteItem("Vek/WhiteRect", {0, 0, 0}, {1280, 720}, {1, 1, 1, 1})});
        const SDL_Rect ink = InkBox(offscreen.Surface(), {0, 0, c.width, c.height});
        EXPECT_EQ(ink.x, 0);
        EXPECT_EQ(ink.y, 0);
        EXPECT_EQ(ink.w, c.width);
        EXPECT_EQ(ink.h, c.height);
        const SDL_Color corner = PixelAt(offscreen.Surface(), 0, 0);
        EXPECT_NEAR(corner.r, 128, 2) << "world beyond the design area";
        for (const auto& [x, y] : {std::pair{c.area.x + 2, c.area.y + 2},
                                   std::pair{c.area.x + c.area.w - 3, c.area.y + c.area.h - 3}}) {
            EXPECT_EQ(PixelAt(offscreen.Surface(), x, y).r, 255) << x << "," << y;
        }
    }
}

TEST_F(OffscreenRendererTest, AnchorPutsTheBlockOnTheRightSideOfTheOrigin) {
    struct Case {
        TextAnchor anchor;
        int side;      // -1: ink left of the origin, +1: right, 0: around it
        int vertical;  // -1: below the origin, +1: above, 0: around it (y up)
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, +1, -1},  {TextAnchor::UpperRight, -1, -1}, {TextAnchor::LowerLeft, +1, +1},
        {TextAnchor::LowerRight, -1, +1}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::UpperCenter, 0, -1},
        {TextAnchor::MiddleLeft, +1, 0},
    };
    OffscreenRenderer offscreen(kWidth, kHeight);
    ASSERT_TRUE(offscreen.IsUsable());
    const int ox = kWidth / 2, oy = kHeight / 2;  // world origin on screen
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        offscreen.Draw({TextItem("HAND", {0, 0, 0}, 400, c.anchor)});
        SDL_Rect ink = InkBox(offscreen.Surface());
        ASSERT_GT(ink.w, 0);
        const double cx = ink.x + ink.w / 2.0, cy = ink.y + ink.h / 2.0;
        if (c.side == 0) {
            EXPECT_NEAR(cx, ox, 3);
        } else {
            EXPECT_EQ(cx > ox, c.side > 0) << cx;
            EXPECT_TRUE(c.side > 0 ? ink.x >= ox - 3 : ink.x + ink.w <= ox + 3);
        }
        if (c.vertical == 0) {
            EXPECT_NEAR(cy, oy, 4);
        } else {
            EXPECT_EQ(cy<oy, c.vertical> 0) << cy;  // SDL y runs down
        }
    }
}

TEST_F(OffscreenRendererTest, AlignmentLinesUpTheLinesOfABlock) {
    OffscreenRenderer offscreen(kWidth, kHeight);
    for (TextAlignment alignment : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        offscreen.Draw({TextItem("WWWWWW\nII", {0, 0, 0}, 400, TextAnchor::MiddleCenter, alignment)});
        SDL_Surface* s = offscreen.Surface();
        const SDL_Rect block = InkBox(s);
        const SDL_Rect top = InkBox(s, {0, 0, kWidth, kHeight / 2});
        const SDL_Rect bottom = InkBox(s, {0, kHeight / 2, kWidth, kHeight / 2});
        ASSERT_GT(top.w, 0);
        ASSERT_GT(bottom.w, 0);
        ASSERT_LT(bottom.w, top.w);
        switch (alignment) {
            case TextAlignment::Left:
                EXPECT_NEAR(bottom.x, block.x, 4);
                break;
            case TextAlignment::Center:
                EXPECT_NEAR(bottom.x + bottom.w / 2.0, top.x + top.w / 2.0, 4);
                break;
            case TextAlignment::Right:
                EXPECT_NEAR(bottom.x + bottom.w, block.x + block.w, 4);
                break;
        }
    }
}

TEST_F(OffscreenRendererTest, RunsKeepTheirOwnColourAndBoldIsWider) {
    OffscreenRenderer offscreen(kWidth, kHeight);
    offscreen.Draw({TextItem("<color=#00ff00>GGG</color>RRR", {0, 0, 0}, 600, TextAnchor::MiddleCenter,
                             TextAlignment::Left, {1, 0, 0, 1})});
    SDL_Surface* s = offscreen.Surface();
    int green = 0, red = 0, rightmostGreen = -1, leftmostRed = kWidth;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            SDL_Color c = PixelAt(s, x, y);
            if (c.g > 200 && c.r < 60) {
                ++green;
                rightmostGreen = std::max(rightmostGreen, x);
            }
            if (c.r > 200 && c.g < 60) {
                ++red;
                leftmostRed = std::min(leftmostRed, x);
            }
        }
    }
    EXPECT_GT(green, 50);
    EXPECT_GT(red, 50);
    EXPECT_LT(rightmostGreen, leftmostRed + 2) << "the tagged run comes first, in its own colour";

    offscreen.Draw({TextItem("HHHH", {0, 0, 0}, 400, TextAnchor::MiddleCenter)});
    const int plain = InkBox(s).w;
    offscreen.Draw({TextItem("<b>HHHH</b>", {0, 0, 0}, 400, TextAnchor::MiddleCenter)});
    EXPECT_GT(InkBox(s).w, plain);
}

TEST_F(OffscreenRendererTest, TransformsTurnMirrorAndScaleSprites) {
    struct Case {
        const char* what;
        Vector3 rotation;
        Vector3 scale;
        bool tall;  // a 200 x 40 bar drawn upright
    };
    const Case cases[] = {
        {"as is", {}, Vector3::One(), false},
        {"quarter turn", {0, 0, 90}, Vector3::One(), true},
        {"mirrored", {}, {-1, 1, 1}, false},
        {"squeezed and stretched", {}, {0.2f, 5, 1}, true},
    };
    OffscreenRenderer offscreen(kWidth, kHeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        offscreen.Draw(
            {SpriteItem("Vek/WhiteRect", {0, 0, 0}, {200, 40}, Color::White(), c.rotation, c.scale)});
        SDL_Rect ink = InkBox(offscreen.Surface());
        ASSERT_GT(ink.w, 0);
        EXPECT_EQ(ink.h > ink.w, c.tall) << ink.w << " x " << ink.h;
        EXPECT_NEAR(ink.x + ink.w / 2.0, kWidth / 2.0, 2);
        EXPECT_NEAR(ink.y + ink.h / 2.0, kHeight / 2.0, 2);
    }
}

TEST_F(OffscreenRendererTest, DegenerateTransformsAndColoursDrawNothingAndDoNotCrash) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    OffscreenRenderer offscreen(kWidth, kHeight);
    offscreen.Draw({
        SpriteItem("Vek/WhiteRect", {0, 0, 0}, {100, 100}, Color::White(), {}, {0, 0, 0}),
        SpriteItem("Vek/WhiteRect", {inf, 0, 0}, {100, 100}, Color::White()),
        SpriteItem("Vek/WhiteRect", {0, 0, 0}, {nan, 100}, Color::White()),
        SpriteItem("Vek/WhiteRect", {0, 0, 0}, {1e30f, 1e30f}, Color::White(), {}, {1e30f, 1e30f, 1}),
        SpriteItem("Vek/WhiteRect", {0, 0, 0}, {100, 100}, {nan, nan, nan, nan}),
        TextItem("X", {0, 0, 0}, inf, TextAnchor::MiddleCenter),
        TextItem("X", {0, 0, 0}, nan, TextAnchor::MiddleCenter),
        TextItem("X", {0, 0, 0}, -400, TextAnchor::MiddleCenter),
        TextItem("", {0, 0, 0}, 400, TextAnchor::MiddleCenter),
    });
    EXPECT_FALSE(IsLit(PixelAt(offscreen.Surface(), kWidth / 2, kHeight / 2)));
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(OffscreenRendererTest, SteadyFrameRendersNoTextAgain) {
    OffscreenRenderer offscreen(kWidth, kHeight);
    const DrawList list{TextItem("<b>12</b> BB\n手札", {0, 0, 0}, 300, TextAnchor::MiddleCenter)};
    offscreen.Draw(list);
    const std::size_t first = offscreen.Drawer()->TextRenderCount();
    EXPECT_EQ(first, 3u) << "one texture per run";
    for (int i = 0; i < 5; ++i) {
        offscreen.Draw(list);
    }
    EXPECT_EQ(offscreen.Drawer()->TextRenderCount(), first);
    offscreen.Draw({TextItem("<b>13</b> BB\n手札", {0, 0, 0}, 300, TextAnchor::MiddleCenter)});
    EXPECT_EQ(offscreen.Drawer()->TextRenderCount(), first + 1) << "only the changed run";
}

TEST_F(OffscreenRendererTest, MissingSpriteIsOneErrorAndTheRestIsDrawn) {
    OffscreenRenderer offscreen(kWidth, kHeight);
    const DrawList list{
        SpriteItem("CardImage/NoSuchCard", {0, 0, 0}, {200, 200}, Color::White()),
        SpriteItem("../outside", {0, 0, 0}, {200, 200}, Color::White()),
        TextItem("OK", {0, 0, 0}, 400, TextAnchor::MiddleCenter),
    };
    offscreen.Draw(list);
    offscreen.Draw(list);
    const auto lines = Log::PeekCaptured();
    ASSERT_EQ(ErrorLines(), 2) << "one per missing image, not per frame";
    EXPECT_NE(lines[0].text.find("CardImage/NoSuchCard"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("../outside"), std::string::npos) << lines[1].text;
    EXPECT_GT(InkBox(offscreen.Surface()).w, 0) << "the label still drawn";
    EXPECT_EQ(offscreen.Drawer()->ImageSize("CardImage/NoSuchCard").x, 0);
}

TEST_F(OffscreenRendererTest, MissingFontIsOneErrorAndSpritesStillDraw) {
    auto fonts =
        std::make_shared<FontCache>(FontFile{dir / "no-such-font.ttf", 0}, FontFile{dir / "no-such.ttf", 0});
    OffscreenRenderer offscreen(kWidth, kHeight, fonts);
    const DrawList list{
        SpriteItem("Vek/WhiteRect", {0, 0, 0}, {100, 100}, Color::White()),
        TextItem("A", {0, 200, 0}, 400, TextAnchor::MiddleCenter),
        TextItem("<b>B</b>", {0, -200, 0}, 400, TextAnchor::MiddleCenter),
    };
    offscreen.Draw(list);
    offscreen.Draw(list);
    ASSERT_EQ(ErrorLines(), 1);
    EXPECT_NE(Log::PeekCaptured()[0].text.find("no-such-font.ttf"), std::string::npos);
    EXPECT_TRUE(IsLit(PixelAt(offscreen.Surface(), kWidth / 2, kHeight / 2)));
}

TEST_F(OffscreenRendererTest, UnwritableShotFailsWithAReason) {
    EXPECT_FALSE(SaveScreenshot({}, kWidth, kHeight, dir / "no" / "such" / "dir" / "shot.png"));
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_FALSE(SaveScreenshot({}, 0, kHeight, dir / "empty.png"));
    EXPECT_EQ(ErrorLines(), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

TEST_F(OffscreenRendererTest, SvgSpritesLoadFromTheResourceRoots) {
    const auto root = dir / "assets";
    std::filesystem::create_directories(root / "Test");
    {
        std::ofstream svg(root / "Test" / "Dot.svg");
        svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
            << R"(<rect width="40" height="20" fill="#00ff00"/></svg>)";
    }
    const std::vector<std::filesystem::path> saved = Resources::Global().GetRoots();
    std::vector<std::filesystem::path> roots{root};
    roots.insert(roots.end(), saved.begin(), saved.end());
    Resources::Global().SetRoots(roots);
    OffscreenRenderer offscreen(kWidth, kHeight);
    EXPECT_EQ(offscreen.Drawer()->ImageSize("Test/Dot").x, 40);
    EXPECT_EQ(offscreen.Drawer()->ImageSize("Test/Dot").y, 20);
    offscreen.Draw({SpriteItem("Test/Dot", {0, 0, 0}, {80, 40}, Color::White())});
    const SDL_Color centre = PixelAt(offscreen.Surface(), kWidth / 2, kHeight / 2);
    Resources::Global().SetRoots(saved);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(ErrorLines(), 0);
}

// Opaque and single-colour images take quicker paths; each must still tint
// and blend as a texture would: over a grey backdrop, what lands in the
// middle is the image's colour times the tint, mixed by the tint's alpha.
TEST_F(OffscreenRendererTest, SolidAndOpaqueImagesTintAndBlendLikeAnyOther) {
    const auto root = dir / "assets";
    std::filesystem::create_directories(root / "Test");
    // 4 x 4 images: one colour throughout, opaque or not; or opaque with a
    // second colour in one corner, so not a single colour.
    const auto save = [&](const char* name, Uint32 colour, bool corner) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, colour);
        if (corner) {
            SDL_Rect one{0, 0, 1, 1};
            SDL_FillRect(s, &one, 0xff0000ffu);
        }
        ASSERT_EQ(IMG_SavePNG(s, (root / "Test" / (std::string(name) + ".png")).c_str()), 0);
        SDL_FreeSurface(s);
    };
    save("Solid", 0xffc08040u, false);
    save("SolidHalf", 0x80c08040u, false);
    save("Opaque", 0xffc08040u, true);
    const std::vector<std::filesystem::path> saved = Resources::Global().GetRoots();
    std::vector<std::filesystem::path> roots{root};
    roots.insert(roots.end(), saved.begin(), saved.end());
    Resources::Global().SetRoots(roots);

    struct Case {
        const char* image;
        Color tint;
        Vector3 rotation;
    };
    const Case cases[] = {
        {"Test/Solid", Color::White(), {}},
        {"Test/Solid", {1, 0.5f, 1, 0.5f}, {}},
        {"Test/Solid", {1, 1, 1, 0}, {}},
        {"Test/Solid", {1, 1, 1, 0.25f}, {0, 0, 30}},
        {"Test/SolidHalf", Color::White(), {}},
        {"Test/SolidHalf", {0.5f, 1, 1, 0.5f}, {}},
        {"Test/Opaque", Color::White(), {}},
        {"Test/Opaque", {1, 1, 1, 0.5f}, {}},
        {"Test/Opaque", {0.5f, 1, 1, 1}, {0, 0, 45}},
    };
    OffscreenRenderer offscreen(kWidth, kHeight);
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    const auto channel = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.image) + " alpha " + std::to_string(c.tint.a));
        offscreen.Draw({SpriteItem("Vek/WhiteRect", {0, 0, 0}, {1280, 720}, grey),
                        SpriteItem(c.image, {0, 0, 1}, {400, 400}, c.tint, c.rotation)});
        const SDL_Color got = PixelAt(offscreen.Surface(), kWidth / 2, kHeight / 2);
        const int alpha = (std::string(c.image) == "Test/SolidHalf" ? 0x80 : 255) * channel(c.tint.a) / 255;
        const int image[] = {0xc0, 0x80, 0x40};
        const int tint[] = {channel(c.tint.r), channel(c.tint.g), channel(c.tint.b)};
        const int back = channel(grey.r);
        const Uint8 have[] = {got.r, got.g, got.b};
        for (int i = 0; i < 3; ++i) {
            const int src = image[i] * tint[i] / 255;
            EXPECT_NEAR(have[i], src * alpha / 255 + (255 - alpha) * back / 255, 1) << "channel " << i;
        }
    }
    Resources::Global().SetRoots(saved);
    EXPECT_EQ(ErrorLines(), 0);
}

// On the software renderer translucent fills are blended by table on its
// surface, scaled sprites are filtered once and kept, and the first sprite
// of a frame is kept blended on the clear black; the pixels must be
// exactly the renderer's own, wherever the box falls, on the first frame and
// on the ones drawn from the kept copies.
TEST_F(OffscreenRendererTest, SoftwareShortcutsMatchTheRenderersOwn) {
    struct Case {
        const char* what;
        const char* image;
        Vector3 position;
        Vector2 size;
        Color tint;
    };
    const char* fill = "Vek/WhiteRect";
    const char* card = "CardImage/Ah";  // soft edges: partly transparent pixels
    const Case cases[] = {
        {"whole screen", fill, {0, 0, 1}, {1280, 720}, {1, 1, 1, 0.5f}},
        {"fractional edges", fill, {13.3f, -7.7f, 1}, {202.9f, 99.9f}, {0.2f, 0.6f, 1, 0.3f}},
        {"past the top left", fill, {-600, 330, 1}, {300, 200}, {0, 0, 0, 0.66f}},
        {"past the bottom right", fill, {620, -350, 1}, {300, 200}, {1, 0, 0, 0.01f}},
        {"under a pixel", fill, {1.2f, 1.2f, 1}, {0.6f, 0.6f}, {1, 1, 1, 0.9f}},
        {"a tint seen before", fill, {0, 0, 1}, {640, 360}, {1, 1, 1, 0.5f}},
        {"card shrunk", card, {10, 10, 1}, {101.3f, 140.7f}, Color::White()},
        {"card grown and tinted", card, {-13.3f, 7.7f, 1}, {517, 733}, {0.5f, 1, 0.8f, 0.7f}},
        {"card half off screen", card, {-640, 0, 1}, {300, 420}, Color::White()},
        {"card at its own size", card, {0, 0, 1}, {}, {1, 1, 1, 0.5f}},
        // Opaque inside, translucent at the edges: the inside is copied.
        {"button at its own pixels", "UI/Button", {13.3f, -7.7f, 1}, {640, 192}, Color::White()},
        {"button tinted", "UI/Button", {-101.7f, 50.2f, 1}, {640, 192}, {0.18f, 0.55f, 0.34f, 1}},
        {"button past the top left", "UI/Button", {-600.4f, 330.6f, 1}, {640, 192}, Color::White()},
        {"button past the bottom right", "UI/Button", {620.5f, -350.5f, 1}, {640, 192}, Color::White()},
        {"button translucent", "UI/Button", {0, 0, 1}, {640, 192}, {1, 1, 1, 0.5f}},
        {"table scaled", "UI/Table", {3.3f, 40.7f, 1}, {1120, 560}, Color::White()},
        {"table scaled and tinted", "UI/Table", {-3.3f, 40.7f, 1}, {1121.5f, 561.3f}, {0.9f, 1, 0.8f, 1}},
    };
    OffscreenRenderer offscreen(kWidth, kHeight);
    PlainRenderer plain;
    ASSERT_TRUE(plain.IsUsable());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Over a backdrop with every value of a channel somewhere, and
        // alone, first on the cleared frame.
        // An unseen item in front that changes every frame keeps the
        // rest from being kept as the frame's front.
        const DrawList lists[] = {{SpriteItem("CardImage/Ah", {0, 0, 0}, {1280, 720}, Color::White()),
                                   SpriteItem(c.image, c.position, c.size, c.tint)},
                                  {SpriteItem(c.image, c.position, c.size, c.tint)}};
        for (const DrawList& drawn : lists) {
            SCOPED_TRACE(drawn.size() == 1 ? "alone" : "over the backdrop");
            for (const char* frame : {"first frame", "copies made", "copies reused"}) {
                SCOPED_TRACE(frame);
                DrawList list = drawn;
                list.insert(list.begin(), Unseen(frame));
                offscreen.Draw(list);
                EXPECT_EQ(Differing(offscreen.Surface(), plain.Draw(list)), 0);
            }
        }
    }
    EXPECT_EQ(ErrorLines(), 0);
}

// The pixels of a frame's unchanged front are kept and a frame starts from
// them: whatever changes, where it sits in the list, each frame must be
// exactly what the renderer alone draws.
TEST_F(OffscreenRendererTest, KeptFrontOfAFrameMatchesTheRenderersOwn) {
    const auto base = [] {
        return DrawList{
            SpriteItem("CardImage/Ah", {0, 0, 0}, {1280, 720}, Color::White()),
            SpriteItem("Vek/WhiteRect", {13.3f, -7.7f, 0}, {202.9f, 99.9f}, {0.2f, 0.6f, 1, 0.3f}),
            TextItem("<b>ALL IN</b> 10 BB", {-200, 100, 0}, 300, TextAnchor::MiddleCenter),
            SpriteItem("CardImage/Kd", {100, -50, 0}, {100, 140}, Color::White(), {0, 0, 8}),
            SpriteItem("Vek/WhiteRect", {0, 0, 0}, {1280, 720}, {0, 0, 0, 0.66f})};
    };
    struct Frame {
        const char* what;
        DrawList list;
        Camera camera;
    };
    DrawList moved = base(), tinted = base(), retexted = base(), shorter = base(), longer = base();
    moved[1].world = Affine::FromTRS({20, -7.7f, 0}, {}, Vector3::One());
    tinted[3].color = {1, 1, 1, 0.5f};
    retexted[2].text = std::make_shared<TextLayout>(TextLayout::Parse("<b>FOLD</b> 10 BB"));
    shorter.pop_back();
    longer.push_back(TextItem("OK", {0, 0, 0}, 400, TextAnchor::MiddleCenter));
    Camera panned;
    panned.center = {10, 0};
    const Frame frames[] = {
        {"first", base(), {}},
        {"again", base(), {}},
        {"and again", base(), {}},
        {"second item moved", moved, {}},
        {"moved again", moved, {}},
        {"back", base(), {}},
        {"fourth tinted", tinted, {}},
        {"text changed", retexted, {}},
        {"the same text anew", base(), {}},
        {"last dropped", shorter, {}},
        {"one more", longer, {}},
        {"camera panned", base(), panned},
        {"empty", {}, {}},
        {"after empty", base(), {}},
        {"steady", base(), {}},
    };
    OffscreenRenderer offscreen(kWidth, kHeight);
    PlainRenderer plain;
    ASSERT_TRUE(plain.IsUsable());
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        offscreen.Draw(frame.list, frame.camera);
        EXPECT_EQ(Differing(offscreen.Surface(), plain.Draw(frame.list, frame.camera)), 0);
    }
    EXPECT_EQ(offscreen.Drawer()->KeptFrontCount(), base().size()) << "a steady frame is kept whole";
    EXPECT_EQ(ErrorLines(), 0);
}

// A window's surface has no alpha channel: the shortcuts must still give the
// renderer's own pixels there, first frame and kept ones alike.
TEST_F(OffscreenRendererTest, ShortcutsMatchTheRenderersOwnOnASurfaceWithoutAlpha) {
    const DrawList list{SpriteItem("CardImage/Ah", {0, 0, 0}, {1280, 720}, Color::White()),
                        SpriteItem("UI/Button", {13.3f, -7.7f, 0}, {640, 192}, {0.18f, 0.55f, 0.34f, 1}),
                        SpriteItem("UI/Table", {3.3f, 40.7f, 0}, {1120, 560}, Color::White()),
                        SpriteItem("Vek/WhiteRect", {0, 0, 0}, {1280, 720}, {0, 0, 0, 0.66f}),
                        TextItem("<b>ALL IN</b>", {-200, 100, 0}, 300, TextAnchor::MiddleCenter)};
    const OffscreenRenderer holdsSdl(kWidth, kHeight);  // SDL and its libraries, started
    const auto make = [] {
        return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
    };
    const SurfacePtr quick = make(), plain = make();
    ASSERT_TRUE(quick && plain);
    const RendererPtr quickRenderer(SDL_CreateSoftwareRenderer(quick.get()));
    const RendererPtr plainRenderer(SDL_CreateSoftwareRenderer(plain.get()));
    ASSERT_TRUE(quickRenderer && plainRenderer);
    {
        auto fonts = std::make_shared<FontCache>();
        SdlDrawer withShortcuts(quickRenderer.get(), fonts, [&quick] { return quick.get(); });
        SdlDrawer byRenderer(plainRenderer.get(), fonts);
        const Screen screen{kWidth, kHeight};
        for (const char* frame : {"first frame", "copies made", "front kept", "front restored"}) {
            SCOPED_TRACE(frame);
            withShortcuts.Draw(list, Camera{}, screen);
            SDL_RenderFlush(quickRenderer.get());
            byRenderer.Draw(list, Camera{}, screen);
            SDL_RenderFlush(plainRenderer.get());
            EXPECT_EQ(Differing(quick.get(), plain.get()), 0);
        }
        EXPECT_EQ(withShortcuts.KeptFrontCount(), list.size());
    }
    EXPECT_EQ(ErrorLines(), 0);
}

// Copies are kept only for what holds still: a sprite growing a pixel a
// frame leaves none behind, one held in place keeps its copy until the frame
// is kept whole, and many held sizes stay within the budget.
TEST_F(OffscreenRendererTest, KeptCopiesFollowWhatHoldsStillWithinABudget) {
    OffscreenRenderer offscreen(kWidth, kHeight);
    SdlDrawer& drawer = *offscreen.Drawer();
    int frame = 0;
    const auto card = [&frame](float width) {
        return DrawList{Unseen(std::to_string(++frame).c_str()),
                        SpriteItem("CardImage/Ah", {0, 0, 0}, {width, width * 1.4f}, Color::White())};
    };
    for (int i = 0; i < 100; ++i) {
        offscreen.Draw(card(100.0f + 2.0f * static_cast<float>(i)));
    }
    EXPECT_EQ(drawer.KeptCopyCount(), 0u);
    for (int i = 0; i < 3; ++i) {
        offscreen.Draw(card(300));
    }
    EXPECT_EQ(drawer.KeptCopyCount(), 2u) << "scaled, and blended on the clear black";
    const DrawList still = card(300);
    offscreen.Draw(still);
    offscreen.Draw(still);
    EXPECT_EQ(drawer.KeptFrontCount(), still.size());
    EXPECT_EQ(drawer.KeptCopyCount(), 0u) << "what the kept front holds is not drawn: its copies go";
    for (int i = 0; i < 40; ++i) {
        offscreen.Draw(card(1000.0f + 2.0f * static_cast<float>(i)));
        offscreen.Draw(card(1000.0f + 2.0f * static_cast<float>(i)));
    }
    EXPECT_GT(drawer.KeptCopyCount(), 2u);
    EXPECT_LE(drawer.KeptCopyBytes(), SdlDrawer::kKeptBudget);
}

// Large flat images are kept packed and decoded only to be drawn: drawn in
// turn, decoded again within a frame, or held by the kept front, each must
// still give the renderer's own pixels, and a steady frame holds none decoded.
TEST_F(OffscreenRendererTest, PackedImagesDrawAsTheRenderersOwnAndAreLetGo) {
    const auto list = [](float tableX) {
        return DrawList{SpriteItem("UI/Background", {0, 0, 0}, {1280, 720}, Color::White()),
                        SpriteItem("UI/Table", {tableX, 40, 0}, {1120, 560}, Color::White()),
                        SpriteItem("UI/Popup", {0, 0, 0}, {780, 500}, {1, 1, 1, 0.9f}),
                        SpriteItem("UI/Table", {0, -200, 0}, {560, 280}, {0.5f, 1, 1, 1}, {0, 0, 10})};
    };
    OffscreenRenderer offscreen(kWidth, kHeight);
    PlainRenderer plain;
    ASSERT_TRUE(plain.IsUsable());
    const struct {
        const char* what;
        float tableX;
    } frames[] = {{"first", 0},      {"again", 0},  {"steady", 0},      {"the table moves", 30},
                  {"and again", 60}, {"still", 60}, {"still again", 60}};
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.what);
        offscreen.Draw(list(frame.tableX));
        EXPECT_EQ(Differing(offscreen.Surface(), plain.Draw(list(frame.tableX))), 0);
        EXPECT_LE(offscreen.Drawer()->UnpackedCount(), 1u) << "one large image decoded at a time";
    }
    EXPECT_EQ(offscreen.Drawer()->PackedCount(), 3u);
    EXPECT_EQ(offscreen.Drawer()->KeptFrontCount(), list(60).size());
    EXPECT_EQ(offscreen.Drawer()->UnpackedCount(), 0u) << "the kept front holds them all";
    EXPECT_EQ(ErrorLines(), 0);
}

// A label's box comes from the measurer; what is drawn must fill that box.
TEST_F(OffscreenRendererTest, MeasuredWidthMatchesTheDrawnText) {
    auto fonts = std::make_shared<FontCache>();
    const SdlTextMeasurer measurer(fonts);
    OffscreenRenderer offscreen(1280, 720, fonts);  // one pixel per world unit
    for (const char* text : {"HERO 12500", "<b>有効Mポイント</b>", "AKs ♠♥ ∞"}) {
        SCOPED_TRACE(text);
        const TextLayout layout = TextLayout::Parse(text);
        const float measured = measurer.LineWidth(layout.lines[0], 40);
        offscreen.Draw({TextItem(text, {0, 0, 0}, 400, TextAnchor::MiddleCenter)});
        const SDL_Rect ink = InkBox(offscreen.Surface(), {0, 0, 1280, 720});
        EXPECT_NEAR(ink.w, measured, measured * 0.08f);
        EXPECT_GT(measurer.LineHeight(40), 40.0f) << "a line is taller than its em";
    }
    const TextLayout plain = TextLayout::Parse("MMMM");
    const TextLayout bold = TextLayout::Parse("<b>MMMM</b>");
    EXPECT_GT(measurer.LineWidth(bold.lines[0], 40), measurer.LineWidth(plain.lines[0], 40));
}

// The script driver's shot: a headless frame's draw list, drawn offscreen.
TEST_F(OffscreenRendererTest, HeadlessFrameShotShowsItsNodes) {
    Engine engine(HeadlessBackend::Make({kWidth, kHeight}));
    Node* card = engine.GetScene().Root().CreateChild("Card");
    card->AddComponent<Sprite>("CardImage/Ah");  // 200 x 280, drawn at its own size
    card->SetLocalPosition({-400, 0, 0});
    Node* label = engine.GetScene().Root().CreateChild("Label");
    auto* text = label->AddComponent<TextLabel>("<b>ALL IN</b>");
    text->SetFontSize(600);
    text->SetAnchor(TextAnchor::MiddleCenter);
    label->SetLocalPosition({300, 0, 0});
    engine.StepFrame();
    const auto file = dir / "headless.png";
    ASSERT_TRUE(SaveScreenshot(HeadlessBackend::Renderer(engine).LastDrawList(),
                               engine.GetScene().GetCamera(), kWidth, kHeight, file));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    // The card spans 100 x 140 pixels around (120, 180): white face, red pip.
    const SDL_Rect cardInk = InkBox(shot, {0, 0, kWidth / 2, kHeight});
    EXPECT_NEAR(cardInk.w, 100, 2);
    EXPECT_NEAR(cardInk.h, 140, 2);
    EXPECT_NEAR(cardInk.x + cardInk.w / 2.0, 120, 2);
    const SDL_Rect textInk = InkBox(shot, {kWidth / 2, 0, kWidth / 2, kHeight});
    EXPECT_NEAR(textInk.x + textInk.w / 2.0, 470, 4);
    SDL_FreeSurface(shot);
    EXPECT_EQ(ErrorLines(), 0);
}

}  // namespace
}  // namespace pushfold
