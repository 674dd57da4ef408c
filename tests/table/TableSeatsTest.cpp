#include "table/TableSeats.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "TableSceneFixture.h"
#include "engine/Node.h"
#include "engine/TemplateLoader.h"
#include "table/PokerPlayer.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

// A screen root with the seat template and the dealer button, as both game
// templates carry them.
struct TableSeatsFixture : TableSceneFixture {
    Node* root = nullptr;

    void SetUp() override {
        TableSceneFixture::SetUp();
        root = MakeScreen("Screen");
    }
    Node* MakeScreen(const std::string& name) {
        Node* screen = engine.GetScene().Root().CreateChild(name);
        Node* player = screen->CreateChild("Player");
        auto base = TemplateLoader::Global().Instantiate("Parts/Game/Seat");
        EXPECT_NE(base, nullptr);
        base->SetName("Base");
        player->AddChild(std::move(base));
        player->CreateChild("Parent");
        screen->CreateChild("Button")->CreateChild("DealerButton");
        return screen;
    }
};

TEST_F(TableSeatsFixture, BuildsOneSeatPerTablePlaceFromTheSeatTables) {
    for (int32_t playerCount : {9, 6, 3}) {
        SCOPED_TRACE(playerCount);
        setting().playerCount = playerCount;
        setting().buttonPosition = 1;
        Node* screen = MakeScreen("Screen" + std::to_string(playerCount));
        Node& parent = screen->Find("Player/Parent");

        PlayerMap players = TableSeats::Build(setting(), *screen);
        ASSERT_EQ(players.size(), static_cast<size_t>(playerCount));
        EXPECT_FALSE(screen->Find("Player/Base").IsActiveSelf());
        for (const auto& [seat, position] : Setting::playerPosition.at(playerCount)) {
            Node& clone = parent.Find("Seat" + std::to_string(seat));
            EXPECT_TRUE(clone.IsActiveInHierarchy());
            EXPECT_FLOAT_EQ(clone.GetLocalPosition().x, position.x);
            EXPECT_FLOAT_EQ(clone.GetLocalPosition().y, position.y);
            const TablePoint& bet = Setting::betAmountPosition.at(playerCount).at(seat);
            EXPECT_FLOAT_EQ(clone.Find("BetAmount").GetLocalPosition().x, bet.x);
            EXPECT_EQ(&TableSeats::Get(players, seat), clone.GetComponent<PokerPlayer>());
            EXPECT_EQ(TableSeats::Get(players, seat).playerId, seat);
        }
        setting().buttonPosition = playerCount;
        TableSeats::PlaceDealerButton(setting(), *screen);
        EXPECT_FLOAT_EQ(screen->Find("Button/DealerButton").GetLocalPosition().x,
                        Setting::buttonImagePosition.at(playerCount).at(playerCount).x);
    }
}

TEST_F(TableSeatsFixture, AGoneSeatFailsTheLookupInsteadOfBeingTouched) {
    PlayerMap players = TableSeats::Build(setting(), *root);
    root->Find("Player/Parent/Seat4").Destroy();
    EXPECT_THROW(TableSeats::Get(players, 4), std::out_of_range);
    EXPECT_THROW(TableSeats::States(players), std::out_of_range);
    EXPECT_THROW(TableSeats::Get(players, 10), std::out_of_range);
    EXPECT_EQ(TableSeats::Get(players, 1).playerName, "HERO");
}

TEST_F(TableSeatsFixture, ATemplateWithoutTheSeatFails) {
    root->Find("Player/Base").Destroy();
    EXPECT_THROW(TableSeats::Build(setting(), *root), NodeNotFoundError);
}

}  // namespace
}  // namespace pushfold
