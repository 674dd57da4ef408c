// The web backend against a stand-in page (stub_library.js) under node: the
// command list the renderer hands the canvas, pointer and size events, the
// idle-aware frame loop, and the sound sources.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

#include "backends/web/WebAudio.h"
#include "backends/web/WebBackend.h"
#include "backends/web/WebRenderer.h"
#include "backends/web/WebTextMeasurer.h"
#include "backends/web/WebWindow.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/TextLayout.h"
#include "support/TempDir.h"

extern "C" {
char* pushfold_stub_json();
void pushfold_stub_reset();
void pushfold_stub_set_now(double ms);
void pushfold_web_frame();
void pushfold_web_pointer(int type, float x, float y);
int pushfold_web_key(const char* key, const char* code);
void pushfold_web_wheel(float notches);
}

namespace pushfold {
namespace {

nlohmann::json Stub() {
    char* text = pushfold_stub_json();
    nlohmann::json state = nlohmann::json::parse(text);
    std::free(text);
    return state;
}

// The one frame's commands, as floats.
std::vector<float> LastDraw() {
    const auto draws = Stub()["draws"];
    return draws.empty() ? std::vector<float>{} : draws.back().get<std::vector<float>>();
}

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], want[i], 1e-4) << "word " << i;
    }
}

class WebRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.Path() / "img");
        std::ofstream(dir_.Path() / "img/a.png") << "stand-in";
        old_ = Resources::Global().GetRoots();
        Resources::Global().SetRoots({dir_.Path()});
        pushfold_stub_reset();
    }
    void TearDown() override { Resources::Global().SetRoots(old_); }

    static DrawItem Sprite(const Affine& world) {
        DrawItem item;
        item.kind = DrawKind::Sprite;
        item.world = world;
        item.image = "img/a";
        item.color = {1, 0.5f, 0.25f, 0.75f};
        return item;
    }
    static DrawItem Text(std::string_view text, TextAnchor anchor, TextAlignment alignment) {
        DrawItem item;
        item.kind = DrawKind::Text;
        item.text = std::make_shared<TextLayout>(TextLayout::Parse(text));
        item.fontSize = 100;  // a 10-unit em
        item.anchor = anchor;
        item.alignment = alignment;
        return item;
    }

    test::TempDir dir_;
    std::vector<std::filesystem::path> old_;
    std::shared_ptr<WebTextMeasurer> text_ = std::make_shared<WebTextMeasurer>();
    WebRenderer renderer_{text_};
    Camera camera_;
};

TEST_F(WebRendererTest, SpritesCarryTheNodesTransformOntoTheCanvas) {
    struct Case {
        const char* name;
        Affine world;
        Screen screen;
        std::vector<float> transform;  // a b c d e f
    };
    const Screen design{1280, 720};
    const Screen doubled{2560, 1440};
    const Screen upright{1280, 960};
    for (const Case& c : {
             Case{"moved and stretched",
                  Affine::FromTRS({100, 50, 0}, {0, 0, 0}, {2, 1, 1}),
                  design,
                  {2, 0, 0, 1, 740, 310}},
             // A quarter turn: the image's x axis points up the canvas.
             Case{"turned",
                  Affine::FromTRS({0, 0, 0}, {0, 0, 90}, {1, 1, 1}),
                  design,
                  {0, -1, 1, 0, 640, 360}},
             Case{"mirrored",
                  Affine::FromTRS({0, 0, 0}, {0, 0, 0}, {-1, 1, 1}),
                  design,
                  {-1, 0, 0, 1, 640, 360}},
             Case{"twice the pixels",
                  Affine::FromTRS({100, 50, 0}, {0, 0, 0}, {1, 1, 1}),
                  doubled,
                  {2, 0, 0, 2, 1480, 620}},
             // Taller than 16:9: the area keeps its scale, centred, more world above and below.
             Case{"letterboxed",
                  Affine::FromTRS({100, 50, 0}, {0, 0, 0}, {1, 1, 1}),
                  upright,
                  {1, 0, 0, 1, 740, 430}},
         }) {
        SCOPED_TRACE(c.name);
        renderer_.Render({Sprite(c.world)}, camera_, c.screen);
        // The clear names the whole canvas, on a taller one too: no bars.
        std::vector<float> want = {
            0, 0, 0, static_cast<float>(c.screen.width), static_cast<float>(c.screen.height), 1, 0};
        want.insert(want.end(), c.transform.begin(), c.transform.end());
        // A sprite of size 0 x 0 takes the image's own size.
        want.insert(want.end(), {200, 100, 1, 0.5f, 0.25f, 0.75f});
        ExpectNear(LastDraw(), want);
    }
}

TEST_F(WebRendererTest, UnknownAndInvisibleSpritesAreLeftOut) {
    DrawItem missing = Sprite({});
    missing.image = "img/none";
    DrawItem clear = Sprite({});
    clear.color.a = 0;
    renderer_.Render({missing, clear}, camera_, {1280, 720});
    EXPECT_EQ(LastDraw().size(), 5u) << "only the clear";
    EXPECT_EQ(renderer_.ImageSize("img/a"), (Vector2{200, 100}));
    EXPECT_EQ(renderer_.ImageSize("img/none"), (Vector2{0, 0}));
}

