// The whole SDL backend under the engine, on SDL's dummy drivers: the frame
// loop sleeps while nothing is due instead of drawing the same frame.
#include "backends/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxShape.h"
#include "engine/Coroutine.h"
#include "engine/PointerHandler.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace pushfold {
namespace {

// Waits, then ends the run.
class QuitAfter : public ComponentOf<QuitAfter> {
public:
    static constexpr std::string_view kTypeName = "QuitAfter";
    explicit QuitAfter(double seconds = 0) : seconds(seconds) {}

protected:
    void Start() override { StartRoutine(Body(seconds)); }

private:
    static Coroutine Body(double seconds) {
        co_await Seconds{seconds};
        Engine::Current()->Quit();
    }
    double seconds;
};

// Moves its node every frame for `frames` frames.
class Animate : public ComponentOf<Animate> {
public:
    static constexpr std::string_view kTypeName = "Animate";
    explicit Animate(int frames = 0) : frames(frames) {}

protected:
    void Start() override { StartRoutine(Body(GetNode(), frames)); }

private:
    static Coroutine Body(Node* node, int frames) {
        for (int i = 0; i < frames; ++i) {
            node->SetLocalPosition({static_cast<float>(i), 0, 0});
            co_await NextFrame{};
        }
    }
    int frames;
};

// Writes "name:event" for each pointer event of its node; a click may hide
// another node (the dialog it closes).
class Recorder : public ComponentOf<Recorder>, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    Recorder(std::vector<std::string>* log = nullptr, Node* hideOnClick = nullptr)
        : log(log), hideOnClick(hideOnClick) {}

    void OnPointerEnter(const PointerEvent&) override { Write("enter"); }
    void OnPointerExit(const PointerEvent&) override { Write("exit"); }
    void OnPointerDown(const PointerEvent&) override { Write("down"); }
    void OnPointerUp(const PointerEvent&) override { Write("up"); }
    void OnPointerClick(const PointerEvent&) override {
        Write("click");
        if (hideOnClick) {
            hideOnClick->Hide();
        }
    }

private:
    void Write(const char* what) { log->push_back(GetNode()->GetName() + ":" + what); }
    std::vector<std::string>* log;
    Node* hideOnClick;
};

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        auto backend = SdlBackend::Make({}, error);
        ASSERT_TRUE(backend) << error;
        engine = std::make_unique<Engine>(std::move(*backend));
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(SdlBackendTest, IdleLoopSleepsUntilTheNextRoutineIsDue) {
    Node* node = engine->GetScene().Root().CreateChild("Card");
    node->AddComponent<Sprite>("CardImage/As");
    node->AddComponent<QuitAfter>(0.5);
    SdlBackend::Run(*engine);
    // At 60 frames a second half a second is 30 frames; asleep it is a few.
    EXPECT_LT(engine->GetClock().FrameCount(), 10u);
    EXPECT_GE(engine->GetClock().Time(), 0.5);
}

TEST_F(SdlBackendTest, AnimationKeepsEveryFrameThenTheLoopSleeps) {
    Node* node = engine->GetScene().Root().CreateChild("Card");
    node->AddComponent<Sprite>("CardImage/As");
    node->AddComponent<Animate>(12);
    node->AddComponent<QuitAfter>(1.0);
    SdlBackend::Run(*engine);
    EXPECT_FLOAT_EQ(node->GetLocalPosition().x, 11) << "the animation ran to its end";
    EXPECT_GE(engine->GetClock().FrameCount(), 12u) << "a frame for every step";
    EXPECT_LT(engine->GetClock().FrameCount(), 30u) << "asleep once it ended (1 s is 60 frames)";
}

// A tap-to-click or a touch that lands while the loop sleeps: the event that
// wakes it and the rest of the tap are delivered in one frame, in order, and
// the tap stays on the dialog that it closes.
TEST_F(SdlBackendTest, QuickTapDuringAnIdleSleepReachesOnlyTheNodeOnTop) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 640;
    motion.motion.y = 360;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 640;
    press.button.y = 360;
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    SDL_Event fingerDown{};
    fingerDown.type = SDL_FINGERDOWN;
    fingerDown.tfinger.fingerId = 7;
    fingerDown.tfinger.x = 0.5f;
    fingerDown.tfinger.y = 0.5f;
    SDL_Event fingerUp = fingerDown;
    fingerUp.type = SDL_FINGERUP;
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
    };
    const Case cases[] = {{"mouse", {motion, press, release}}, {"finger", {fingerDown, fingerUp}}};

    SdlWindow& window = SdlBackend::Window(*engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Node* layer = engine->GetScene().Root().CreateChild("Layer");
        Node* below = layer->CreateChild("Below");
        below->AddComponent<BoxShape>(Vector2{100, 100});
        below->AddComponent<Recorder>(&log);
        Node* dialog = layer->CreateChild("Dialog");
        dialog->SetLocalPosition({0, 0, -1000});
        dialog->CreateChild("Shade")->AddComponent<BoxShape>(Vector2{1280, 720});
        Node* top = dialog->CreateChild("Top");
        top->AddComponent<BoxShape>(Vector2{100, 100});
        top->AddComponent<Recorder>(&log, dialog);
        // The window's own start-up events would end a sleep at once.
        for (int i = 0; i < 3; ++i) {
            engine->StepFrame();
        }
        log.clear();

        for (SDL_Event e : c.events) {
            SDL_PushEvent(&e);
        }
        window.SetIdle(std::nullopt);
        engine->StepFrame();
        EXPECT_EQ(log, (std::vector<std::string>{"Top:enter", "Top:down", "Top:up", "Top:click"}));
        EXPECT_FALSE(dialog->IsActiveInHierarchy());
        EXPECT_FALSE(engine->GetPointer().IsPressed());
        layer->Destroy();
        engine->StepFrame();
    }
}

TEST_F(SdlBackendTest, SpritesMeasureFromTheirImages) {
    Node* node = engine->GetScene().Root().CreateChild("Card");
    auto* sprite = node->AddComponent<Sprite>("CardImage/As");
    EXPECT_FLOAT_EQ(sprite->ResolvedSize().x, 200);
    EXPECT_FLOAT_EQ(sprite->ResolvedSize().y, 280);
}

}  // namespace
}  // namespace pushfold
