#include "screens/ScrollController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/ComponentRegistry.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/TemplateLoader.h"
#include "framework/FrameworkComponents.h"
#include "framework/Vek_Easing.h"
#include "framework/Vek_OnPointerPress.h"
#include "framework/Vek_OnPointerUp.h"
#include "platform/Log.h"
#include "screens/ScreenComponents.h"
#include "screens/ScrollTrigger.h"
#include "support/HeadlessEngine.h"
#include "support/Waits.h"

namespace pushfold {
namespace {

// The headless window is 1280 x 720 pixels for 720 world units, so one pixel
// is one world unit and the window's centre is the world origin.
constexpr Vector2 kCentre{640, 360};

struct ScrollFixture : ::testing::Test, test::HeadlessEngine {
    Node* list = nullptr;
    ScrollController* scroll = nullptr;
    float fingerY = 0;  // world y of the pointer, relative to the centre

    void SetUp() override {
        list = engine.GetScene().Root().CreateChild("List");
        scroll = list->AddComponent<ScrollController>();
        Node* background = list->CreateChild("Background");
        background->AddComponent<Sprite>("Vek/WhiteRect")->SetSize({600, 600});
        background->AddComponent<ScrollTrigger>();
    }
    void Build(float minY, float maxY, bool oldSystem = false) {
        scroll->minY = minY;
        scroll->maxY = maxY;
        scroll->isOldSystemMode = oldSystem;
        // The trigger binds after four frames; the press guard opens 0.3 s later.
        driver.Frames(ScrollTrigger::kSettleFrames);
        driver.Seconds(test::kPastFirstTapWait);
        Log::ClearCaptured();
    }
    float Y() const { return list->GetLocalPosition().y; }
    void SetY(float y) { list->SetLocalPosition({0, y, 0}); }
    Vector2 Finger() const { return {kCentre.x, kCentre.y + fingerY}; }
    void Press() { driver.Press(Finger()); }
    void MoveBy(float dy) {
        fingerY += dy;
        driver.Move(Finger());
    }
    void Release() { driver.Release(Finger()); }
    // The list's y over the next frames.
    std::vector<float> Track(int frames) {
        std::vector<float> ys;
        for (int i = 0; i < frames; ++i) {
            driver.Frames(1);
            ys.push_back(Y());
        }
        return ys;
    }
};

using ScrollDrag = ScrollFixture;

TEST_F(ScrollDrag, FollowsTheFingerInsideTheLimits) {
    Build(-500, 500);
    Press();
    EXPECT_EQ(Y(), 0);
    const float steps[] = {10, 10, -5, 30};
    const float expected[] = {10, 20, 15, 45};
    for (int i = 0; i < 4; ++i) {
        MoveBy(steps[i]);
        EXPECT_FLOAT_EQ(Y(), expected[i]) << "step " << i;
    }
    // Only the vertical position moves.
    EXPECT_EQ(list->GetLocalPosition().x, 0);
    EXPECT_EQ(list->GetLocalPosition().z, 0);
}

TEST_F(ScrollDrag, CountsAsScrolledOnceTheListLeftItsPressPositionByMoreThanTwenty) {
    Build(-500, 500);
    ScrollController::isScrolled = true;
    Press();
    EXPECT_FALSE(ScrollController::isScrolled) << "every press starts unscrolled";
    MoveBy(20);
    EXPECT_FALSE(ScrollController::isScrolled);
    MoveBy(1);
    EXPECT_TRUE(ScrollController::isScrolled);
    MoveBy(-21);
    EXPECT_TRUE(ScrollController::isScrolled) << "stays set until the next press";
}

TEST_F(ScrollDrag, PastALimitMovesAtHalfSpeedAndSpringsBackToExactlyThatLimit) {
    struct Case {
        const char* name;
        float minY, maxY, step, movedTo;
    };
    const Case cases[] = {
        {"above maxY", -100, 0, 10, 15},
        {"below minY", 0, 100, -10, -15},
        {"minY equals maxY", 0, 0, 10, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Build(c.minY, c.maxY);
        fingerY = 0;
        Press();
        for (int i = 0; i < 3; ++i) {
            MoveBy(c.step);
        }
        EXPECT_FLOAT_EQ(Y(), c.movedTo);
        driver.Frames(2);  // the finger rests: no release speed
        Release();
        const float limit = c.step > 0 ? c.maxY : c.minY;
        const std::vector<float> ys = Track(60);
        for (std::size_t i = 1; i < ys.size(); ++i) {
            EXPECT_LE(std::abs(ys[i] - limit), std::abs(ys[i - 1] - limit)) << "frame " << i;
        }
        EXPECT_EQ(Y(), limit);
    }
}

TEST_F(ScrollDrag, ATapWithoutMovementLeavesAListInsideItsLimitsAlone) {
    Build(-100, 100);
    SetY(40);
    driver.Tap("/List/Background");
    Track(70);
    EXPECT_EQ(Y(), 40);
}

TEST_F(ScrollDrag, ATapWithoutMovementSpringsBackAListOutsideItsLimits) {
    Build(-100, 100);
    SetY(160);
    driver.Tap("/List/Background");
    Track(60);
    EXPECT_EQ(Y(), 100);
}

TEST_F(ScrollDrag, AFastReleaseAfterAShortPullStillSpringsBack) {
    // 30 units of finger past the limit move the list 15, which is not yet a
    // scroll; the release speed must not leave it stranded outside.
    Build(-100, 0);
    Press();
    for (int i = 0; i < 3; ++i) {
        MoveBy(10);
    }
    ASSERT_FALSE(ScrollController::isScrolled);
    Release();
    Track(60);
    EXPECT_EQ(Y(), 0);
}

TEST_F(ScrollDrag, AReleaseTheClickGuardsDropDoesNotLeaveTheListOnThePointer) {
    Build(-500, 500);
    Press();
    Release();
    driver.Frames(2);
    // The release handler's three-frame guard is still on for this tap's up.
    driver.Tap("/List/Background");
    driver.Frames(1);
    const float before = Y();
    MoveBy(50);  // a hovering pointer, no button held
    EXPECT_EQ(Y(), before);
    driver.Frames(3);  // past the press guard of that tap
    Press();
    MoveBy(10);
    EXPECT_FLOAT_EQ(Y(), before + 10) << "the next press drags again";
}

TEST_F(ScrollDrag, AListHiddenInMidSpringBackIsShownAgainAtItsLimit) {
    Build(-100, 0);
    Press();
    for (int i = 0; i < 6; ++i) {
        MoveBy(10);
    }
    driver.Frames(2);
    Release();
    Track(10);
    ASSERT_GT(Y(), 0);
    list->Hide();
    list->Show();
    EXPECT_EQ(Y(), 0);
}

TEST_F(ScrollDrag, LimitsTheWrongWayRoundAreReported) {
    scroll->minY = 10;
    scroll->maxY = 0;
    Log::ClearCaptured();
    driver.Frames(1);
    std::vector<std::string> warnings;
    for (const LogLine& line : Log::TakeCaptured()) {
        warnings.push_back(line.text);
    }
    EXPECT_EQ(warnings, (std::vector<std::string>{"ScrollController on \"List\": minY 10 is above maxY 0"}));
}

using ScrollGlide = ScrollFixture;

TEST_F(ScrollGlide, AFlickGlidesFourPointOneSixTimesTheLastFramesMovement) {
    Build(-1000, 1000);
    Press();
    for (int i = 0; i < 3; ++i) {
        MoveBy(10);
    }
    Release();  // where the finger last was: the movement of the frame before counts
    const float y0 = Y();
    EXPECT_FLOAT_EQ(y0, 30);
    const std::vector<float> ys = Track(60);
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const float t = static_cast<float>(i + 1) / 60.0f;
        EXPECT_NEAR(ys[i], Vek_Easing::QuinticOut(t, y0, 41.6f, 1), 1e-3) << "frame " << i;
    }
    EXPECT_NEAR(Y(), y0 + 41.6f, 1e-3);
    Track(10);
    EXPECT_NEAR(Y(), y0 + 41.6f, 1e-3) << "the glide has ended";
}

TEST_F(ScrollGlide, OnlyAFastEnoughReleaseGlides) {
    struct Case {
        float lastStep;
        bool glides;
    };
    // The bound is sqrt(50) / 2.08, about 3.4 units over the last frames.
    const Case cases[] = {{3, false}, {-3, false}, {4, true}, {-4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastStep);
        SetUp();
        Build(-1000, 1000);
        fingerY = 0;
        Press();
        MoveBy(30);
        MoveBy(c.lastStep);
        Release();
        const float y0 = Y();
        Track(60);
        if (c.glides) {
            EXPECT_NEAR(Y(), y0 + 4.16f * c.lastStep, 1e-3);
        } else {
            EXPECT_EQ(Y(), y0);
        }
    }
}

TEST_F(ScrollGlide, AGlidePastALimitFadesOutWithinAThirdOfASecondThenSpringsBack) {
    Build(-1000, 40);
    Press();
    for (int i = 0; i < 3; ++i) {
        MoveBy(10);
    }
    Release();  // glides toward 71.6
    const std::vector<float> ys = Track(100);
    std::size_t crossed = 0;
    while (crossed < ys.size() && ys[crossed] <= 40) {
        ++crossed;
    }
    ASSERT_LT(crossed, ys.size());
    std::size_t peak = crossed;
    for (std::size_t i = crossed; i < ys.size(); ++i) {
        if (ys[i] > ys[peak]) {
            peak = i;
        }
    }
    // Damped over 0.3 s (18 frames): the overshoot stays small and short.
    EXPECT_LE(peak - crossed, 19u);
    EXPECT_LT(ys[peak], 40 + (71.6f - 40) / 2) << "well short of the undamped glide";
    for (std::size_t i = peak + 1; i < ys.size(); ++i) {
        EXPECT_LE(ys[i], ys[i - 1]) << "frame " << i;
    }
    EXPECT_EQ(Y(), 40);
}

TEST_F(ScrollGlide, APressStopsAGlideOrASpringBackWhereItIs) {
    struct Case {
        const char* name;
        float maxY, startY;
    };
    const Case cases[] = {{"glide", 1000, 0}, {"spring-back", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Build(-1000, c.maxY);
        fingerY = 0;
        Press();
        for (int i = 0; i < 6; ++i) {
            MoveBy(10);
        }
        Release();
        Track(10);
        const float caught = Y();
        Press();
        EXPECT_EQ(Y(), caught);
        Track(30);
        EXPECT_EQ(Y(), caught);
        Release();
    }
}

TEST_F(ScrollGlide, TheOldSystemModeScalesEveryPointerDeltaBy360) {
    Build(-100000, 100000, true);
    Press();
    MoveBy(1);
    EXPECT_FLOAT_EQ(Y(), 360);
    EXPECT_TRUE(ScrollController::isScrolled);
    MoveBy(1);
    Release();  // 2.08 scaled by 720 more
    Track(60);
    EXPECT_NEAR(Y(), 720 + 720 * 2.08f, 1e-2);
}

TEST(ScrollTriggerSearch, FindsItsControllerAtMostFiveLevelsUp) {
    struct Case {
        int depth;
        bool found;
    };
    const Case cases[] = {{1, true}, {5, true}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        Engine engine{HeadlessBackend::Make()};
        Node* list = engine.GetScene().Root().CreateChild("List");
        list->AddComponent<ScrollController>();
        Node* node = list;
        for (int i = 0; i < c.depth; ++i) {
            node = node->CreateChild("Level" + std::to_string(i));
        }
        node->AddComponent<Sprite>("Vek/WhiteRect")->SetSize({100, 100});
        auto* trigger = node->AddComponent<ScrollTrigger>();
        Log::ClearCaptured();
        Driver driver{engine};
        driver.Frames(ScrollTrigger::kSettleFrames - 1);
        EXPECT_EQ(node->GetComponent<Vek_OnPointerPress>(), nullptr) << "binds only after four frames";
        driver.Frames(1);
        EXPECT_EQ(trigger->scrollController.Get() != nullptr, c.found);
        EXPECT_EQ(node->GetComponent<Vek_OnPointerPress>() != nullptr, c.found);
        EXPECT_EQ(node->GetComponent<Vek_OnPointerUp>() != nullptr, c.found);
        std::vector<std::string> warnings;
        for (const LogLine& line : Log::TakeCaptured()) {
            if (line.level == LogLevel::Warning) {
                warnings.push_back(line.text);
            }
        }
        EXPECT_EQ(warnings, c.found ? std::vector<std::string>{}
                                    : std::vector<std::string>{"ScrollTrigger: no ScrollController above it"});
    }
}

// The trophy help is the app's scrolling list: its template sets the limits
// and puts the drag area within reach of the controller.
TEST(TrophyHelpList, DragsFromItsAreaAndSpringsBackInsideThePanel) {
    RegisterFrameworkComponents(ComponentRegistry::Global());
    RegisterScreenComponents(ComponentRegistry::Global());
    Engine engine{HeadlessBackend::Make()};
    Driver driver{engine};
    std::unique_ptr<Node> popup = TemplateLoader::Global().Instantiate("Parts/Game/Popup_TrophyHelp");
    ASSERT_NE(popup, nullptr);
    Node* root = engine.GetScene().Root().AddChild(std::move(popup));
    driver.SetBase(root);
    driver.Seconds(0.5);
    Log::ClearCaptured();
    auto* scroll = root->Find("Text").GetComponent<ScrollController>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_LT(scroll->minY, scroll->maxY) << "the content is taller than its window";
    EXPECT_EQ(driver.LocalPosition("Text").y, scroll->minY);

    Vector2 finger = driver.ScreenCenter("Text/DragArea");
    driver.Press(finger);
    for (int i = 0; i < 10; ++i) {
        finger.y += 30;
        driver.Move(finger);
    }
    EXPECT_GT(driver.LocalPosition("Text").y, scroll->maxY);
    driver.Frames(2);
    driver.Release(finger);
    driver.Seconds(1.1);
    EXPECT_EQ(driver.LocalPosition("Text").y, scroll->maxY);
    // The back button stays in front of the drag area.
    EXPECT_EQ(PointerInput::HitTest(engine.GetScene(), driver.ScreenCenter("Result_ButtonBack/ClickTarget")),
              &root->Find("Result_ButtonBack/ClickTarget"));
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

}  // namespace
}  // namespace pushfold