TEST_F(WebRendererTest, TextRunsSitOnTheDesktopsLinesFromTheirBaseline) {
    // The stub's face: runs are half an em a character, lines 1.5 em apart,
    // ascent 1 em; an em here is 10 units.
    struct Case {
        const char* name;
        DrawItem item;
        // x, baseline (y down) of each run, in order
        std::vector<std::pair<float, float>> runs;
    };
    for (const Case& c : {
             Case{"upper left, two runs",
                  Text("ab<b>cd</b>", TextAnchor::UpperLeft, TextAlignment::Left),
                  {{0, 10}, {10, 10}}},
             // Block 20 x 30 around the origin: the first line's middle is 7.5 up.
             Case{"centred lines",
                  Text("abcd\nab", TextAnchor::MiddleCenter, TextAlignment::Center),
                  {{-10, -7.5f + 10 - 7.5f}, {-5, 7.5f + 10 - 7.5f}}},
             Case{"right aligned",
                  Text("abcd\nab", TextAnchor::UpperRight, TextAlignment::Right),
                  {{-20, 10}, {-10, 25}}},
         }) {
        SCOPED_TRACE(c.name);
        renderer_.Render({c.item}, camera_, {1280, 720});
        const std::vector<float> draw = LastDraw();
        ASSERT_EQ(draw.size(), 5 + 15 * c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const float* run = &draw[5 + 15 * i];
            EXPECT_EQ(run[0], 2);
            EXPECT_NEAR(run[8], c.runs[i].first, 1e-4) << "run " << i;
            EXPECT_NEAR(run[9], c.runs[i].second, 1e-4) << "run " << i;
            EXPECT_NEAR(run[10], 10, 1e-4);
        }
    }
    // The measurer gives the same widths the layout used.
    EXPECT_FLOAT_EQ(text_->LineWidth({{"abcd", std::nullopt, false}}, 10), 20);
    EXPECT_FLOAT_EQ(text_->LineHeight(10), 15);
}

TEST(WebWindowTest, PointersAreFlippedToYUpAndSizesComeAsEvents) {
    WebWindow window;
    EXPECT_EQ(window.Width(), 1280);
    EXPECT_EQ(window.PixelsPerUnit(), 2);
    window.Pointer(InputEventType::PointerDown, 100, 20);
    window.Resize(640, 0);
    auto down = window.PollEvent();
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEventType::PointerDown);
    EXPECT_EQ(down->position, (Vector2{100, 700}));
    auto resized = window.PollEvent();
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->type, InputEventType::Resized);
    EXPECT_EQ(resized->width, 640);
    EXPECT_EQ(resized->height, 1) << "never an empty canvas";
    EXPECT_FALSE(window.PollEvent());
    EXPECT_EQ(window.EventCount(), 2u);
}

TEST(WebWindowTest, KeysComeUnderTheEnginesNamesAndTheWheelInNotches) {
    WebWindow window;
    EXPECT_TRUE(window.Key("f", "KeyF"));
    EXPECT_TRUE(window.Key("Enter", "NumpadEnter"));
    EXPECT_FALSE(window.Key("Shift", "ShiftLeft")) << "no name: dropped";
    window.Wheel(-1.5f);
    window.Wheel(0);
    auto f = window.PollEvent();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->type, InputEventType::KeyDown);
    EXPECT_EQ(f->key, "F");
    EXPECT_EQ(window.PollEvent()->key, "Keypad Enter");
    auto wheel = window.PollEvent();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->type, InputEventType::Scroll);
    EXPECT_EQ(wheel->scroll, -1.5f);
    EXPECT_FALSE(window.PollEvent()) << "a wheel of no notches is no event";
}

TEST(WebBackendTest, AStillScreenAsksForNoFrameUntilInput) {
    Engine engine(WebBackend::Make());
    pushfold_stub_reset();
    WebBackend::Start(engine);
    for (int i = 0; i < 3; ++i) {
        pushfold_stub_set_now(16.0 * (i + 1));
        pushfold_web_frame();
    }
    // Start, then: a frame, a second quiet one, and from then on none.
    EXPECT_EQ(Stub()["schedules"], nlohmann::json::parse("[0, 0, -1, -1]"));
    pushfold_stub_reset();
    pushfold_web_pointer(0, 10, 10);
    pushfold_web_frame();
    EXPECT_EQ(Stub()["schedules"], nlohmann::json::parse("[0, 0]")) << "input wakes it; its frame is busy";
    EXPECT_EQ(Stub()["draws"].size(), 1u);
    // A key wakes it the same way; one without a name does not.
    pushfold_stub_reset();
    EXPECT_EQ(pushfold_web_key("Shift", "ShiftLeft"), 0);
    EXPECT_EQ(Stub()["schedules"], nlohmann::json::parse("[]"));
    EXPECT_EQ(pushfold_web_key("Escape", "Escape"), 1);
    pushfold_web_wheel(1);
    EXPECT_EQ(Stub()["schedules"], nlohmann::json::parse("[0, 0]"));
}

TEST(WebAudioTest, SourcesPlayTheirClipAndTimeIt) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Sound");
    std::ofstream(dir.Path() / "Sound/blip.wav") << "stand-in";
    const auto old = Resources::Global().GetRoots();
    Resources::Global().SetRoots({dir.Path()});
    pushfold_stub_reset();
    WebAudio audio;
    const auto source = audio.CreateSource();
    audio.Play(source, "Sound/blip", 0.5f, Looping::Once);
    EXPECT_TRUE(audio.IsPlaying(source));
    audio.Update(0.25);
    EXPECT_TRUE(audio.IsPlaying(source));
    audio.Update(0.25);
    EXPECT_FALSE(audio.IsPlaying(source)) << "the stub's clip is half a second";
    audio.Play(source, "Sound/none", 1, Looping::Loop);
    EXPECT_FALSE(audio.IsPlaying(source)) << "an unknown clip is silence of no length";
    audio.DestroySource(source);
    const auto stub = Stub();
    EXPECT_EQ(stub["plays"], nlohmann::json::parse("[[1, 0, 0.5, 0]]"));
    EXPECT_EQ(stub["stops"], nlohmann::json::parse("[1]"));
    Resources::Global().SetRoots(old);
}

}  // namespace
}  // namespace pushfold
