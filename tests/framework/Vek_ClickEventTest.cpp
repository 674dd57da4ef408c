#include "framework/Vek_ClickEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/BoxShape.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "framework/Vek_OnPointerClick.h"
#include "framework/Vek_OnPointerPress.h"
#include "framework/Vek_TaskHost.h"
#include "support/HeadlessEngine.h"
#include "support/Waits.h"

namespace pushfold {
namespace {

using Chain = Vek_ClickEvent::ChainClick;
using Texts = std::vector<std::string>;

struct ClickFixture : ::testing::Test, test::HeadlessEngine {
    Node* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        button = engine.GetScene().Root().CreateChild("Button");
        auto* sprite = button->AddComponent<Sprite>("Vek/WhiteRect");
        sprite->SetSize({200, 80});
        Log::ClearCaptured();
    }
    // Past the initial wait of a node that became active at frame 0.
    void Settle() { driver.Seconds(test::kPastFirstTapWait); }
    Vek_ClickEvent::Action Count() {
        return [this] { ++clicks; };
    }
    // The warnings logged since the last call.
    static Texts Warnings() {
        Texts out;
        for (const LogLine& line : Log::TakeCaptured()) {
            if (line.level == LogLevel::Warning) {
                out.push_back(line.text);
            }
        }
        return out;
    }
};

using ClickGuards = ClickFixture;

TEST_F(ClickGuards, ChainedTapsOffLockForOneSecond) {
    Vek_ClickEvent::SetOnClickEvent(*button, Count());
    Settle();
    driver.Tap("/Button");
    EXPECT_EQ(clicks, 1);
    driver.Seconds(0.5);
    driver.Tap("/Button");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Warnings(), (Texts{"tap dropped: repeated tap"}));
    driver.Seconds(0.5);
    driver.Tap("/Button");
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ClickGuards, ChainedTapsOnDropOnlyTheNextThreeFrames) {
    Vek_ClickEvent::SetOnClickEvent(*button, Count(), Chain::Allowed);
    Settle();
    for (int i = 0; i < 5; ++i) {
        driver.Tap("/Button");
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Warnings(), (Texts{"tap dropped: too quick", "tap dropped: too quick", "tap dropped: too quick"}));
}

TEST_F(ClickGuards, InitialWaitDropsEarlyTapsEvenWithChainedTaps) {
    Vek_ClickEvent::SetOnClickEvent(*button, Count(), Chain::Allowed);
    driver.Seconds(0.25);
    driver.Tap("/Button");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Warnings(), (Texts{"tap dropped: first-tap wait"}));
    driver.Seconds(0.1);
    driver.Tap("/Button");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickGuards, ReactivationRestartsTheInitialWaitAndDeactivationClearsLocks) {
    Vek_ClickEvent::SetOnClickEvent(*button, Count());
    Settle();
    driver.Tap("/Button");  // the one-second lock is on now
    button->Hide();
    driver.Frames(1);
    button->Show();
    driver.Tap("/Button");
    EXPECT_EQ(Warnings(), (Texts{"tap dropped: first-tap wait"}));
    Settle();
    driver.Tap("/Button");  // well inside the old lock's second
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ClickGuards, HandlersOnOneNodeKeepTheirOwnLocks) {
    int presses = 0;
    Vek_ClickEvent::SetOnClickEvent(*button, Count());
    Vek_ClickEvent::SetOnPressEvent(*button, [&] { ++presses; });
    Settle();
    driver.Tap("/Button");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(button->GetComponent<Vek_OnPointerClick>()->antiChainClick);
    EXPECT_TRUE(button->GetComponent<Vek_OnPointerPress>()->antiChainClick);
}

using ClickBinding = ClickFixture;

TEST_F(ClickBinding, SameIdReplacesOtherIdsRunInIdOrder) {
    Texts ran;
    Vek_ClickEvent::SetOnClickEvent(*button, [&] { ran.push_back("first"); });
    Vek_ClickEvent::SetOnClickEvent(*button, [&] { ran.push_back("second"); });
    Vek_ClickEvent::SetOnClickEvent(
        *button, [&] { ran.push_back("id 2"); }, Chain::Prevented, 2);
    Vek_ClickEvent::SetOnClickEvent(
        *button, [&] { ran.push_back("id 1"); }, Chain::Prevented, 1);
    EXPECT_EQ(button->GetComponents<Vek_OnPointerClick>().size(), 1u);
    Settle();
    driver.Tap("/Button");
    EXPECT_EQ(ran, (Texts{"second", "id 1", "id 2"}));
}

