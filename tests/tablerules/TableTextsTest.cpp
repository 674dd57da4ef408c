#include "tablerules/TableTexts.h"

#include <gtest/gtest.h>

#include "tablerules/TableRules.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

class TableTextsTest : public ::testing::Test {
protected:
    static SeatState Seat(int32_t id, int32_t button, int32_t chips) {
        SeatState seat;
        seat.Initialize(id, button, 9);
        seat.SetChip(chips);
        return seat;
    }

    Setting setting;
};

TEST_F(TableTextsTest, PositionLabelColoursBySeatAndBreaksUtgPlus) {
    struct Case {
        int32_t seat;
        int32_t button;
        const char* label;
    };
    const Case cases[] = {
        {1, 6, "<color=#e7ff42>UTG\n+1</color>"},  // hero at position 5
        {1, 5, "<color=#e7ff42>UTG\n+2</color>"}, {1, 7, "<color=#e7ff42>UTG</color>"},
        {2, 2, "<color=#878787>BTN</color>"},     {3, 1, "<color=#878787>BB</color>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TableTexts::PositionLabel(setting, Seat(c.seat, c.button, 0)), c.label)
            << c.seat << "/" << c.button;
    }
}

TEST_F(TableTextsTest, PositionOutsideTheTableIsAnError) {
    EXPECT_THROW(TableTexts::PositionName(setting, 10), TableError);
    setting.playerCount = 7;  // no names for this size
    EXPECT_THROW(TableTexts::PositionName(setting, 1), TableError);
}

TEST_F(TableTextsTest, OnlyTheHeroShowsChips) {
    EXPECT_EQ(TableTexts::ChipLabel(setting, Seat(1, 1, 10100)), "10.1BB");
    EXPECT_EQ(TableTexts::ChipLabel(setting, Seat(1, 1, 0)), "<color=#ff0000>All In</color>");
    EXPECT_EQ(TableTexts::ChipLabel(setting, Seat(1, 1, -300)), "<color=#ff0000>All In</color>");
    EXPECT_EQ(TableTexts::ChipLabel(setting, Seat(4, 1, 25000)), "");
    setting.chipViewBBMode = false;
    EXPECT_EQ(TableTexts::ChipLabel(setting, Seat(1, 1, 10100)), "10,100");
}

TEST_F(TableTextsTest, ComputerBlindShowsOnTheBetLabel) {
    SeatState cpu = Seat(2, 1, 20000);
    EXPECT_FALSE(TableTexts::BetAmountShown(cpu));
    cpu.PayBrind(500);
    EXPECT_TRUE(TableTexts::BetAmountShown(cpu));
    EXPECT_EQ(TableTexts::BetLabel(setting, cpu), "0.5BB");
    EXPECT_EQ(TableTexts::ChipLabel(setting, cpu), "");
}

TEST_F(TableTextsTest, BlindsLineFollowsTheChipViewAndTheLanguage) {
    setting.antePercent = 100;
    EXPECT_EQ(TableTexts::BlindsLine(setting, LanguageOf("English")),
              "<color=#7affa3>Blinds</color>  0.5BB/1BB   <color=#7affa3>Ante</color>  0.1BB");
    EXPECT_EQ(TableTexts::BlindsLine(setting, LanguageOf("Japanese")),
              "<color=#7affa3>ブラインド</color>  0.5BB/1BB   <color=#7affa3>アンティ</color>  0.1BB");
    setting.chipViewBBMode = false;
    EXPECT_EQ(TableTexts::BlindsLine(setting, LanguageOf("English")),
              "<color=#7affa3>Blinds</color>  500/1,000   <color=#7affa3>Ante</color>  100");
    EXPECT_EQ(TableTexts::BlindsLine(setting, LanguageOf("")),
              TableTexts::BlindsLine(setting, LanguageOf("Japanese")))
        << "unset reads Japanese";
}

TEST_F(TableTextsTest, HistoryLineNamesTheAnswer) {
    ResultBase record;  // under the gun with 10 BB and AKo
    record.heroPositionNumber = 4;
    record.stack = 10000;
    record.handName = "AKo";
    struct Case {
        ActionType answer;
        const char* language;
        const char* line;
    };
    const Case cases[] = {
        {ActionType::Bet, "English", "UTG 10BB AKo All In"},
        {ActionType::Bet, "Japanese", "UTG 10BB AKo オールイン"},
        {ActionType::Fold, "English", "UTG 10BB AKo Fold"},
        {ActionType::Fold, "Japanese", "UTG 10BB AKo フォールド"},
        {ActionType::Call, "English", "UTG 10BB AKo Call"},
        {ActionType::Call, "Japanese", "UTG 10BB AKo コール"},
        {ActionType::Bet, "english", "UTG 10BB AKo オールイン"},  // only the exact setting is English
    };
    for (const Case& c : cases) {
        record.answer = c.answer;
        EXPECT_EQ(TableTexts::HistoryLine(setting, record, LanguageOf(c.language)), c.line);
    }
    // Facing a push the line names the pusher too.
    record.answer = ActionType::Call;
    record.heroPositionNumber = 3;
    record.pusherPositionNumber = 9;
    EXPECT_EQ(TableTexts::HistoryLine(setting, record, Language::English), "BB vs CO 10BB AKo Call");
}

TEST_F(TableTextsTest, DataTextsInBothLanguagesAndLayouts) {
    using Layout = TableTexts::DataLayout;
    EXPECT_EQ(TableTexts::DataText(Language::English, Layout::OneLine, 3, 4.16f),
              "3 behind   M: 4.16   Effective M: 12.48");
    EXPECT_EQ(TableTexts::DataText(Language::English, Layout::ThreeLines, 2, 4.16f),
              "2 behind\nM: 4.16\nEffective M: 8.32");
    EXPECT_EQ(TableTexts::DataText(Language::Japanese, Layout::OneLine, 8, 4.16f),
              "\u5F8C\u308D\uFF1A8\u4EBA\u3000M\u5024\uFF1A4.16\u3000\u6709\u52B9M\u5024\uFF1A33.28");
    EXPECT_EQ(TableTexts::DataText(Language::Japanese, Layout::ThreeLines, 3, 5.0f),
              "\u5F8C\u308D\uFF1A3\u4EBA\nM\u5024\uFF1A5\n\u6709\u52B9M\u5024\uFF1A15");
    for (const char* language : {"Japanese", "", "english"}) {
        EXPECT_EQ(TableTexts::DataText(LanguageOf(language), Layout::OneLine, 3, 4.16f),
                  TableTexts::DataText(Language::Japanese, Layout::OneLine, 3, 4.16f))
            << language;
    }
}

}  // namespace
}  // namespace pushfold
