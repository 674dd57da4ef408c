/*
 * Drives a whole engine on the headless backend and checks what one frame does: phase order, clock
 * steps, window events, error logging, audio and the draw list. The fixture builds one Engine, a
 * Driver that steps it and a reference to the scene root. Tests put nodes under that root, run
 * frames and then read the shared event log, the captured log lines or the headless devices. The
 * last test needs no engine; it points the global resource roots at files it writes itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/HeadlessCanvas.h"
#include "engine/AudioSource.h"
#include "engine/BoxShape.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace pushfold {
namespace {

using Events = std::vector<std::string>;

// Records the frame's phases as they reach it.
class Phases : public ComponentOf<Phases>, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "Phases";
    // The log is borrowed, so it must outlive the component.
    explicit Phases(Events* log) : log_(log) {}
    void OnPointerDown(const PointerEvent&) override { log_->push_back("pointer"); }

    static Coroutine EveryFrame(Events* log) {
        for (;;) {
            // Waits before it writes, so starting the routine logs nothing by itself; each entry
            // stands for one later resume.
            co_await NextFrame{};
            log->push_back("routine");
        }
    }

protected:
    void Start() override { log_->push_back("start"); }

private:
    Events* log_;
};

class Bad : public ComponentOf<Bad> {
public:
    static constexpr std::string_view kTypeName = "Bad";

protected:
    // The frame has to catch this; the test then looks for the message text in the captured log.
    void Start() override { throw std::runtime_error("no table entry"); }
};

// Member order matters. The driver and the root reference are initialised from the engine, so it
// must come before them, and the log comes first so that it is destroyed after the nodes that hold
// pointers to it.
struct EngineFixture : ::testing::Test {
    Events log;
    Engine engine{HeadlessBackend::Make()};
    Driver driver{engine};
    Node& root = engine.GetScene().Root();
};

TEST_F(EngineFixture, FrameRunsPointerThenStartThenRoutinesThenFreeThenDraw) {
    Node* n = root.CreateChild("N");
    n->AddComponent<BoxShape>(Vector2{100, 100});
    auto* phases = n->AddComponent<Phases>(&log);
    // Started before the component's own Start has run, yet "start" must still come ahead of
    // "routine" in the log.
    phases->StartRoutine(Phases::EveryFrame(&log));
    Node* doomed = root.CreateChild("Doomed");
    doomed->AddComponent<Sprite>("Doomed");
    // The middle of the 1280 x 720 screen is world (0, 0), inside N's box, which reaches 50 units
    // each way.
    engine.GetPointer().Queue({InputEventType::PointerDown, {640, 360}, 0, 0});
    // Destroyed before the step, so its sprite must be gone by the time the draw list is built. N
    // has a box but no sprite, which leaves the list empty.
    doomed->Destroy();
    engine.StepFrame();
    EXPECT_EQ(log, (Events{"pointer", "start", "routine"}));
    EXPECT_TRUE(engine.LastDrawList().empty()) << "destroyed this frame: not drawn";
    EXPECT_EQ(HeadlessBackend::Renderer(engine).FrameCount(), 1);
}

TEST_F(EngineFixture, VirtualClockStepsExactly) {
    // One frame is 1/60 s, so 60 frames make 1 s, and the half second below adds 30 more to reach
    // 90.
    driver.Frames(60);
    EXPECT_NEAR(engine.GetClock().Time(), 1.0, 1e-9);
    driver.Seconds(0.5);
    EXPECT_EQ(engine.GetClock().FrameCount(), 90u);
    engine.GetClock().SetTimeScale(2);
    driver.Frames(1);
    EXPECT_NEAR(engine.GetClock().DeltaTime(), 2.0 / 60.0, 1e-12);
    EXPECT_EQ(Engine::Current(), &engine);
}

TEST_F(EngineFixture, WindowEventsResizeAndQuit) {
    // For a resize the last two fields carry width and height. It is pushed ahead of the quit so
    // that Run handles it before it ends.
    HeadlessBackend::Window(engine).Push({InputEventType::Resized, {}, 800, 600});
    HeadlessBackend::Window(engine).Push({InputEventType::Quit, {}, 0, 0});
    engine.Run();  // ends on the quit event
    EXPECT_EQ(engine.GetScreen().width, 800);
    EXPECT_EQ(engine.GetScreen().height, 600);
    EXPECT_TRUE(engine.IsQuitting());
}

TEST_F(EngineFixture, ThrowingStartIsLoggedAndTheFrameGoesOn) {
    root.CreateChild("B")->AddComponent<Bad>();
    // Two frames but one expected line: a Start that threw must not log again on the second frame.
    driver.Frames(2);
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("no table entry"), std::string::npos);
}

TEST_F(EngineFixture, AudioSourceTracksClipLengthThroughTheDevice) {
    HeadlessAudio& audio = HeadlessBackend::Audio(engine);
    audio.SetClipLength("se/tap", 0.5);
    Node* n = root.CreateChild("SE_tap");
    auto* source = n->AddComponent<AudioSource>();
    source->SetClip("se/tap");
    source->SetVolume(0.25f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The clip lasts 0.5 s, or 30 frames of 1/60 s, so it still plays after 29 and is over one
    // frame later.
    driver.Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    driver.Frames(1);
    EXPECT_FALSE(source->IsPlaying()) << "over after 0.5 s";

    auto* music = root.CreateChild("BGM")->AddComponent<AudioSource>();
    music->SetClip("se/tap");
    music->SetLooping(Looping::Loop);
    music->Play();
    // Four times the clip's length, so without looping it would have ended long before.
    driver.Seconds(2);
    EXPECT_TRUE(music->IsPlaying());
    std::unique_ptr<Node> copy = music->GetNode()->Clone();
    auto* copied = root.AddChild(std::move(copy))->GetComponent<AudioSource>();
    EXPECT_FALSE(copied->IsPlaying()) << "a clone does not share the source";
    music->GetNode()->Hide();
    EXPECT_FALSE(music->IsPlaying());

    // Counted after the other sources exist, so the drop of one belongs to n alone. No frame runs
    // in between: the source must go at once.
    const std::size_t before = audio.SourceCount();
    n->Destroy();
    EXPECT_EQ(audio.SourceCount(), before - 1);

    audio.SetMasterVolume(0);
    EXPECT_EQ(audio.MasterVolume(), 0);

    Scene bare;  // no devices: silent, never playing
    auto* silent = bare.Root().CreateChild("S")->AddComponent<AudioSource>();
    silent->Play();
    EXPECT_FALSE(silent->IsPlaying());
}

TEST_F(EngineFixture, ScreenshotPreviewsTheLastFrame) {
    Node* back = root.CreateChild("Back");
    back->AddComponent<Sprite>("Vek/WhiteRect")->SetSize({1280, 720});
    Node* front = root.CreateChild("Front");
    // A smaller z is nearer the viewer, so -1 lies in front of the white sprite at 0. World x 320
    // lands on pixel 640 + 320 = 960.
    front->SetLocalPosition({320, 0, -1});
    auto* red = front->AddComponent<Sprite>("Vek/WhiteRect");
    red->SetSize({100, 100});
    red->SetColor({1, 0, 0, 1});
    auto* half = root.CreateChild("Half")->AddComponent<Sprite>("Vek/WhiteRect");
    half->GetNode()->SetLocalPosition({-320, 0, -1});
    half->SetSize({100, 100});
    // Half-transparent black over white gives 255 * 0.5 = 127.5, which the canvas must round to
    // 128.
    half->SetColor({0, 0, 0, 0.5f});
    Node* far = root.CreateChild("Far");  // off any screen: drawn nowhere, no overflow
    far->SetLocalPosition({1e30f, -1e30f, 5});
    far->AddComponent<Sprite>("Vek/WhiteRect")->SetSize({1e20f, 1e20f});
    driver.Frames(1);

    HeadlessCanvas canvas(1280, 720);
    canvas.Draw(engine.LastDrawList(), engine.GetScene().GetCamera(), engine.GetScreen());
    const auto pixel = [&](int x, int yFromTop) {
        // Pixels are three bytes each, in rows from the top, so the index is (y * 1280 + x) * 3.
        const auto at = (static_cast<std::size_t>(yFromTop) * 1280 + static_cast<std::size_t>(x)) * 3;
        const auto& p = canvas.Pixels();
        return std::vector<int>{p[at], p[at + 1], p[at + 2]};
    };
    EXPECT_EQ(pixel(10, 10), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixel(960, 360), (std::vector<int>{255, 0, 0})) << "the front sprite covers the back";
    EXPECT_EQ(pixel(320, 360), (std::vector<int>{128, 128, 128})) << "alpha blends";

    const auto file = std::filesystem::temp_directory_path() / "pushfold-engine-shot.png";
    ASSERT_TRUE(engine.GetRenderer().SaveScreenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    // Enough of a PNG to reach its size: width in bytes 16 to 19 and height in 20 to 23, high byte
    // first. Zeroed, so a short read fails the checks below.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 1280);
    EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], 720);
    std::filesystem::remove(file);
    // The folder does not exist, so the save must return false and log one line instead of
    // throwing.
    EXPECT_FALSE(engine.GetRenderer().SaveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_EQ(Log::TakeCaptured().size(), 1u);
}

TEST(HeadlessImages, SizeFromFileHeaders) {
    const auto dir = std::filesystem::temp_directory_path() / "pushfold-engine-images";
    std::filesystem::create_directories(dir / "Vek");
    {
        // The inner block closes the streams, which flushes the files before the renderer reads
        // them. This one is just the start of a PNG, with width 32 and height 16 and no image
        // data.
        std::ofstream png(dir / "Vek" / "WhiteRect.png", std::ios::binary);
        const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                          'I',  'H', 'D', 'R', 0,    0,    0,    32,   0, 0, 0, 16};
        png.write(reinterpret_cast<const char*>(header), sizeof header);
        std::ofstream svg(dir / "Ura.svg");
        svg << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 120 "
               "168\">\n</svg>\n";
        std::ofstream bad(dir / "Bad.png");
        bad << "not a png";
    }
    // The global roots are shared by the whole process, so they are put back at the end. The
    // checks in between are EXPECTs, which do not return early and skip that.
    const auto saved = Resources::Global().GetRoots();
    Resources::Global().SetRoots({dir});
    HeadlessRenderer renderer;
    EXPECT_EQ(renderer.ImageSize("Vek/WhiteRect"), (Vector2{32, 16}));
    EXPECT_EQ(renderer.ImageSize("Ura"), (Vector2{120, 168}));
    EXPECT_EQ(renderer.ImageSize("Bad"), (Vector2{}));
    EXPECT_EQ(renderer.ImageSize("Missing"), (Vector2{}));
    Resources::Global().SetRoots(saved);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pushfold
