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

// A key presses a button through the button's own handler: what the locks
// drop for a tap they drop for the key, and the first target a tap could
// reach takes the key.
TEST_F(GuardedClickFixture, KeysPressTheFirstReachableButtonBehindItsOwnLocks) {
    GuardedClick::Click(*counter, "Button", Sounded::No, Chain::Prevented, [this](Counter&) { ++clicks; });
    Node* popup = screen->CreateChild("Popup");
    popup->SetLocalPosition({0, 0, -1000});
    popup->AddComponent<Sprite>("Vek/WhiteRect")->SetSize({1280, 720});
    int closes = 0;
    GuardedClick::Click(*counter, *popup, Sounded::No, Chain::Allowed, [&closes](Counter& c) {
        ++closes;
        c.GetNode()->Find("Popup").Hide();
    });
    KeyBindings::On(*screen).Taps("Escape", {"Popup", "Button"});
    const auto press = [this](const char* key) {
        engine.GetKeys().Queue(InputEvent::KeyDown(key));
        driver.Frames(1);
    };

    press("Escape");
    EXPECT_EQ(closes, 0) << "the popup's first-tap wait";
    EXPECT_EQ(Log::TakeCaptured().back().text, "tap dropped: first-tap wait");
    Settle();
    press("Escape");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(clicks, 0) << "the button was covered";
    press("Escape");
    EXPECT_EQ(clicks, 1);
    press("Escape");
    EXPECT_EQ(clicks, 1) << "the one-second lock after a tap";
    press("Return");
    driver.Seconds(1);
    press("Escape");
    EXPECT_EQ(clicks, 2);
}

TEST_F(GuardedClickFixture, AKeyActionRunsWhileItsOwnerLives) {
    GuardedClick::Key(*counter, "1", [this](Counter&) { ++clicks; });
    engine.GetKeys().Queue(InputEvent::KeyDown("1"));
    driver.Frames(1);
    EXPECT_EQ(clicks, 1);
}

// Held, a step button steps after 0.4 s and then faster; a tap is one step,
// and sliding off the button ends the hold.
TEST_F(GuardedClickFixture, AHeldStepButtonRepeatsFasterAndATapStepsOnce) {
    GuardedClick::Step(*counter, "Button", Sounded::No, [this](Counter&) { ++clicks; });
    Settle();
    driver.Tap("/Screen/Button");
    EXPECT_EQ(clicks, 1);
    driver.Seconds(0.1);

    const Vector2 at = driver.ScreenCenter("/Screen/Button");
    driver.Press(at);
    driver.Seconds(0.35);
    EXPECT_EQ(clicks, 1) << "no repeat before 0.4 s";
    driver.Seconds(0.1);
    EXPECT_EQ(clicks, 2);
    // 0.12 s apart four times, then 0.06 s, then 0.03 s (each rounded up to
    // a whole frame).
    driver.Seconds(0.48);
    EXPECT_EQ(clicks, 6);
    driver.Seconds(0.7);
    const int fast = clicks;
    EXPECT_GE(fast, 15);
    driver.Seconds(0.3);
    EXPECT_GE(clicks - fast, 8) << "the fastest pace";
    EXPECT_LE(clicks - fast, 10);
    const int held = clicks;
    driver.Release(at);
    EXPECT_EQ(clicks, held) << "the release of a hold that repeated adds no step";

    driver.Seconds(0.1);
    driver.Press(at);
    driver.Seconds(0.45);
    const int before = clicks;
    driver.Move({at.x + 400, at.y});
    driver.Seconds(0.5);
    EXPECT_EQ(clicks, before) << "off the button";
    driver.Release({at.x + 400, at.y});
}

}  // namespace
}  // namespace pushfold
