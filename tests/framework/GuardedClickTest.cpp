#include "framework/GuardedClick.h"

#include <gtest/gtest.h>

#include <string_view>

#include "backends/headless/HeadlessBackend.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "platform/Log.h"

namespace pushfold {
namespace {

using Chain = GuardedClick::ChainClick;
using Sounded = GuardedClick::Sounded;

// A stand-in screen with a button below its node.
class Counter : public ComponentOf<Counter> {
public:
    static constexpr std::string_view kTypeName = "Counter";
    int presses = 0;
    int releases = 0;
};

struct GuardedClickFixture : ::testing::Test {
    Engine engine{HeadlessBackend::Make()};
    Driver driver{engine};
    Node* screen = nullptr;
    Counter* counter = nullptr;
    int clicks = 0;

    void SetUp() override {
        Log::SetEcho(Log::Echo::Silent);
        screen = engine.GetScene().Root().CreateChild("Screen");
        counter = screen->AddComponent<Counter>();
        screen->CreateChild("Button")->AddComponent<Sprite>("Vek/WhiteRect")->SetSize({200, 80});
        Log::ClearCaptured();
    }
    // Past the press guard of a node that became active at frame 0.
    void Settle() { driver.Seconds(0.35); }
};

TEST_F(GuardedClickFixture, AClickReachesTheOwnerOnlyWhileItLives) {
    GuardedClick::Click(*counter, "Button", Sounded::Yes, Chain::Allowed, [this](Counter&) { ++clicks; });
    Settle();
    driver.Tap("/Screen/Button");
    EXPECT_EQ(clicks, 1);

    // The owner goes, its button stays: a later tap does nothing.
    Node& button = screen->Find("Button");
    button.SetParent(engine.GetScene().Root());
    counter->Destroy();
    driver.Frames(4);
    driver.Tap("/Button");
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuardedClickFixture, PressAndReleaseBindBothEnds) {
    GuardedClick::PressAndRelease(
        *counter, "Button", [](Counter& c) { ++c.presses; }, [](Counter& c) { ++c.releases; });
    Settle();
    const Vector2 at = driver.ScreenCenter("/Screen/Button");
    driver.Press(at);
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(counter->releases, 0);
    driver.Release(at);
    EXPECT_EQ(counter->releases, 1);
}

TEST_F(GuardedClickFixture, AMissingButtonIsTheMissingNodeError) {
    EXPECT_THROW(GuardedClick::Click(*counter, "Nope", Sounded::No, Chain::Prevented, [](Counter&) {}),
                 NodeNotFoundError);
}

}  // namespace
}  // namespace pushfold
