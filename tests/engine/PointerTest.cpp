/*
 * Checks how pointer and key input finds its node and which handlers then hear of it. Tests place
 * boxes with handlers under the scene root and send input through the Driver, the window's event
 * queue or the engine's input queues. The handlers write "tag:event" entries into one log, whose
 * exact order is the expected result. Hit tests depend on the box, the depth and the tree order,
 * so the scenes are laid out to make one of these decide. Handlers that throw, hide or destroy
 * nodes check that delivery copes with changes midway.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/BoxShape.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/KeyHandler.h"
#include "engine/Sprite.h"

namespace pushfold {
namespace {

using Events = std::vector<std::string>;

// Writes each pointer event to the log before it runs the optional callback, so the entry is there
// even when the callback throws or destroys the node.
class Catcher : public ComponentOf<Catcher>, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "Catcher";
    Catcher(Events* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    std::function<void()> onDown;
    std::function<void()> onClick;

    void OnPointerEnter(const PointerEvent&) override { Write("enter"); }
    void OnPointerExit(const PointerEvent&) override { Write("exit"); }
    void OnPointerDown(const PointerEvent&) override {
        Write("down");
        // Calling an empty std::function throws, so a catcher without a callback has to skip it.
        if (onDown) {
            onDown();
        }
    }
    void OnPointerUp(const PointerEvent&) override { Write("up"); }
    void OnPointerClick(const PointerEvent&) override {
        Write("click");
        if (onClick) {
            onClick();
        }
    }

private:
    void Write(const char* what) { log_->push_back(tag_ + ":" + what); }
    Events* log_;
    std::string tag_;
};

// The log outlives the engine, and the engine is built before the driver and the root that depend
// on it; keep this order.
struct PointerFixture : ::testing::Test {
    Events log;
    Engine engine{HeadlessBackend::Make()};
    Driver driver{engine};
    Node& root = engine.GetScene().Root();

    // A 100 x 100 box at world (x, y, z).
    Catcher* Button(Node& parent, const std::string& name, float x, float y, float z = 0) {
        Node* n = parent.CreateChild(name);
        n->SetLocalPosition({x, y, z});
        n->AddComponent<BoxShape>(Vector2{100, 100});
        return n->AddComponent<Catcher>(&log, name);
    }
    // Screen pixels of a world point in the 1280 x 720 window.
    static Vector2 Px(float x, float y) { return {x + 640, y + 360}; }
};

TEST_F(PointerFixture, PressAndReleaseOnTheSameNodeClicks) {
    Button(root, "A", 0, 0);
    // Both points lie within A's box, which spans -50 to 50 on each axis. The click needs the same
    // node, not the same point, and comes after the up.
    driver.Press(Px(10, 10));
    driver.Release(Px(-10, 20));
    EXPECT_EQ(log, (Events{"A:enter", "A:down", "A:up", "A:click"}));
    EXPECT_FALSE(engine.GetPointer().IsPressed());
    EXPECT_EQ(engine.GetPointer().Position(), Px(-10, 20));
}

TEST_F(PointerFixture, ReleasingElsewhereSendsUpButNoClick) {
    Button(root, "A", 0, 0);
    Button(root, "B", 300, 0);
    // The up goes to A, where the press began, although B is under the pointer by then. B gets an
    // enter and nothing more.
    driver.Drag(Px(0, 0), Px(300, 0), 3);
    EXPECT_EQ(log, (Events{"A:enter", "A:down", "A:exit", "B:enter", "A:up"}));
}

TEST_F(PointerFixture, FrontMostBoxWins) {
    struct Case {
        const char* name;
        float zA;
        float zB;
        const char* winner;
    };
    // B comes later in tree order, so it wins ties.
    const Case cases[] = {{"B in front", 0, -1, "B"}, {"A in front", -1000, 0, "A"}, {"tie", 0, 0, "B"}};
    // A spans x from -50 to 50 and B from -30 to 70, so both the tap at A's centre and the hit
    // test at x = 10 touch the two boxes, and depth or tree order must decide. The smaller z is in
    // front.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* layer = root.CreateChild("Layer");
        Button(*layer, "A", 0, 0, c.zA);
        Button(*layer, "B", 20, 0, c.zB);
        log.clear();
        driver.Tap("/Layer/A");
        EXPECT_EQ(PointerInput::HitTest(engine.GetScene(), Px(10, 0)), &layer->Find(c.winner));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), std::string(c.winner) + ":click");
        layer->Destroy();
        // A frame frees the destroyed layer before the next case builds another under the same
        // name.
        driver.Frames(1);
    }
}

TEST_F(PointerFixture, OverlayInFrontTakesTheTapFromTheButtonBehind) {
    Node* layout = root.CreateChild("Layout");
    Button(*layout, "ClickTarget", 0, 0);
    Node* popup = root.CreateChild("Popup");
    // The depth is set on the parent, so the shade, at z 0 itself, must be compared by its world
    // position.
    popup->SetLocalPosition({0, 0, -1000});
    Node* shade = popup->CreateChild("Shade");
    shade->AddComponent<Sprite>("Vek/WhiteRect")->SetSize({1280, 720});
    // The shade has a box but no handler. It must still take the tap, since an empty log means
    // nothing was passed on to the target behind.
    shade->AddComponent<BoxShape>();
    // Names without a leading slash are looked up from this base, those with one from the root.
    driver.SetBase(layout);
    driver.Tap("ClickTarget");
    EXPECT_TRUE(log.empty());
    popup->Hide();
    driver.Tap("ClickTarget");
    EXPECT_EQ(log.back(), "ClickTarget:click");
}

// A tap-to-click or a touch screen hands the window motion, press and release
// in one frame; each must be hit-tested at its own position and in order,
// against the scene as the events before it left it.
TEST_F(PointerFixture, QuickTapInOneFrameReachesOnlyTheNodeOnTop) {
    struct Case {
        const char* name;
        std::vector<InputEvent> events;
        Events expected;
    };
    const Vector2 top = Px(0, 0);
    const Vector2 away = Px(400, 0);
    const auto move = [](Vector2 at) { return InputEvent{InputEventType::PointerMove, at, 0, 0}; };
    const auto down = [](Vector2 at) { return InputEvent{InputEventType::PointerDown, at, 0, 0}; };
    const auto up = [](Vector2 at) { return InputEvent{InputEventType::PointerUp, at, 0, 0}; };
    // In the last case the first click hides the overlay, so the second press must be tested
    // against the changed scene and reach Below. The other cases check that the enter comes before
    // the down even when no move led to the node.
    const Case cases[] = {
        {"move, press, release",
         {move(top), down(top), up(top)},
         {"Top:enter", "Top:down", "Top:up", "Top:click"}},
        {"press and release with no move before",
         {down(top), up(top)},
         {"Top:enter", "Top:down", "Top:up", "Top:click"}},
        {"the press is not where the last move was",
         {move(away), down(top), up(top)},
         {"Top:enter", "Top:down", "Top:up", "Top:click"}},
        {"a second tap in the same frame reaches what the first uncovered",
         {down(top), up(top), down(top), up(top)},
         {"Top:enter", "Top:down", "Top:up", "Top:click", "Below:enter", "Below:down", "Below:up",
          "Below:click"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* layer = root.CreateChild("Layer");
        Button(*layer, "Below", 0, 0);
        Node* overlay = layer->CreateChild("Overlay");
        overlay->SetLocalPosition({0, 0, -1000});
        Node* shade = overlay->CreateChild("Shade");
        // Covers the whole window, so Below cannot be hit while the overlay is shown. Top has the
        // same depth and comes later in the tree, which puts it ahead of the shade.
        shade->AddComponent<BoxShape>(Vector2{1280, 720});
        Catcher* onTop = Button(*overlay, "Top", 0, 0);
        onTop->onClick = [overlay] { overlay->Hide(); };
        driver.Release(away);  // the pointer rests away from both, up
        // Cleared after the release, so that whatever moving the pointer there logged does not
        // count.
        log.clear();

        // Pushed into the window together and handled by the single step below, as a real quick
        // tap would be.
        for (const InputEvent& e : c.events) {
            HeadlessBackend::Window(engine).Push(e);
        }
        engine.StepFrame();
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(overlay->IsActiveInHierarchy());
        EXPECT_FALSE(engine.GetPointer().IsPressed());

        layer->Destroy();
        driver.Frames(1);
    }
}

TEST_F(PointerFixture, ScaledAndRotatedBoxes) {
    Node* parent = root.CreateChild("P");
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotation({0, 0, 45});
    Button(*parent, "A", 0, 0);  // a 200-unit square turned by 45 degrees
    struct Case {
        Vector2 world;
        bool hit;
    };
    // Turned by 45 degrees, the corner on the y axis is 100 * 1.414 = 141.4 away, so 140 hits and
    // 145 misses. The point (95, 95) is 134 from the centre, past the side at 100, though a square
    // that was not turned would contain it; (60, 60) is at 85 and hits.
    const Case cases[] = {
        {{0, 0}, true}, {{0, 140}, true}, {{0, 145}, false}, {{95, 95}, false}, {{60, 60}, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(PointerInput::HitTestWorld(engine.GetScene(), c.world) != nullptr, c.hit)
            << c.world.x << "," << c.world.y;
    }
}

TEST_F(PointerFixture, InactiveNodesAndDisabledBoxesAreNotHit) {
    Button(root, "A", 0, 0)->GetNode()->Hide();
    EXPECT_EQ(PointerInput::HitTest(engine.GetScene(), Px(0, 0)), nullptr);
    Node* b = Button(root, "B", 0, 0)->GetNode();
    // Only the box goes and the node stays active. No frame runs before the hit test, so the
    // removal must count at once.
    b->GetComponent<BoxShape>()->Destroy();
    EXPECT_EQ(PointerInput::HitTest(engine.GetScene(), Px(0, 0)), nullptr);
}

TEST_F(PointerFixture, ThrowingHandlerLogsOneErrorAndTheRestGoOn) {
    Catcher* a = Button(root, "A", 0, 0);
    // Find throws for a missing path. The log line must name both that path and the node whose
    // handler failed.
    a->onClick = [&] { engine.GetScene().Root().Find("UI/Missing"); };
    // A second handler on the same node, to show that the first one's error does not stop delivery
    // to it.
    a->GetNode()->AddComponent<Catcher>(&log, "second");
    driver.Tap("/A");
    EXPECT_EQ(log.back(), "second:click");
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("UI/Missing"), std::string::npos);
    EXPECT_NE(lines[0].text.find("\"A\""), std::string::npos);
    driver.Tap("/A");  // the handler still works next time
    EXPECT_EQ(log.back(), "second:click");
}

TEST_F(PointerFixture, HandlerThatDestroysItsNodeEndsTheTap) {
    Catcher* a = Button(root, "A", 0, 0);
    // The node goes away halfway through delivering the down, so the second catcher, which already
    // had its enter, must hear nothing more.
    a->onDown = [a] { a->GetNode()->Destroy(); };
    a->GetNode()->AddComponent<Catcher>(&log, "second");
    driver.Tap("/A");
    EXPECT_EQ(log, (Events{"A:enter", "second:enter", "A:down"}))
        << "no down for the second, no up, no click";
    EXPECT_EQ(root.TryFind("A"), nullptr);
}

TEST_F(PointerFixture, DriverNamesWhatIsMissing) {
    root.CreateChild("Plain");
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* mention;
    };
    // Each call must throw a DriverError that mentions the given text. The wait of 1e300 seconds
    // has to be refused up front, as stepping through it would not end.
    const Case cases[] = {
        {"tap", [&] { driver.Tap("/Nowhere/Button"); }, "/Nowhere/Button"},
        {"text", [&] { driver.Text("/Plain"); }, "text label"},
        {"sprite", [&] { driver.Sprite("/Plain"); }, "sprite"},
        {"endless wait", [&] { driver.Seconds(1e300); }, "seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.act();
            ADD_FAILURE() << "no error";
        } catch (const DriverError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

struct Wheel : ComponentOf<Wheel>, PointerHandler {
    static constexpr std::string_view kTypeName = "Wheel";
    float* total = nullptr;
    // Adds up the scroll amounts, so total must be set before an event arrives.
    void OnPointerScroll(const PointerEvent& e) override { *total += e.scroll; }
};

struct Keys : ComponentOf<Keys>, KeyHandler {
    static constexpr std::string_view kTypeName = "Keys";
    Events* log = nullptr;
    std::string tag;
    bool takes = false;
    bool OnKeyDown(const KeyEvent& e) override {
        log->push_back(tag + ":" + e.key);
        // Throws after writing its entry, so the log shows that the key got here.
        if (tag == "Throws") {
            throw std::runtime_error("broken");
        }
        return takes;
    }
};

// What a key bound to a button runs: a click only where a tap at the box's
// centre would land, the pointer left where it was.
TEST_F(PointerFixture, TapClicksANodeOnlyWhenATapWouldReachIt) {
    Button(root, "A", 0, 0);
    Node& a = root.Find("A");
    Scene& scene = engine.GetScene();
    // Only the click is sent, with no enter, down or up, and the pointer keeps its starting
    // position.
    EXPECT_TRUE(PointerInput::Tap(scene, a));
    EXPECT_EQ(log, (Events{"A:click"}));
    EXPECT_EQ(engine.GetPointer().Position(), Vector2{});

    Node* cover = root.CreateChild("Cover");
    cover->SetLocalPosition({0, 0, -10});
    // Covers just the middle 40 x 40 of A's 100 x 100 box. A's edges stay free, but the centre is
    // what counts.
    cover->AddComponent<BoxShape>(Vector2{40, 40});
    EXPECT_FALSE(PointerInput::Tap(scene, a)) << "covered at its centre";
    cover->Hide();
    a.Hide();
    EXPECT_FALSE(PointerInput::Tap(scene, a)) << "hidden";
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PointerFixture, TheWheelTurnsOverTheNodeUnderThePointer) {
    float a = 0, b = 0;
    Button(root, "A", 0, 0)->GetNode()->AddComponent<Wheel>()->total = &a;
    Button(root, "B", 300, 0)->GetNode()->AddComponent<Wheel>()->total = &b;
    driver.Move(Px(300, 0));
    // A wheel event carries no position of its own here; it goes to the node under the pointer's
    // last one, so A's total stays untouched.
    engine.GetPointer().Queue(InputEvent::Wheel(-2));
    driver.Frames(1);
    driver.Move(Px(0, 0));
    engine.GetPointer().Queue(InputEvent::Wheel(1.5f));
    driver.Frames(1);
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(b, -2);
}

// Keys go to the handlers of active nodes in tree order until one takes it.
TEST_F(PointerFixture, AKeyGoesInTreeOrderToTheFirstHandlerThatTakesIt) {
    const auto add = [&](Node& node, const char* tag, bool takes) {
        Keys* keys = node.AddComponent<Keys>();
        keys->log = &log;
        keys->tag = tag;
        keys->takes = takes;
    };
    Node* hidden = root.CreateChild("Hidden");
    add(*hidden, "Hidden", true);
    hidden->Hide();
    // This handler would take the key, but it throws first, and that counts as not taken: the key
    // goes on to Passes.
    add(*root.CreateChild("Throws"), "Throws", true);
    add(*root.CreateChild("Passes"), "Passes", false);
    add(*root.CreateChild("Takes"), "Takes", true);
    add(*root.CreateChild("Late"), "Late", true);
    engine.GetKeys().Queue(InputEvent::KeyDown("F"));
    EXPECT_TRUE(log.empty()) << "delivered in the frame's input step";
    driver.Frames(1);
    EXPECT_EQ(log, (Events{"Throws:F", "Passes:F", "Takes:F"}));
    EXPECT_EQ(Log::TakeCaptured().size(), 1u) << "the throw is one error line";
}

}  // namespace
}  // namespace pushfold
