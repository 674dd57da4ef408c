#include <gtest/gtest.h>

#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "engine/BoxShape.h"
#include "engine/Driver.h"
#include "engine/EdgeAnchor.h"
#include "engine/Engine.h"
#include "engine/PointerHandler.h"
#include "engine/Sprite.h"
#include "engine/TemplateLoader.h"

namespace pushfold {
namespace {

class Taps : public ComponentOf<Taps>, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "Taps";
    int clicks = 0;
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

struct ScreenAnchors : ::testing::Test {
    Engine engine{HeadlessBackend::Make()};
    Driver driver{engine};
    Node& root = engine.GetScene().Root();

    void Resize(int width, int height) {
        HeadlessBackend::Window(engine).Resize(width, height);
        driver.Frames(1);
    }
};

// Shapes from 4:3 to 21:9: what each shows beyond the 1280 x 720 design area
// on each side, in world units.
struct Shape {
    const char* name;
    int width;
    int height;
    Vector2 beyond;
};
constexpr Shape kShapes[] = {
    {"4:3", 1024, 768, {0, 120}},
    {"16:9", 1280, 720, {0, 0}},
    {"19.5:9", 2532, 1170, {139.0769f, 0}},
    {"21:9", 2520, 1080, {200, 0}},
};

TEST_F(ScreenAnchors, EdgeAnchorsKeepTheirDistanceToTheShownEdges) {
    struct Case {
        Edge edge;
        Vector2 direction;
    };
    const Case edges[] = {{Edge::Left, {-1, 0}},      {Edge::Right, {1, 0}},      {Edge::Top, {0, 1}},
                          {Edge::Bottom, {0, -1}},    {Edge::UpperLeft, {-1, 1}}, {Edge::UpperRight, {1, 1}},
                          {Edge::LowerLeft, {-1, -1}}, {Edge::LowerRight, {1, -1}}};
    // Under a scaled, moved group: the node still moves by world units.
    Node* group = root.CreateChild("Group");
    group->SetLocalScale({0.5f, 0.5f, 1});
    group->SetLocalPosition({10, 20, 0});
    std::vector<Node*> nodes;
    for (const Case& c : edges) {
        Node* node = group->CreateChild("N");
        node->SetLocalPosition({100, 50, 3});
        node->AddComponent<EdgeAnchor>(c.edge);
        nodes.push_back(node);
    }
    for (const Shape& shape : {kShapes[0], kShapes[1], kShapes[2], kShapes[3], kShapes[1], kShapes[0]}) {
        SCOPED_TRACE(shape.name);
        Resize(shape.width, shape.height);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const Vector3 world = nodes[i]->GetWorldPosition();
            EXPECT_NEAR(world.x, 60 + shape.beyond.x * edges[i].direction.x, 1e-3f) << i;
            EXPECT_NEAR(world.y, 45 + shape.beyond.y * edges[i].direction.y, 1e-3f) << i;
            EXPECT_EQ(world.z, 3.0f);
        }
    }
    // Back at 16:9: exactly the template's place, so a 16:9 window draws as before.
    Resize(1280, 720);
    EXPECT_EQ(nodes[3]->GetLocalPosition(), Vector3(100, 50, 3));
}

TEST_F(ScreenAnchors, AnchorsTakeTheShownEdgesWhenTheyAreEnabledLater) {
    Resize(2520, 1080);
    auto made = std::make_unique<Node>("Exit");
    made->SetLocalPosition({548, 318, 0});
    made->AddComponent<EdgeAnchor>(Edge::UpperRight);
    made->SetActive(false);
    Node* exit = root.AddChild(std::move(made));
    exit->SetActive(true);
    EXPECT_EQ(exit->GetLocalPosition(), Vector3(748, 318, 0));
    // A copy of a live node keeps standing where its original stands.
    Node* copy = root.AddChild(exit->Clone());
    EXPECT_EQ(copy->GetLocalPosition(), Vector3(748, 318, 0));
    Resize(1280, 720);
    EXPECT_EQ(copy->GetLocalPosition(), Vector3(548, 318, 0));
}

TEST_F(ScreenAnchors, CoverScreenStretchesTheDesignAreaOverEverythingShown) {
    Node* dimmer = root.CreateChild("Dimmer");
    dimmer->SetLocalScale({2, 2, 1});
    dimmer->AddComponent<Sprite>("Vek/WhiteRect")->SetSize({640, 360});
    dimmer->AddComponent<BoxShape>(Vector2{640, 360});
    auto* taps = dimmer->AddComponent<Taps>();
    dimmer->AddComponent<CoverScreen>();
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Resize(shape.width, shape.height);
        const Vector3 scale = dimmer->GetLocalScale();
        EXPECT_NEAR(640 * scale.x, 1280 + 2 * shape.beyond.x, 1e-2f);
        EXPECT_NEAR(360 * scale.y, 720 + 2 * shape.beyond.y, 1e-2f);
        // A tap in the window's corner pixel lands on it: nothing gets past.
        const int clicks = taps->clicks;
        engine.GetPointer().Queue({InputEventType::PointerDown, {1, 1}, 0, 0});
        engine.GetPointer().Queue({InputEventType::PointerUp, {1, 1}, 0, 0});
        driver.Frames(1);
        EXPECT_EQ(taps->clicks, clicks + 1);
    }
    Resize(1280, 720);
    EXPECT_EQ(dimmer->GetLocalScale(), Vector3(2, 2, 1));
}

// A button anchored to the right edge of a 21:9 window is hit where it is drawn.
TEST_F(ScreenAnchors, TapsFindAnchoredButtonsAtTheEdge) {
    Resize(2520, 1080);  // 1.5 pixels a unit, 1680 units across
    Node* button = root.CreateChild("Button");
    button->SetLocalPosition({580, 0, 0});
    button->AddComponent<BoxShape>(Vector2{100, 100});
    button->AddComponent<EdgeAnchor>(Edge::Right);
    auto* taps = button->AddComponent<Taps>();
    // World x = 780, 60 units inside the right edge (840): pixel 2520 - 90.
    engine.GetPointer().Queue({InputEventType::PointerDown, {2430, 540}, 0, 0});
    engine.GetPointer().Queue({InputEventType::PointerUp, {2430, 540}, 0, 0});
    driver.Frames(1);
    EXPECT_EQ(taps->clicks, 1);
}

// The loader's form follows the engine's screen: a phone's glass is compact,
// turning it keeps it so, a tablet is not.
TEST(ScreenClassOfTheEngine, TheLoaderBuildsTheFormOfTheScreen) {
    HeadlessOptions phone;
    phone.width = 2532;
    phone.height = 1170;
    phone.pixelsPerMm = 3 / 0.166f;
    Engine engine(HeadlessBackend::Make(phone));
    EXPECT_TRUE(engine.GetScreen().IsCompact());
    EXPECT_TRUE(TemplateLoader::Global().IsCompact());
    HeadlessWindow& window = HeadlessBackend::Window(engine);
    window.Resize(1170, 2532);
    engine.StepFrame();
    EXPECT_TRUE(TemplateLoader::Global().IsCompact());
    window.SetPixelsPerMm(2 / 0.19f);
    window.Resize(2360, 1640);
    engine.StepFrame();
    EXPECT_FALSE(engine.GetScreen().IsCompact());
    EXPECT_FALSE(TemplateLoader::Global().IsCompact());
}

}  // namespace
}  // namespace pushfold
