// The whole SDL backend under the engine, on SDL's dummy drivers: the frame
// loop sleeps while nothing is due instead of drawing the same frame.
#include "backends/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include "engine/Coroutine.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "platform/Log.h"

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

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetEcho(Log::Echo::Silent);
        std::string error;
        auto backend = SdlBackend::Make({}, error);
        ASSERT_TRUE(backend) << error;
        engine = std::make_unique<Engine>(std::move(*backend));
    }
    void TearDown() override { Log::SetEcho(Log::Echo::Stderr); }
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

TEST_F(SdlBackendTest, SpritesMeasureFromTheirImages) {
    Node* node = engine->GetScene().Root().CreateChild("Card");
    auto* sprite = node->AddComponent<Sprite>("CardImage/As");
    EXPECT_FLOAT_EQ(sprite->ResolvedSize().x, 200);
    EXPECT_FLOAT_EQ(sprite->ResolvedSize().y, 280);
}

}  // namespace
}  // namespace pushfold