TEST_F(ClickBinding, LastChainSettingWinsForTheWholeHandler) {
    Vek_ClickEvent::SetOnClickEvent(*button, Count(), Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(*button, Count(), Chain::Prevented, 1);
    EXPECT_FALSE(button->GetComponent<Vek_OnPointerClick>()->enableChainClick);
}

TEST_F(ClickBinding, AddsAFittedBoxOnlyWhenTheNodeHasNoHitShape) {
    Vek_ClickEvent::SetOnClickEvent(*button, Count());
    auto boxes = button->GetComponents<BoxShape>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetSize(), (Vector2{0, 0}));  // follows the sprite

    Node* other = engine.GetScene().Root().CreateChild("Other");
    other->AddComponent<BoxShape>(Vector2{30, 40}, Vector2{5, 0});
    Vek_ClickEvent::SetOnPressEvent(*other, Count());
    boxes = other->GetComponents<BoxShape>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetSize(), (Vector2{30, 40}));
    EXPECT_EQ(boxes[0]->GetOffset(), (Vector2{5, 0}));
}

TEST_F(ClickBinding, EachAttachReachesItsOwnEvent) {
    Texts ran;
    Vek_ClickEvent::SetOnEnterEvent(
        *button, [&] { ran.push_back("enter"); }, Chain::Allowed);
    Vek_ClickEvent::SetOnPressEvent(
        *button, [&] { ran.push_back("press"); }, Chain::Allowed);
    Vek_ClickEvent::SetOnReleaseEvent(
        *button, [&] { ran.push_back("release"); }, Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(
        *button, [&] { ran.push_back("click"); }, Chain::Allowed);
    Vek_ClickEvent::SetOnExitEvent(
        *button, [&] { ran.push_back("exit"); }, Chain::Allowed);
    Settle();
    const Vector2 centre = driver.ScreenCenter("/Button");
    driver.Move(centre);
    driver.Press(centre);
    driver.Release(centre);
    driver.Move({5, 5});
    EXPECT_EQ(ran, (Texts{"enter", "press", "release", "click", "exit"}));
}

TEST_F(ClickBinding, ComponentFormBindsItsNode) {
    Vek_ClickEvent::SetOnClickEvent(*button->GetComponent<Sprite>(), Count());
    Settle();
    driver.Tap("/Button");
    EXPECT_EQ(clicks, 1);
}

using ClickDispatch = ClickFixture;

TEST_F(ClickDispatch, CallbacksRebindingDuringDispatchTakeEffectNextTime) {
    Texts ran;
    Vek_ClickEvent::SetOnClickEvent(
        *button,
        [&] {
            ran.push_back("old");
            Vek_ClickEvent::SetOnClickEvent(
                *button, [&] { ran.push_back("new"); }, Chain::Allowed);
            Vek_ClickEvent::SetOnClickEvent(
                *button, [&] { ran.push_back("added"); }, Chain::Allowed, 1);
        },
        Chain::Allowed);
    Settle();
    driver.Tap("/Button");
    EXPECT_EQ(ran, (Texts{"old"}));
    driver.Frames(4);
    driver.Tap("/Button");
    EXPECT_EQ(ran, (Texts{"old", "new", "added"}));
}

TEST_F(ClickDispatch, CallbackMayDestroyItsOwnNode) {
    Texts ran;
    Vek_ClickEvent::SetOnClickEvent(*button, [&] {
        ran.push_back("destroy");
        button->Destroy();
    });
    Vek_ClickEvent::SetOnClickEvent(
        *button, [&] { ran.push_back("after"); }, Chain::Prevented, 1);
    Settle();
    driver.Tap("/Button");
    driver.Frames(70);
    EXPECT_EQ(ran, (Texts{"destroy", "after"}));
    EXPECT_EQ(engine.GetScene().Root().FindChild("Button"), nullptr);
}

TEST_F(ClickDispatch, TapThatDestroysTheLayoutEndsItsTasksAndLocksSilently) {
    // A screen switch from a button: the layout root goes with its controller's
    // tasks and the button's guard routines, in the middle of the dispatch.
    Node* layout = engine.GetScene().Root().CreateChild("Layout");
    auto* controller = layout->AddComponent<Vek_TaskHost>();
    button->SetParent(*layout);
    Texts ran;
    controller->AddAnimationTask("Fade", 1, 0, 0, 0, 1, Vek_Easing::Linear, {}, {}, {},
                                 [&] { ran.push_back("fade.finish"); });
    controller->AddWaitTask("Judge", 0.5f, {}, [&] { ran.push_back("judge.finish"); });
    Vek_ClickEvent::SetOnClickEvent(*button, [&] {
        ran.push_back("tap");
        layout->Destroy();
    });
    Settle();
    driver.Tap("/Layout/Button");
    driver.Seconds(2);
    EXPECT_EQ(ran, (Texts{"tap"}));
    EXPECT_EQ(engine.GetScene().Root().FindChild("Layout"), nullptr);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ClickDispatch, FailingCallbackStopsTheRestButTheLocksHold) {
    Texts ran;
    Vek_ClickEvent::SetOnClickEvent(*button, [] { throw std::runtime_error("no such node"); });
    Vek_ClickEvent::SetOnClickEvent(
        *button, [&] { ran.push_back("later"); }, Chain::Prevented, 1);
    Settle();
    driver.Tap("/Button");
    EXPECT_TRUE(ran.empty());
    auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    driver.Seconds(0.5);
    driver.Tap("/Button");
    EXPECT_EQ(Warnings(), (Texts{"tap dropped: repeated tap"}));
}

// A first-run dialog over a button, tapped the way tap-to-click and touch
// screens tap: motion, press and release in one frame. The choice counts, OK
// closes the dialog, and the button under OK hears nothing of it.
TEST_F(ClickDispatch, QuickTapsOnADialogReachOnlyTheDialog) {
    Node& root = engine.GetScene().Root();
    Node* dialog = root.CreateChild("Dialog");
    dialog->SetLocalPosition({0, 0, -1000});
    dialog->CreateChild("Blocker")->AddComponent<BoxShape>(Vector2{1280, 720});
    Node* choice = dialog->CreateChild("Choice");
    choice->SetLocalPosition({0, 150, 0});
    choice->AddComponent<Sprite>("Vek/WhiteRect")->SetSize({200, 80});
    Node* ok = dialog->CreateChild("OK");
    ok->AddComponent<Sprite>("Vek/WhiteRect")->SetSize({200, 80});
    int chosen = 0;
    Vek_ClickEvent::SetOnClickEvent(*button, Count());
    Vek_ClickEvent::SetOnClickEvent(*choice, [&] { ++chosen; });
    Vek_ClickEvent::SetOnClickEvent(*ok, [dialog] { dialog->Hide(); });
    Settle();
    const auto quickTap = [&](const char* path) {
        const Vector2 at = driver.ScreenCenter(path);
        for (InputEventType type :
             {InputEventType::PointerMove, InputEventType::PointerDown, InputEventType::PointerUp}) {
            HeadlessBackend::Window(engine).Push({type, at, 0, 0});
        }
        driver.Frames(1);
    };

    quickTap("/Dialog/Choice");
    driver.Seconds(0.5);
    EXPECT_EQ(chosen, 1);
    quickTap("/Dialog/OK");
    driver.Seconds(1.5);
    EXPECT_FALSE(dialog->IsActiveInHierarchy());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Warnings().empty());

    // With the dialog gone the same spot is the button's.
    quickTap("/Button");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickDispatch, CloneKeepsTheChainSettingButNoCallbacks) {
    Vek_ClickEvent::SetOnClickEvent(*button, Count(), Chain::Allowed);
    auto copy = button->Clone();
    copy->SetName("Copy");
    copy->SetLocalPosition({0, 200, 0});
    Node* placed = engine.GetScene().Root().AddChild(std::move(copy));
    auto* handler = placed->GetComponent<Vek_OnPointerClick>();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->enableChainClick);
    EXPECT_TRUE(handler->action.empty());
    Settle();
    driver.Tap("/Copy");
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace pushfold
