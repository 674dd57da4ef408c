#include "table/PokerPlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "TableSceneFixture.h"
#include "engine/Driver.h"
#include "engine/Node.h"
#include "engine/TemplateLoader.h"
#include "framework/Vek_Asset.h"
#include "platform/Log.h"
#include "support/Waits.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

// Seats cloned from the seat template into a headless scene, as the game does.
struct SeatFixture : TableSceneFixture {
    Node* table = nullptr;

    void SetUp() override {
        TableSceneFixture::SetUp();
        Vek_Asset::Add("Ura", Vek_Asset::AssetType::Resources, "CardImage");
        Vek_Asset::Add("As", Vek_Asset::AssetType::Resources, "CardImage");
        Vek_Asset::Add("Kd", Vek_Asset::AssetType::Resources, "CardImage");
        table = engine.GetScene().Root().CreateChild("Table");
        driver.SetBase(table);
    }
    PokerPlayer& MakeSeat(int32_t number) {
        auto tree = TemplateLoader::Global().Instantiate("Parts/Game/Seat");
        EXPECT_NE(tree, nullptr);
        tree->SetName("Seat" + std::to_string(number));
        tree->SetActive(false);
        Node* node = table->AddChild(std::move(tree));
        PokerPlayer& player = *node->GetComponent<PokerPlayer>();
        player.Initialize(number);
        return player;
    }
    std::string Path(int32_t number, const std::string& child) {
        return "Seat" + std::to_string(number) + "/" + child;
    }
};

using SeatView = SeatFixture;

TEST_F(SeatView, InitializeNamesAndShowsTheSeat) {
    setting().buttonPosition = 2;
    PokerPlayer& hero = MakeSeat(1);
    PokerPlayer& cpu = MakeSeat(3);
    EXPECT_TRUE(driver.Visible("Seat1"));
    EXPECT_EQ(driver.Text(Path(1, "Name")), "HERO");
    EXPECT_EQ(driver.Text(Path(3, "Name")), "CPU_2");
    EXPECT_EQ(hero.positionNumber, 9);
    EXPECT_EQ(cpu.positionNumber, 2);
    EXPECT_EQ(driver.Text(Path(1, "PlayerIconBase/Text")), "<color=#e7ff42>CO</color>");
    EXPECT_EQ(driver.Text(Path(3, "PlayerIconBase/Text")), "<color=#878787>SB</color>");
    for (const char* hidden :
         {"Hand1", "Hand2", "PlayerBaseLight", "BetAmount", "Action/Icon_Fold", "Action/Icon_Raise"}) {
        EXPECT_FALSE(driver.Visible(Path(1, hidden))) << hidden;
    }
}

TEST_F(SeatView, ChipLabelsShowOnlyTheHerosStack) {
    PokerPlayer& hero = MakeSeat(1);
    PokerPlayer& cpu = MakeSeat(2);
    hero.SetChip(10100);
    hero.PayAnte(100);
    EXPECT_EQ(driver.Text(Path(1, "Chip")), "10BB");
    EXPECT_EQ(hero.bettingAmount, 0);
    EXPECT_FALSE(driver.Visible(Path(1, "BetAmount")));

    cpu.SetChip(20000);
    cpu.PayBrind(500);
    EXPECT_EQ(driver.Text(Path(2, "Chip")), "");
    EXPECT_TRUE(driver.Visible(Path(2, "BetAmount")));
    EXPECT_EQ(driver.Text(Path(2, "BetAmount/Text")), "0.5BB");

    // A new hand clears the blind.
    cpu.NewGameReady();
    EXPECT_FALSE(driver.Visible(Path(2, "BetAmount")));

    for (int32_t chips : {0, -500}) {
        hero.SetChip(chips);
        EXPECT_EQ(driver.Text(Path(1, "Chip")), "<color=#ff0000>All In</color>") << chips;
    }
}

TEST_F(SeatView, DealShowsTheHerosFacesAndBacksElsewhere) {
    PokerPlayer& hero = MakeSeat(1);
    PokerPlayer& cpu = MakeSeat(2);
    hero.DealCard(Card(1, "s"));
    EXPECT_TRUE(driver.Visible(Path(1, "Hand1")));
    EXPECT_FALSE(driver.Visible(Path(1, "Hand2")));
    hero.DealCard(Card(13, "d"));
    EXPECT_EQ(driver.Sprite(Path(1, "Hand1")), "CardImage/As");
    EXPECT_EQ(driver.Sprite(Path(1, "Hand2")), "CardImage/Kd");
    EXPECT_EQ(hero.GetHandName(), "AKo");
    cpu.DealCard(Card());  // a blank card is never looked at
    cpu.DealCard(Card());
    EXPECT_EQ(driver.Sprite(Path(2, "Hand2")), "CardImage/Ura");
    EXPECT_THROW(cpu.GetHandName(), CardError);
}

TEST_F(SeatView, FoldIconFadesAndASecondFoldRestartsIt) {
    PokerPlayer& cpu = MakeSeat(4);
    cpu.DealCard(Card());
    cpu.DealCard(Card());
    cpu.ActionFold();
    EXPECT_FALSE(driver.Visible(Path(4, "Hand1")));
    EXPECT_TRUE(driver.Visible(Path(4, "Action/Icon_Fold")));
    EXPECT_EQ(driver.GetColor(Path(4, "Action/Icon_Fold")), Color::White());
    driver.Seconds(1.05);  // 0.9 s shown, then a linear fade
    Color fading = driver.GetColor(Path(4, "Action/Icon_Fold"));
    EXPECT_GT(fading.a, 0.2f);
    EXPECT_LT(fading.a, 0.8f);

    cpu.ActionFold();
    EXPECT_EQ(driver.GetColor(Path(4, "Action/Icon_Fold")), Color::White());
    driver.Seconds(0.5);  // the first fade would have ended by now
    EXPECT_TRUE(driver.Visible(Path(4, "Action/Icon_Fold")));
    EXPECT_EQ(driver.GetColor(Path(4, "Action/Icon_Fold")).a, 1.0f);
    driver.Seconds(0.8);
    EXPECT_FALSE(driver.Visible(Path(4, "Action/Icon_Fold")));
}

TEST_F(SeatView, FadeEndsWithTheSeat) {
    PokerPlayer& cpu = MakeSeat(4);
    cpu.ActionFold();
    table->Find("Seat4").Destroy();
    driver.Seconds(1.5);
    for (const LogLine& line : Log::TakeCaptured()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

TEST_F(SeatView, TappingASeatFlipsTheChipView) {
    PokerPlayer& hero = MakeSeat(1);
    hero.SetChip(10000);
    driver.Seconds(test::kPastFirstTapWait);
    ASSERT_TRUE(setting().chipViewBBMode);
    driver.Tap(Path(1, "ChangeChipView"));
    EXPECT_FALSE(setting().chipViewBBMode);
}

}  // namespace
}  // namespace pushfold
