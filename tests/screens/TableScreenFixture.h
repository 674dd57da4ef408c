#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/TemplateLoader.h"
#include "framework/FrameworkComponents.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "screens/AssetList.h"
#include "screens/ScreenComponents.h"
#include "support/HeadlessEngine.h"
#include "table/SceneTraining.h"
#include "training/Setting.h"
#include "training/UserData.h"

namespace pushfold {

// A game screen built from its template in a headless scene, with table
// settings (a fixed 10 BB stack, the random source seeded), driven through
// the driver as a user would.
struct TableScreenFixture : ::testing::Test, test::HeadlessEngine {
    explicit TableScreenFixture(uint64_t seed) : seed_(seed) {}

    void SetUp() override {
        setting().minStackBB = 10;
        setting().maxStackBB = 10;
        setting().antePercent = 100;
        setting().trophyName = "Unfixed_Fix_10BB";
        Random::Seed(seed_);
        AssetList::Initialize(engine.GetScene());
        RegisterFrameworkComponents(ComponentRegistry::Global());
        RegisterScreenComponents(ComponentRegistry::Global());
        Log::ClearCaptured();
    }

    // Places the screen's template under the scene root and activates its
    // controller, which starts the game. A screen already open is destroyed
    // first, as leaving it for another layout does.
    template <typename Screen>
    void OpenScreen(std::string_view templatePath, const std::string& speed, const std::string& language) {
        UserData::SetSpeedSetting(speed);
        UserData::SetLocalizeSetting(language);
        if (root != nullptr) {
            root->Destroy();
            driver.Frames(1);
        }
        auto tree = TemplateLoader::Global().Instantiate(templatePath);
        ASSERT_NE(tree, nullptr);
        root = engine.GetScene().Root().AddChild(std::move(tree));
        driver.SetBase(root);
        root->GetComponent<Screen>()->OnActiveLayout();
    }

    // The scene's training state, fresh for each fixture.
    Training& training() { return SceneTraining(engine.GetScene()); }
    Setting& setting() { return training().setting; }

    std::string SeatPath(int seat, const std::string& child) {
        return "Player/Parent/Seat" + std::to_string(seat) + "/" + child;
    }

    // At normal speed, from the opening: the first card comes 0.2 s after
    // the blinds (on frame 12) and goes to the small blind alone.
    void ExpectFirstCardAfterTheBlindsPause() {
        driver.Frames(11);
        EXPECT_FALSE(driver.Visible(SeatPath(2, "Hand1")));
        driver.Frames(1);
        EXPECT_TRUE(driver.Visible(SeatPath(2, "Hand1")));
        EXPECT_FALSE(driver.Visible(SeatPath(3, "Hand1")));
    }

    Node* root = nullptr;

private:
    uint64_t seed_;
};

}  // namespace pushfold
