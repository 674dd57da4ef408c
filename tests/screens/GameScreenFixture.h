#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "engine/ComponentRegistry.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/TemplateLoader.h"
#include "framework/FrameworkComponents.h"
#include "framework/Vek_Asset.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "screens/AssetList.h"
#include "screens/Layout_Game.h"
#include "screens/ScreenComponents.h"
#include "table/GameMaster.h"
#include "table/PokerPlayer.h"
#include "table/rules/ResultList.h"
#include "training/Setting.h"
#include "training/TrophyFlag.h"
#include "training/UserData.h"

namespace pushfold {

// The single-hand screen built from its template in a headless scene, with
// a fresh store and table settings, driven through the driver as a user
// would. Open() activates the screen, which deals the first hand.
struct GameScreenFixture : ::testing::Test {
    Engine engine{HeadlessBackend::Make()};
    Driver driver{engine};
    Node* root = nullptr;

    void SetUp() override {
        Log::SetEcho(Log::Echo::Silent);
        Store::Install(std::make_unique<MemoryStore>());
        Setting::ResetToStartUp();
        Setting::minStackBB = 10;
        Setting::maxStackBB = 10;
        Setting::antePercent = 100;
        Setting::trophyName = "Unfixed_Fix_10BB";
        TrophyFlag::getTrophy = 0;
        Random::Seed(7);
        Vek_Asset::Reset();
        AssetList::Initialize(engine.GetScene());
        RegisterFrameworkComponents(ComponentRegistry::Global());
        RegisterScreenComponents(ComponentRegistry::Global());
    }
    void TearDown() override { Random::SeedFromEntropy(); }

    void Open(const std::string& speed = "Normal", const std::string& language = "Japanese") {
        UserData::SetSpeedSetting(speed);
        UserData::SetLocalizeSetting(language);
        auto tree = TemplateLoader::Global().Instantiate("Layout/Game/Layout_Game");
        ASSERT_NE(tree, nullptr);
        root = engine.GetScene().Root().AddChild(std::move(tree));
        driver.SetBase(root);
        root->GetComponent<Layout_Game>()->OnActiveLayout();
    }
    GameMaster& Game() { return *root->GetComponent<GameMaster>(); }
    PokerPlayer& Seat(int seat) {
        return *root->Find("Player/Parent/Seat" + std::to_string(seat)).GetComponent<PokerPlayer>();
    }
    std::string SeatPath(int seat, const std::string& child) {
        return "Player/Parent/Seat" + std::to_string(seat) + "/" + child;
    }
    // Steps frames until the hand waits for the answer (at most `limit`).
    int FramesToHeroTurn(int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            if (Game().IsWaitingForAnswer()) {
                return frame;
            }
            driver.Frames(1);
        }
        ADD_FAILURE() << "the hero's turn never came";
        return limit;
    }
    // The answer targets drop taps in the first 0.3 s after they appear.
    void PastTapGuard() { driver.Seconds(0.35); }
    // The answer the rule calls right for the hand on the table.
    std::string RightAnswerTarget() {
        const HeroSpot& spot = Game().GetHeroSpot();
        bool allIn = spot.IsCorrect(ActionType::Bet, Seat(1).GetHandName());
        return allIn ? "UI/Right/Bet/AllInClickTarget" : "UI/Right/Bet/FoldClickTarget";
    }
    std::string WrongAnswerTarget() {
        return RightAnswerTarget() == "UI/Right/Bet/AllInClickTarget" ? "UI/Right/Bet/FoldClickTarget"
                                                                      : "UI/Right/Bet/AllInClickTarget";
    }
};

}  // namespace pushfold
