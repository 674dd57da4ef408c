#include "framework/PointerDrag.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessBackend.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace pushfold {
namespace {

constexpr Vector2 kStart{640, 300};

Vector2 Up(float dy) {
    return {kStart.x, kStart.y + dy};
}

TEST(PointerDrag, StepsOnceAWholeStepIsCrossedAndKeepsTheRemainder) {
    Engine engine{HeadlessBackend::Make()};
    Driver driver{engine};
    driver.Press(kStart);
    PointerDrag drag;
    struct Step {
        float y;  // above the press, pixels
        int steps;
    };
    for (const Step& s : {Step{11.9f, 0},  // fractions never complete a step
                          Step{12, 1},     // the anchor moves here
                          Step{1, 0},      // 11 down
                          Step{-13, -2},   // 25 down at once: the anchor at -12
                          Step{17, 2},     // 29 up: the anchor at 12, 5 kept
                          Step{23, 0},     // 11 more
                          Step{24, 1},     // the twelfth
                          Step{35.9f, 0}}) // 11.9 more
    {
        driver.Move(Up(s.y));
        EXPECT_EQ(drag.TakeSteps(12), s.steps) << s.y;
    }
}

// The same finger move on the glass gives the same steps at any density,
// in one move event or in many.
TEST(PointerDrag, StepsFollowTheDistanceOnTheGlassNotPixelsOrEvents) {
    struct Case {
        float pixelsPerMm;
        int events;
    };
    for (const Case& c : {Case{Screen::kReferencePixelsPerMm, 1}, Case{Screen::kReferencePixelsPerMm, 37},
                          Case{18.07f, 1}, Case{18.07f, 9}, Case{18.07f, 240}}) {
        Engine engine{HeadlessBackend::Make()};
        engine.GetScene().GetScreen().pixelsPerMm = c.pixelsPerMm;
        Driver driver{engine};
        driver.Press(kStart);
        PointerDrag drag;
        int steps = 0;
        // 11 mm up: five steps of 2 mm, one millimetre left over.
        for (int i = 1; i <= c.events; ++i) {
            driver.Move(Up(11.0f * c.pixelsPerMm * static_cast<float>(i) / static_cast<float>(c.events)));
            steps += drag.TakeSteps();
        }
        EXPECT_EQ(steps, 5) << c.pixelsPerMm << " px/mm, " << c.events << " events";
    }
}

TEST(PointerDrag, AFarPointerStepsInItsOwnDirectionWithinBounds) {
    Engine engine{HeadlessBackend::Make()};
    Driver driver{engine};
    for (const float dy : {3.0e38f, -3.0e38f}) {
        driver.Press(kStart);
        PointerDrag drag;
        driver.Move(Up(dy));
        const int steps = drag.TakeSteps(12);
        EXPECT_EQ(steps, dy > 0 ? 10000000 : -10000000) << dy;
        driver.Release(Up(dy));
    }
}

TEST(PointerDrag, HeldFollowsThePointerNotTheReleaseHandlers) {
    Engine engine{HeadlessBackend::Make()};
    Driver driver{engine};
    EXPECT_FALSE(PointerDrag::Held());
    driver.Press(kStart);
    EXPECT_TRUE(PointerDrag::Held());
    driver.Release(kStart);
    EXPECT_FALSE(PointerDrag::Held());
}

TEST(PointerDrag, WithNoEngineNothingIsHeldAndNothingMoves) {
    ASSERT_EQ(Engine::Current(), nullptr);
    EXPECT_FALSE(PointerDrag::Held());
    EXPECT_EQ(PointerDrag::ScreenPosition().y, 0);
    PointerDrag drag;
    EXPECT_EQ(drag.TakeSteps(12), 0);
    Scene scene;
    EXPECT_EQ(PointerDrag::WorldY(scene, scene.GetCamera()), 0);
}

}  // namespace
}  // namespace pushfold
