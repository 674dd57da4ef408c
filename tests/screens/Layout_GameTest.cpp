#include "screens/Layout_Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/InputEvent.h"
#include "engine/Node.h"
#include "engine/TextLabel.h"
#include "platform/HistoryStore.h"
#include "platform/MemoryHistory.h"
#include "screens/GameScreenFixture.h"
#include "screens/ScreenTestSupport.h"
#include "screens/ScrollController.h"
#include "tablerules/TableTexts.h"
#include "gametheory/HandClass.h"
#include "gametheory/NashThresholds.h"
#include "screens/ChartView.h"
#include "training/CallVerdict.h"
#include "training/NashVerdict.h"
#include "training/VerdictLine.h"

namespace pushfold {
namespace {

using GameHand = GameScreenFixture;

TEST_F(GameHand, OpeningPostsTheFirstHandWithTheButtonOnTheHero) {
    Open();
    // Inside OnActiveLayout: button, antes and blinds, before any card.
    EXPECT_FLOAT_EQ(driver.LocalPosition("Button/DealerButton").x, -92);
    EXPECT_FLOAT_EQ(driver.LocalPosition("Button/DealerButton").y, -82);
    EXPECT_TRUE(driver.Visible(SeatPath(2, "BetAmount")));
    EXPECT_EQ(driver.Text(SeatPath(2, "BetAmount/Text")), "0.5BB");
    EXPECT_EQ(driver.Text(SeatPath(3, "BetAmount/Text")), "1BB");
    EXPECT_FALSE(driver.Visible(SeatPath(4, "BetAmount")));
    EXPECT_EQ(driver.Text(SeatPath(2, "Chip")), "");  // computer stacks are never on view
    EXPECT_EQ(driver.Text(SeatPath(1, "Chip")), "10BB");
    EXPECT_EQ(driver.Text(SeatPath(1, "Name")), "HERO");
    EXPECT_EQ(driver.Text(SeatPath(3, "Name")), "CPU_2");
    EXPECT_EQ(driver.Text(SeatPath(1, "PlayerIconBase/Text")), "<color=#e7ff42>BTN</color>");
    EXPECT_EQ(driver.Text(SeatPath(6, "PlayerIconBase/Text")), "<color=#878787>UTG\n+2</color>");
    EXPECT_EQ(driver.Text("Pot/TotalPot/TotalPotCount"), "2.4BB");  // antes and both blinds
    EXPECT_EQ(driver.Text("UI/BrindText"), TableTexts::BlindsLine(setting(), UserData::GetLanguage()));
    EXPECT_FALSE(driver.Visible(SeatPath(1, "Hand1")));
    EXPECT_FALSE(driver.Visible("UI/Right/Bet"));
    EXPECT_FALSE(driver.Visible("UI/Left/History"));
    EXPECT_FALSE(driver.Visible("Popup_Table"));
    EXPECT_EQ(driver.Text("UI/Left/Data/Text"), "");
    EXPECT_EQ(driver.Text("UI/Left/Trophy/Count"), "50");
    EXPECT_TRUE(driver.Visible("UI/Left/Trophy/Trophy_4"));
    EXPECT_FALSE(driver.Visible("UI/Left/Trophy/Trophy_1"));
    EXPECT_EQ(root->Find("Popup_Table/Table/Parent").GetChildCount(), 169u);
    EXPECT_TRUE(training().resultList.result().empty());
}

TEST_F(GameHand, FromTheDealToTheVerdictAndTheHistoryLine) {
    Open();
    FramesToHeroTurn();
    // Cards: the hero's face up, every other seat's face down, the seats before the hero folded.
    PokerPlayer& hero = Seat(1);
    ASSERT_EQ(hero.hand.size(), 2u);
    EXPECT_EQ(driver.Sprite(SeatPath(1, "Hand1")), "CardImage/" + hero.hand[0].name());
    EXPECT_EQ(driver.Sprite(SeatPath(1, "Hand2")), "CardImage/" + hero.hand[1].name());
    EXPECT_EQ(driver.Sprite(SeatPath(2, "Hand2")), "CardImage/Ura");
    EXPECT_TRUE(driver.Visible(SeatPath(3, "Hand1")));
    for (int seat = 4; seat <= 9; ++seat) {
        EXPECT_FALSE(driver.Visible(SeatPath(seat, "Hand1"))) << seat;
        EXPECT_TRUE(driver.Visible(SeatPath(seat, "Action/Icon_Fold"))) << seat;
        // The fold bubble speaks the table's language.
        EXPECT_EQ(driver.Sprite(SeatPath(seat, "Action/Icon_Fold")), "UI/Icon_Fold_ja") << seat;
    }
    EXPECT_EQ(Game().restPlayerCount, 2);
    EXPECT_FLOAT_EQ(Game().mPoint, 4.16f);
    EXPECT_EQ(driver.Text("UI/Left/Data/Text"), "後ろ：2人　M値：4.16　有効M値：8.32");
    EXPECT_TRUE(driver.Visible("UI/Right/Bet"));
    EXPECT_FALSE(driver.Visible("UI/Right/Bet/Judge"));
    EXPECT_EQ(driver.GetColor("UI/Right/Bet/ButtonFold/ButtonBase"), Color::White());

    const std::string handName = hero.GetHandName();
    const bool allInIsRight = RightAnswerTarget() == "UI/Right/Bet/AllInClickTarget";
    PastTapGuard();
    driver.Tap(RightAnswerTarget());

    EXPECT_TRUE(driver.Visible("UI/Right/Bet/Judge"));
    EXPECT_EQ(driver.Visible("UI/Right/Bet/Judge/MaruAllIn"), allInIsRight);
    EXPECT_EQ(driver.Visible("UI/Right/Bet/Judge/MaruFold"), !allInIsRight);
    EXPECT_FALSE(driver.Visible("UI/Right/Bet/Judge/BatsuAllIn"));
    EXPECT_FALSE(driver.Visible("UI/Right/Bet/Judge/BatsuFold"));
    EXPECT_EQ(driver.GetColor("UI/Right/Bet/ButtonAllIn/ButtonBase"), (Color{0.7f, 0.7f, 0.7f, 1}));
    ASSERT_EQ(training().resultList.result().size(), 1u);
    const ResultBase& record = training().resultList.result().front();
    EXPECT_TRUE(record.isCorrect);
    EXPECT_EQ(record.hand, hero.hand);
    EXPECT_EQ(record.stack, 10000);
    EXPECT_EQ(record.pot, 2400);
    EXPECT_EQ(record.backCount, 2);
    EXPECT_EQ(record.heroPositionNumber, 1);
    EXPECT_EQ(record.handName, handName);
    EXPECT_FLOAT_EQ(record.activeMPoint, 8.32f);
    EXPECT_EQ(Game().handCount, 1);
    EXPECT_EQ(Game().correctCount, 1);
    EXPECT_EQ(driver.Text("UI/Left/Trophy/Count"), "49");

    // The overlay takes taps on either answer until the next hand is dealt.
    driver.Tap(WrongAnswerTarget());
    driver.Tap(RightAnswerTarget());
    EXPECT_EQ(training().resultList.result().size(), 1u);
    EXPECT_FALSE(driver.Visible("UI/Left/History"));

    driver.Seconds(0.5);
    EXPECT_TRUE(driver.Visible("UI/Left/History"));
    EXPECT_TRUE(driver.Visible("UI/Left/History/Maru"));
    EXPECT_FALSE(driver.Visible("UI/Left/History/Batsu"));
    EXPECT_EQ(driver.Text("UI/Left/History/Text"),
              "BTN 10BB " + handName + (allInIsRight ? " オールイン" : " フォールド"));
    // The next hand began: the button moved on to seat 2, the hero is in the big blind's place no more.
    EXPECT_EQ(setting().buttonPosition, 2);
    EXPECT_EQ(Seat(1).positionNumber, 9);
    EXPECT_FALSE(driver.Visible(SeatPath(4, "BetAmount")) && driver.Visible(SeatPath(2, "BetAmount")));
    EXPECT_EQ(driver.Text(SeatPath(3, "BetAmount/Text")), "0.5BB");
    EXPECT_EQ(training().resultList.result().size(), 1u);
}

TEST_F(GameHand, WrongAnswerIsMarkedAndRecorded) {
    Open();
    FramesToHeroTurn();
    const bool allInIsRight = RightAnswerTarget() == "UI/Right/Bet/AllInClickTarget";
    PastTapGuard();
    driver.Tap(WrongAnswerTarget());
    EXPECT_EQ(driver.Visible("UI/Right/Bet/Judge/BatsuFold"), allInIsRight);
    EXPECT_EQ(driver.Visible("UI/Right/Bet/Judge/BatsuAllIn"), !allInIsRight);
    ASSERT_EQ(training().resultList.result().size(), 1u);
    EXPECT_FALSE(training().resultList.result().front().isCorrect);
    EXPECT_EQ(Game().correctCount, 0);
    driver.Seconds(0.5);
    EXPECT_TRUE(driver.Visible("UI/Left/History/Batsu"));
    EXPECT_FALSE(driver.Visible("UI/Left/History/Maru"));
}

TEST_F(GameHand, JudgeOutsideTheHeroTurnDoesNothing) {
    Open("Fast");
    Game().Judge(ActionType::Bet);  // cards dealt, seats still to fold
    EXPECT_TRUE(training().resultList.result().empty());
    FramesToHeroTurn();
    Game().Judge(ActionType::Fold);
    Game().Judge(ActionType::Bet);
    EXPECT_EQ(training().resultList.result().size(), 1u);
    EXPECT_EQ(Game().handCount, 1);
}

using GameTiming = GameScreenFixture;

TEST_F(GameTiming, FastDealsAtOnceAndFoldsOneSeatAFrame) {
    Open("Fast");
    EXPECT_TRUE(driver.Visible(SeatPath(1, "Hand2")));
    EXPECT_TRUE(driver.Visible(SeatPath(4, "Hand2")));
    driver.Frames(1);
    EXPECT_TRUE(driver.Visible(SeatPath(4, "Action/Icon_Fold")));
    EXPECT_TRUE(driver.Visible(SeatPath(5, "Hand1")));
    EXPECT_EQ(FramesToHeroTurn(), 6);  // five more folds, then one frame to the hero

    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    driver.Seconds(0.5);
    // The whole start of the next hand ran inside the after-verdict step.
    EXPECT_EQ(setting().buttonPosition, 2);
    EXPECT_TRUE(driver.Visible(SeatPath(1, "Hand2")));
    EXPECT_TRUE(driver.Visible(SeatPath(5, "Hand1")));
}

// The slower pace spends frames on the deal and on every fold. Nine seats with two cards are 18,
// and the first is checked separately.
TEST_F(GameTiming, NormalWaitsAfterTheBlindsAndPacesDealAndFolds) {
    Open("Normal");
    ExpectFirstCardAfterTheBlindsPause();
    // The other 17 cards a frame each, then six folds a frame and 0.06 s apart.
    int frames = FramesToHeroTurn();
    // The limits are 41 and 53 frames, which allows four to six frames for each fold. Folds
    // without their pause would need only 17 + 6 = 23, so the lower limit proves the pause is
    // there.
    EXPECT_GE(frames, 17 + 6 * 4);
    EXPECT_LE(frames, 17 + 6 * 6);
}

using GameSeats = GameScreenFixture;

TEST_F(GameSeats, FixedPositionUnderTheGunActsFirst) {
    setting().fixButtonPosition = 4;
    Open("Fast");
    EXPECT_EQ(setting().buttonPosition, 7);
    EXPECT_EQ(FramesToHeroTurn(), 1);
    EXPECT_EQ(Game().restPlayerCount, 8);
    for (int seat = 2; seat <= 9; ++seat) {
        EXPECT_FALSE(driver.Visible(SeatPath(seat, "Action/Icon_Fold"))) << seat;
    }
}

TEST_F(GameSeats, AFixedBigBlindIsNeverDealtTheSeatRotatesInstead) {
    setting().fixButtonPosition = 3;
    Open("Fast");
    std::vector<int> buttons;
    for (int hand = 0; hand < 8; ++hand) {
        FramesToHeroTurn();
        buttons.push_back(setting().buttonPosition);
        EXPECT_NE(Seat(1).positionNumber, 3);
        EXPECT_GT(Game().restPlayerCount, 0);
        PastTapGuard();
        driver.Tap(RightAnswerTarget());
        driver.Seconds(0.5);
    }
    EXPECT_EQ(buttons, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9}));
}

TEST_F(GameSeats, SmallBlindHeroPaysBeforeTheMPoint) {
    setting().fixButtonPosition = 2;
    Open("Fast");
    FramesToHeroTurn();
    EXPECT_EQ(setting().buttonPosition, 9);
    EXPECT_EQ(Seat(1).chipCount, 9500);
    EXPECT_FLOAT_EQ(Game().mPoint, 3.95f);  // 950000 / 2400 = 395
    EXPECT_EQ(Game().restPlayerCount, 1);
    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    EXPECT_EQ(training().resultList.result().front().stack, 9500);
}

TEST_F(GameSeats, ButtonRotationSkipsTheHerosBigBlind) {
    Open("Fast");
    std::vector<int> buttons;
    for (int hand = 0; hand < 9; ++hand) {
        buttons.push_back(setting().buttonPosition);
        FramesToHeroTurn();
        EXPECT_NE(Seat(1).positionNumber, 3);
        PastTapGuard();
        driver.Tap(RightAnswerTarget());
        driver.Seconds(0.5);
    }
    EXPECT_EQ(buttons, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9, 1}));
    EXPECT_EQ(training().resultList.result().size(), 9u);
    EXPECT_EQ(driver.Text("UI/Left/Trophy/Count"), "41");
}

TEST_F(GameSeats, AnySeatSwitchesTheWholeTableBetweenChipsAndBigBlinds) {
    Open("Fast");
    PastTapGuard();
    driver.Tap(SeatPath(5, "ChangeChipView"));
    EXPECT_FALSE(setting().chipViewBBMode);
    EXPECT_EQ(driver.Text(SeatPath(1, "Chip")), "10,000");
    EXPECT_EQ(driver.Text(SeatPath(3, "BetAmount/Text")), "1,000");
    EXPECT_EQ(driver.Text("Pot/TotalPot/TotalPotCount"), "2,400");
    EXPECT_EQ(driver.Text(SeatPath(5, "Chip")), "");
}

using GameScreen = GameScreenFixture;

TEST_F(GameScreen, EnglishTextsAreWrittenByTheScreen) {
    Open("Fast", "English");
    EXPECT_EQ(driver.Text("UI/Left/ButtonViewTable/Text"), "View chart");
    EXPECT_EQ(driver.Text("UI/Right/Bet/ButtonFold/Text"), "Fold");
    EXPECT_EQ(driver.Text("UI/Right/Bet/ButtonAllIn/Text"), "All In");
    EXPECT_EQ(driver.Text("Popup_TrophyHelp/Title"), "How to earn a trophy");
    FramesToHeroTurn();
    EXPECT_EQ(driver.Text("UI/BrindText"), TableTexts::BlindsLine(setting(), LanguageOf("English")));
    EXPECT_EQ(driver.Text("UI/Left/Data/Text"), "2 behind   M: 4.16   Effective M: 8.32");
    const std::string handName = Seat(1).GetHandName();
    PastTapGuard();
    driver.Tap("UI/Right/Bet/AllInClickTarget");
    driver.Seconds(0.5);
    EXPECT_EQ(driver.Text("UI/Left/History/Text"), "BTN 10BB " + handName + " All In");
}

TEST_F(GameScreen, JapaneseTextsAreTheTemplates) {
    Open("Fast", "Japanese");
    EXPECT_EQ(driver.Text("UI/Left/ButtonViewTable/Text"), "チャートを見る");
    EXPECT_EQ(driver.Text("UI/Right/Bet/ButtonFold/Text"), "フォールド");
    EXPECT_EQ(driver.Text("UI/Right/Bet/ButtonAllIn/Text"), "オールイン");
    FramesToHeroTurn();
    EXPECT_EQ(driver.Text("UI/BrindText"), TableTexts::BlindsLine(setting(), LanguageOf("Japanese")));
}

TEST_F(GameScreen, ChartPopupShowsTheCurrentHandThenThePreviousOne) {
    Open("Fast");
    driver.Tap("UI/Left/ButtonViewTable/ClickTarget");  // before the hero's turn: nothing bound
    EXPECT_FALSE(driver.Visible("Popup_Table"));
    FramesToHeroTurn();
    const std::string current = Seat(1).GetHandName();
    PastTapGuard();
    driver.Tap("UI/Left/ButtonViewTable/ClickTarget");
    ASSERT_TRUE(driver.Visible("Popup_Table"));
    EXPECT_TRUE(driver.Visible("Popup_Table/Table/Parent/" + current + "/Selected"));
    // The popup takes the taps meant for the answers beneath it, and closes.
    PastTapGuard();
    driver.Tap("UI/Right/Bet/AllInClickTarget");
    EXPECT_FALSE(driver.Visible("Popup_Table"));
    EXPECT_TRUE(training().resultList.result().empty());

    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    driver.Seconds(0.5);
    FramesToHeroTurn();
    PastTapGuard();
    driver.Tap("UI/Left/History/ClickTarget");
    ASSERT_TRUE(driver.Visible("Popup_Table"));
    EXPECT_TRUE(driver.Visible("Popup_Table/Table/Parent/" + current + "/Selected"));
    PastTapGuard();
    driver.Tap("Popup_Table/ClickTarget");
    EXPECT_FALSE(driver.Visible("Popup_Table"));
}

// The chart's switch: a face chosen stays for the next chart opened, and the
// Nash faces are drawn for the hero's seat, ante and stack.
TEST_F(GameScreen, TheChartSwitchKeepsItsFaceForTheRun) {
    Open("Fast", "English");
    FramesToHeroTurn();
    PastTapGuard();
    driver.Tap("UI/Left/ButtonViewTable/ClickTarget");
    ASSERT_TRUE(driver.Visible("Popup_Table"));
    EXPECT_EQ(training().chartFace, ChartFace::kPower);
    EXPECT_NE(driver.Text("Popup_Table/Switch/Caption").find("effective M"), std::string::npos);

    PastTapGuard();
    driver.Tap("Popup_Table/Switch/Push/ClickTarget");
    EXPECT_TRUE(driver.Visible("Popup_Table"));  // a switch does not close the chart
    EXPECT_EQ(training().chartFace, ChartFace::kNashPush);
    const HeroSpot& spot = Game().GetHeroSpot();
    const int seat = 9 - 1 - spot.restPlayerCount;
    const double ante = training().setting.GetAnte() / 1000.0;
    const std::string seatName(gametheory::SeatName(9, seat));
    EXPECT_NE(driver.Text("Popup_Table/Switch/Caption").find("pushed from " + seatName), std::string::npos)
        << driver.Text("Popup_Table/Switch/Caption");
    const double k9o =
        *gametheory::LargestStack(gametheory::ThresholdFace::kPush, seat, ante, gametheory::ParseClass("K9o"));
    EXPECT_NE(driver.Text("Popup_Table/Table/Parent/K9o/Number").find(ChartView::LargestStackText(k9o)),
              std::string::npos);

    PastTapGuard();
    driver.Tap("Popup_Table/ClickTarget");
    EXPECT_FALSE(driver.Visible("Popup_Table"));
    PastTapGuard();
    driver.Tap("UI/Left/ButtonViewTable/ClickTarget");
    EXPECT_NE(driver.Text("Popup_Table/Switch/Caption").find("pushed from " + seatName), std::string::npos);
    PastTapGuard();
    driver.Tap("Popup_Table/Switch/Call/ClickTarget");
    EXPECT_EQ(training().chartFace, ChartFace::kNashCall);
    EXPECT_NE(driver.Text("Popup_Table/Switch/Caption").find("big blind calls a push\nfrom " + seatName),
              std::string::npos);
}

// The answer that takes a run to a trophy announces it at the table: the
// mark and one line, for a few seconds or until tapped; later answers that
// earn nothing new show nothing.
TEST_F(GameScreen, ATrophyIsAnnouncedAtTheTableTheMomentItIsEarned) {
    Open("Fast", "English");
    Game().handCount = 49;
    Game().correctCount = 49;
    FramesToHeroTurn();
    EXPECT_FALSE(driver.Visible("Popup_TrophyEarned/Panel"));
    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    ASSERT_TRUE(driver.Visible("Popup_TrophyEarned/Panel"));
    EXPECT_EQ(driver.Text("Popup_TrophyEarned/Panel/Text"), "Platinum trophy: 50 of 50 right (100%)");
    EXPECT_TRUE(driver.Visible("Popup_TrophyEarned/Panel/Trophy_4"));
    EXPECT_FALSE(driver.Visible("Popup_TrophyEarned/Panel/Trophy_1"));
    driver.Seconds(2.9);
    EXPECT_TRUE(driver.Visible("Popup_TrophyEarned/Panel"));
    driver.Seconds(0.2);
    EXPECT_FALSE(driver.Visible("Popup_TrophyEarned/Panel"));

    FramesToHeroTurn();
    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    EXPECT_FALSE(driver.Visible("Popup_TrophyEarned/Panel")) << "level 4 is already stored";
}

TEST_F(GameScreen, ATapClosesTheTrophyNoticeAndTheAnswersStayInReach) {
    Open("Fast", "Japanese");
    Game().handCount = 49;
    Game().correctCount = 49;
    FramesToHeroTurn();
    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    ASSERT_TRUE(driver.Visible("Popup_TrophyEarned/Panel"));
    EXPECT_EQ(driver.Text("Popup_TrophyEarned/Panel/Text"), "プラチナトロフィー獲得！ 50ハンド中50ハンド正解（100%）");
    FramesToHeroTurn();
    ASSERT_TRUE(driver.Visible("Popup_TrophyEarned/Panel"));
    PastTapGuard();
    driver.Tap(WrongAnswerTarget());
    EXPECT_EQ(Game().handCount, 51) << "the notice does not cover the answers";
    driver.Tap("Popup_TrophyEarned/Panel/ClickTarget");
    EXPECT_FALSE(driver.Visible("Popup_TrophyEarned/Panel"));
}

// What the results button keeps: reopened, the screen carries on with the
// run's records, totals and countdown, and deals the unanswered hand again,
// cards, seat and stack alike, under the same history bar: leaving for the
// results cannot dodge a hand.
TEST_F(GameScreen, ARunKeptForTheResultsCarriesOnWhenTheScreenOpensAgain) {
    Open("Fast");
    for (int hand = 0; hand < 2; ++hand) {
        FramesToHeroTurn();
        PastTapGuard();
        driver.Tap(hand == 0 ? RightAnswerTarget() : WrongAnswerTarget());
        driver.Seconds(0.5);
    }
    FramesToHeroTurn();
    const int32_t unansweredButton = setting().buttonPosition;
    const std::vector<Card> unansweredHand = Seat(1).hand;
    const int32_t unansweredStack = Seat(1).chipCount;
    const std::string historyLine = driver.Text("UI/Left/History/Text");
    Game().KeepRun();
    const std::vector<std::string> asked = Game().alreadyHand;

    Open("Fast");
    EXPECT_EQ(Game().handCount, 2);
    EXPECT_EQ(Game().correctCount, 1);
    EXPECT_EQ(training().resultList.result().size(), 2u);
    EXPECT_EQ(driver.Text("UI/Left/Trophy/Count"), "48");
    EXPECT_TRUE(driver.Visible("UI/Left/History"));
    EXPECT_EQ(driver.Text("UI/Left/History/Text"), historyLine);
    FramesToHeroTurn();
    EXPECT_EQ(setting().buttonPosition, unansweredButton);
    EXPECT_EQ(Seat(1).hand, unansweredHand) << "the same cards, not a new hand";
    EXPECT_EQ(Seat(1).chipCount, unansweredStack);
    EXPECT_TRUE(Game().IsWaitingForAnswer());
    EXPECT_EQ(Game().alreadyHand, asked) << "nothing new was drawn";
    EXPECT_EQ(training().runKeeper.Kept(), nullptr);

    Open("Fast");
    EXPECT_EQ(Game().handCount, 0) << "without a kept run the screen starts a new one";
    EXPECT_TRUE(training().resultList.result().empty());
}

// Exit with hands played asks first, and Stay keeps the run as it was; with
// none played there is nothing to lose and no question.
TEST_F(GameScreen, LeavingARunWithHandsAsksFirst) {
    for (const char* language : {"English", "Japanese"}) {
        SCOPED_TRACE(language);
        Open("Fast", language);
        FramesToHeroTurn();
        PastTapGuard();
        driver.Tap("UI/Right/Button_Exit");
        EXPECT_FALSE(driver.Visible("Popup_LeaveRun")) << "no hand played yet";
    }
    Open("Fast", "English");
    FramesToHeroTurn();
    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    FramesToHeroTurn();
    PastTapGuard();
    driver.Tap("UI/Right/Button_Exit");
    ASSERT_TRUE(driver.Visible("Popup_LeaveRun"));
    EXPECT_EQ(driver.Text("Popup_LeaveRun/Text"),
              "Leave this run?\nIts hands are kept in your history; the trophy count starts again.");
    EXPECT_EQ(driver.Text("Popup_LeaveRun/ButtonLeave/Text"), "Leave");
    EXPECT_EQ(driver.Text("Popup_LeaveRun/ButtonStay/Text"), "Stay");
    // The question lies over the table: the answers are out of reach.
    driver.Tap(RightAnswerTarget());
    EXPECT_FALSE(driver.Visible("UI/Right/Bet/Judge"));
    driver.Seconds(test::kPastTapLock);
    driver.Tap("Popup_LeaveRun/ButtonStay/ClickTarget");
    EXPECT_FALSE(driver.Visible("Popup_LeaveRun"));
    EXPECT_EQ(Game().handCount, 1);
    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    EXPECT_EQ(Game().handCount, 2) << "the run goes on";
}

TEST_F(GameScreen, TrophyHelpOpensAndCloses) {
    Open("Fast");
    PastTapGuard();
    driver.Tap("UI/Left/Trophy/Hatena/ClickTarget");
    ASSERT_TRUE(driver.Visible("Popup_TrophyHelp"));
    PastTapGuard();
    driver.Tap("Popup_TrophyHelp/Result_ButtonBack/ClickTarget");
    EXPECT_FALSE(driver.Visible("Popup_TrophyHelp"));
}

// Scrolled to its end, the trophy help shows its last row whole and the
// frame's edge falls between two lines of the explanation, never through one.
TEST_F(GameScreen, TheTrophyHelpScrollsToALineBoundary) {
    for (const char* language : {"Japanese", "English"}) {
        SCOPED_TRACE(language);
        UserData::SetLocalizeSetting(language);
        Open("Fast");
        PastTapGuard();
        driver.Tap("UI/Left/Trophy/Hatena/ClickTarget");
        ASSERT_TRUE(driver.Visible("Popup_TrophyHelp"));
        Node& text = driver.Resolve("Popup_TrophyHelp/Text");
        const auto& scroll = *text.GetComponent<ScrollController>();
        const auto& label = *text.GetComponent<TextLabel>();
        const std::string words = label.GetText();
        const float lines = static_cast<float>(std::count(words.begin(), words.end(), '\n') + 1);
        const float pitch = label.BlockSize().y / lines;
        const float windowTop = 160;  // the top edge of "ListBack"
        const float hidden = (scroll.maxY - windowTop) / pitch;
        EXPECT_GT(scroll.maxY, scroll.minY) << "the list scrolls";
        EXPECT_NEAR(hidden, std::round(hidden), 0.01f) << scroll.maxY;
        const float levelsBottom = scroll.maxY + text.Find("Levels").GetLocalPosition().y - 220;
        EXPECT_GE(levelsBottom, -150.0f) << "the last row is inside the window";
    }
}

TEST_F(GameScreen, LeavingDuringTheVerdictEndsTheRunQuietly) {
    Open("Fast");
    FramesToHeroTurn();
    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    const GameMaster::ChartHighlighter highlight = Game().chartHighlighter;
    root->Destroy();
    driver.SetBase(nullptr);
    driver.Frames(60);
    setting().ChangeChipViewMode();  // the destroyed screen is not redrawn
    highlight("AA", 1.0f, NashChartSpot{});
    EXPECT_EQ(training().resultList.result().size(), 1u);
    for (const LogLine& line : Log::TakeCaptured()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

// Removes a node that the hero's turn has to write to. The hand must stop there and must not wait
// for an answer to a situation it could not show.
TEST_F(GameScreen, NodeMissingFromTheTemplateStopsTheHandWithOneError) {
    Open("Fast");
    root->Find("UI/Left/Data").Destroy();
    Log::ClearCaptured();
    // The fast mode reaches the hero's turn in about seven frames, so twenty also leave time for a
    // repeated error to show up.
    driver.Frames(20);
    EXPECT_FALSE(Game().IsWaitingForAnswer());
    int errors = 0;
    for (const LogLine& line : Log::TakeCaptured()) {
        if (line.level == LogLevel::Error) {
            ++errors;
            // The message has to name the full path of the missing text, so the broken template
            // entry can be found from the log.
            EXPECT_NE(line.text.find("UI/Left/Data/Text"), std::string::npos) << line.text;
        }
    }
    // Exactly one: an error repeated on each frame would flood the log.
    EXPECT_EQ(errors, 1);
    // The screen itself goes on: its buttons still answer.
    driver.Tap("UI/Left/Trophy/Hatena/ClickTarget");
    EXPECT_TRUE(driver.Visible("Popup_TrophyHelp"));
}

using GameTeaching = GameScreenFixture;

TEST_F(GameTeaching, EachAnswerIsExplainedAndRecordedWhenJudged) {
    Open("Normal", "English");
    FramesToHeroTurn();
    const std::string handName = Seat(1).GetHandName();
    EXPECT_EQ(driver.Text("UI/Left/Data/Verdict"), "");
    PastTapGuard();
    driver.Tap(WrongAnswerTarget());
    const std::string line =
        VerdictLine::ForLabel(VerdictLine::ForHand(handName, 4.16f, 2, false, Language::English));
    EXPECT_EQ(driver.Text("UI/Left/Data/Verdict"), line);
    ASSERT_EQ(History::Get().All().size(), 1u);
    const HistoryRow row = History::Get().All().front();
    EXPECT_EQ(row.drill, "single");
    EXPECT_EQ(row.position, "BTN");
    EXPECT_EQ(row.hand, handName);
    EXPECT_FALSE(row.correct);
    // It stays through the verdict; the next hand's deal takes it away, so it
    // never stands under another hand's numbers.
    driver.Seconds(0.4);
    EXPECT_EQ(driver.Text("UI/Left/Data/Verdict"), line);
    driver.Seconds(0.2);
    FramesToHeroTurn();
    EXPECT_EQ(driver.Text("UI/Left/Data/Verdict"), "");
    EXPECT_NE(driver.Text("UI/Left/Data/Text"), "");
}

// The chart before the answer teaches, but the hand becomes practice: shown
// and judged, kept in the history with the mark, out of the run's score and
// trophies. The first peek of a run says so on the button.
TEST_F(GameTeaching, AHandAnsweredAfterPeekingIsPractice) {
    Open("Fast", "English");
    FramesToHeroTurn();
    PastTapGuard();
    driver.Tap("UI/Left/ButtonViewTable/ClickTarget");
    ASSERT_TRUE(driver.Visible("Popup_Table"));
    EXPECT_EQ(driver.Text("UI/Left/ButtonViewTable/Text"), "Peeking makes\nthis hand practice");
    driver.Seconds(test::kPastTapLock);
    driver.Tap("Popup_Table/ClickTarget");
    ASSERT_FALSE(driver.Visible("Popup_Table"));
    driver.Tap(RightAnswerTarget());
    EXPECT_EQ(Game().handCount, 0);
    EXPECT_EQ(Game().correctCount, 0);
    EXPECT_TRUE(training().resultList.result().empty());
    EXPECT_NE(driver.Text("UI/Left/Data/Verdict").find("(practice: the chart was open)"), std::string::npos);
    EXPECT_EQ(driver.Text("UI/Left/ButtonViewTable/Text"), "View chart");
    ASSERT_EQ(History::Get().All().size(), 1u);
    EXPECT_TRUE(History::Get().All().back().sawChart);
    EXPECT_TRUE(History::Get().All().back().correct);

    // The next hand, answered without the chart, counts.
    driver.Seconds(0.6);
    FramesToHeroTurn();
    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    EXPECT_EQ(Game().handCount, 1);
    EXPECT_EQ(training().resultList.result().size(), 1u);
    EXPECT_FALSE(History::Get().All().back().sawChart);

    // A second peek is practice too, and the button says nothing again.
    driver.Seconds(0.6);
    FramesToHeroTurn();
    PastTapGuard();
    driver.Tap("UI/Left/ButtonViewTable/ClickTarget");
    EXPECT_EQ(driver.Text("UI/Left/ButtonViewTable/Text"), "View chart");
    driver.Seconds(test::kPastTapLock);
    driver.Tap("Popup_Table/ClickTarget");
    driver.Tap(WrongAnswerTarget());
    EXPECT_EQ(Game().handCount, 1);
    EXPECT_TRUE(History::Get().All().back().sawChart);
}

// The mistakes drill over a history with one missed spot: UTG, 9.9 BB after
// the ante, K9o, at a pot of 2.4 BB.
struct MistakesDrill : GameScreenFixture {
    void SetUp() override {
        GameScreenFixture::SetUp();
        setting().selectMode = Drill::Mistakes;
    }
    void Miss(const std::string& position, int32_t stackTenths, const std::string& hand) {
        History::Get().Append(
            {1798190444, "single", position, 8, stackTenths, 24, 412, 3296, hand, 12, "allin", false});
    }
    // Answers the hand on the table; waits for the next one unless the drill is done.
    void Answer(bool right, bool another = true) {
        PastTapGuard();
        driver.Tap(right ? RightAnswerTarget() : WrongAnswerTarget());
        driver.Seconds(0.5);
        if (another) {
            FramesToHeroTurn();
        }
    }
    std::string HeroPosition() { return TableTexts::PositionName(setting(), Seat(1).positionNumber); }
};

TEST_F(MistakesDrill, AsksTheMissedSpotAgainUntilItIsRightTwiceWithAnotherBetween) {
    Miss("UTG", 99, "K9o");
    Open();
    EXPECT_FALSE(driver.Visible("UI/Left/Trophy"));
    FramesToHeroTurn();
    EXPECT_EQ(Seat(1).GetHandName(), "K9o");
    EXPECT_EQ(HeroPosition(), "UTG");
    EXPECT_EQ(Game().GetHeroSpot().stack, 9900);
    EXPECT_EQ(Game().GetHeroSpot().pot, 2400);
    Answer(true);
    // Only the spot just answered right is left: a hand of the same seat and stack comes between.
    EXPECT_NE(Seat(1).GetHandName(), "K9o");
    EXPECT_EQ(HeroPosition(), "UTG");
    EXPECT_EQ(Game().GetHeroSpot().stack, 9900);
    Answer(true);
    EXPECT_EQ(Seat(1).GetHandName(), "K9o");
    Answer(true, false);
    EXPECT_TRUE(driver.Visible("Popup_NoMistakes"));
    EXPECT_EQ(driver.Text("Popup_NoMistakes/Text"), "復習するミスはもうありません。お見事！");
    const std::vector<HistoryRow> rows = History::Get().All();
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].drill, "mistakes");
    }
}

// A spot missed under Nash comes back judged by Nash, whatever judges the
// other drills now: the answer missed is the one to learn.
TEST_F(MistakesDrill, ASpotComesBackJudgedByTheReferenceThatJudgedTheMiss) {
    HistoryRow row{1798190444, "single", "UTG", 8, 99, 24, 412, 3296, "K9o", 12, "allin", false};
    row.reference = "chip";
    History::Get().Append(row);
    ASSERT_EQ(UserData::GetJudgeBySetting(), Reference::kPowerNumber);
    // UTG at 10 BB before posting, a tenth of a big blind's ante: K9o is pushed.
    gametheory::SolvedSpot solved;
    solved.spot = gametheory::PushFoldSpot{9, 0, 10, 0.1, gametheory::Payout::kChip};
    solved.push[static_cast<size_t>(gametheory::ParseClass("K9o"))] = 1;
    training().nash.Put(solved);
    Open();
    FramesToHeroTurn();
    EXPECT_EQ(Seat(1).GetHandName(), "K9o");
    EXPECT_EQ(Game().GetHeroSpot().reference, Reference::kNashChip);
    // The rule folds K9o here; Nash, which judges, pushes it.
    PastTapGuard();
    driver.Tap("UI/Right/Bet/AllInClickTarget");
    driver.Seconds(0.5);
    const HistoryRow answered = History::Get().All().back();
    EXPECT_EQ(answered.drill, "mistakes");
    EXPECT_EQ(answered.reference, "chip");
    EXPECT_TRUE(answered.correct);
}

TEST_F(MistakesDrill, AWrongAnswerKeepsTheSpotComingBack) {
    Miss("UTG", 99, "K9o");
    Miss("BTN", 49, "A5o");
    Open();
    FramesToHeroTurn();
    // The panel the trophy has elsewhere counts the open spots.
    EXPECT_FALSE(driver.Visible("UI/Left/Trophy"));
    EXPECT_TRUE(driver.Visible("UI/Left/DrillLeft"));
    EXPECT_EQ(driver.Text("UI/Left/DrillLeft/Text"), "残りのミス\n2");
    EXPECT_EQ(Seat(1).GetHandName(), "K9o");  // the oldest first
    Answer(false);
    EXPECT_EQ(Seat(1).GetHandName(), "A5o");
    EXPECT_EQ(HeroPosition(), "BTN");
    EXPECT_EQ(Game().GetHeroSpot().stack, 4900);
    Answer(true);
    EXPECT_EQ(Seat(1).GetHandName(), "K9o");
}

// Before any hand there is nothing to drill yet; with hands and none missed
// (or every miss fixed) there is nothing left.
TEST_F(MistakesDrill, WithNothingMissedSaysSoAndLeadsBack) {
    Open("Normal", "English");
    driver.Seconds(1);
    EXPECT_TRUE(driver.Visible("Popup_NoMistakes"));
    EXPECT_EQ(driver.Text("Popup_NoMistakes/Text"), "No mistakes to drill yet.\nPlay a few hands first.");

    History::Get().Append({1798190444, "single", "UTG", 8, 99, 24, 412, 3296, "K9o", 12, "fold", true});
    Open("Normal", "English");
    driver.Seconds(1);
    EXPECT_TRUE(driver.Visible("Popup_NoMistakes"));
    EXPECT_EQ(driver.Text("Popup_NoMistakes/Text"), "No mistakes left to drill. Well played!");
    EXPECT_EQ(driver.Text("Popup_NoMistakes/ButtonBack/Text"), "Back");
    EXPECT_FALSE(Game().IsWaitingForAnswer());
}

// The equilibrium of a spot where only `handName` is pushed.
gametheory::SolvedSpot PushingOnly(const gametheory::PushFoldSpot& spot, const std::string& handName) {
    gametheory::SolvedSpot solved;
    solved.spot = spot;
    solved.push[static_cast<size_t>(gametheory::ParseClass(handName))] = 1;
    return solved;
}

TEST_F(GameTeaching, TheEquilibriumsLineSaysSolvingUntilTheSpotIsSolved) {
    // Solved only when pumped, one step a frame, so the test decides when an answer is known.
    training().nash.SolveInSteps(1);
    Open("Normal", "English");
    FramesToHeroTurn();
    const std::string handName = Seat(1).GetHandName();
    EXPECT_EQ(driver.Text("UI/Left/Nash"), "");
    PastTapGuard();
    driver.Tap(WrongAnswerTarget());
    EXPECT_EQ(driver.Text("UI/Left/Nash"), "Nash: solving…");

    // The button's hero, 2 behind, 10 BB after a 0.1 BB ante.
    const gametheory::SolvedSpot solved =
        PushingOnly(NashSpotFor(9, 2, 10000, 1, 100, Reference::kNashChip), handName);
    training().nash.Put(solved);
    driver.Frames(1);
    const Verdict rule = PushFoldRule::GetVerdict(handName, 8.32f);
    EXPECT_EQ(driver.Text("UI/Left/Nash"),
              NashLine::ForLabel(NashLine::Text(handName, &solved, "BTN", 10000, rule, Language::English)));
    EXPECT_NE(driver.Text("UI/Left/Nash").find("Nash: All In — " + handName + " is pushed from BTN at 10 BB"),
              std::string::npos);

    // The line goes with its hand at the next deal; a spot already solved
    // shows its line in the frame of the answer.
    driver.Seconds(0.5);
    driver.Frames(1);
    EXPECT_EQ(driver.Text("UI/Left/Nash"), "");
    const gametheory::SolvedSpot next =
        PushingOnly(NashSpotFor(9, 3, 10000, 9, 100, Reference::kNashChip), "72o");
    training().nash.Put(next);
    FramesToHeroTurn();
    const std::string nextHand = Seat(1).GetHandName();
    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    EXPECT_EQ(driver.Text("UI/Left/Nash"),
              NashLine::ForLabel(NashLine::Text(nextHand, &next, "CO", 10000,
                                                PushFoldRule::GetVerdict(nextHand, 4.16f * 3), Language::English)));
}

// Rows no game wrote (an unknown position or hand, a negative stack) are
// skipped with a line each; the drill deals the spot that reads.
TEST_F(MistakesDrill, SkipsMissedRowsThatDoNotReadBack) {
    Miss("XYZ", 99, "K9o");
    Miss("UTG", 99, "K9x");
    Miss("UTG", -30, "K9o");
    Miss("BTN", 49, "A5o");
    Open("Normal", "English");
    FramesToHeroTurn();
    EXPECT_EQ(Seat(1).GetHandName(), "A5o");
    EXPECT_EQ(HeroPosition(), "BTN");
    int skipped = 0;
    for (const auto& line : Log::TakeCaptured()) {
        skipped += line.text.find("history: skipped hand") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(skipped, 3);
}

// A history whose missed spots cannot be read at all.
class UnreadableHistory : public MemoryHistory {
public:
    MistakeSpots Mistakes() const override { throw std::runtime_error("disk I/O error"); }
};

struct UnreadableDrill : ::testing::Test, test::ScreenApp {
    UnreadableDrill() : ScreenApp({"Layout_Title"}) {}
};

// The drill that cannot deal still opens with its way back, and says why in
// the chosen language.
TEST_F(UnreadableDrill, SaysWhyAndLeadsBackToTheTitle) {
    const struct {
        const char* language;
        const char* text;
    } cases[] = {
        {"English", "The mistakes drill cannot open:\nits saved hands do not read."},
        {"Japanese", "ミスの復習を開けません。\n保存されたハンドが読めません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        History::Install(std::make_unique<UnreadableHistory>());
        training().setting.selectMode = Drill::Mistakes;
        UserData::SetLocalizeSetting(c.language);
        Log::ClearCaptured();
        Open("Layout_Game");
        EXPECT_EQ(LayoutName(), "Layout_Game");
        EXPECT_TRUE(driver.Visible("Popup_NoMistakes"));
        EXPECT_EQ(driver.Text("Popup_NoMistakes/Text"), c.text);
        const auto lines = Log::TakeCaptured();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find("disk I/O error"), std::string::npos) << lines[0].text;
        driver.Seconds(test::kPastFirstTapWait);
        Tap("Popup_NoMistakes/ButtonBack/ClickTarget");
        Settle();
        EXPECT_EQ(LayoutName(), "Layout_Title");
    }
}

// The call drill with the big blind fixed, 10 BB after a 0.1 BB ante, and
// every spot a pusher could make solved by hand: the pusher shoves aces
// only, the big blind calls with aces only.
struct CallDrill : GameScreenFixture {
    void SetUp() override {
        GameScreenFixture::SetUp();
        setting().selectMode = Drill::Call;
        setting().fixButtonPosition = 3;
        setting().trophyName = "Call_3_Fix_10BB";
        for (const int32_t pusher : {4, 5, 6, 7, 8, 9, 1, 2}) {
            const CallSpot spot{9, pusher, 3, 10100, 100};
            gametheory::SolvedSpot solved;
            solved.spot = spot.SolverSpot(Reference::kNashChip);
            solved.push[static_cast<size_t>(gametheory::ParseClass("AA"))] = 1;
            gametheory::ClassFrequencies calls{};
            calls[static_cast<size_t>(gametheory::ParseClass("AA"))] = 1;
            solved.call.assign(static_cast<size_t>(solved.spot.Behind()), calls);
            training().nash.Put(solved);
        }
    }
};

TEST_F(CallDrill, ASeatBeforeTheHeroPushesAndTheHeroCallsOrFolds) {
    Open("Normal", "English");
    FramesToHeroTurn();
    const HeroSpot& spot = Game().GetHeroSpot();
    ASSERT_TRUE(spot.facing);
    EXPECT_EQ(Seat(1).positionNumber, 3);
    const std::string pusher = TableTexts::PositionName(setting(), spot.facing->pusherPositionNumber);
    int32_t pusherSeat = 0;
    for (int seat = 2; seat <= 9; ++seat) {
        if (Seat(seat).positionNumber == spot.facing->pusherPositionNumber) {
            pusherSeat = seat;
        }
    }
    ASSERT_NE(pusherSeat, 0);
    // The push is on the table: every chip of an equal stack, the cards kept, the rest folded.
    EXPECT_TRUE(driver.Visible(SeatPath(pusherSeat, "Action/Icon_AllIn")));
    EXPECT_TRUE(driver.Visible(SeatPath(pusherSeat, "Hand1")));
    EXPECT_EQ(driver.Text(SeatPath(pusherSeat, "BetAmount/Text")), "10BB");
    EXPECT_EQ(driver.Text("Pot/TotalPot/TotalPotCount"), "12.4BB");
    EXPECT_EQ(driver.Text("UI/Left/Data/Text"), pusher + " is all in for 10 BB");
    EXPECT_EQ(driver.Text("UI/Right/Bet/ButtonAllIn/Text"), "Call");
    EXPECT_EQ(spot.stack, 9000);
    EXPECT_EQ(spot.pot, 12400);

    // C calls, as the button does.
    const std::string handName = Seat(1).GetHandName();
    PastTapGuard();
    HeadlessBackend::Window(engine).Push(InputEvent::KeyDown("C"));
    driver.Frames(1);
    EXPECT_FALSE(Game().IsWaitingForAnswer());
    const bool right = handName == "AA";
    const std::string verdict = driver.Text("UI/Left/Data/Verdict");
    EXPECT_NE(verdict.find(handName + " has "), std::string::npos) << verdict;
    EXPECT_NE(verdict.find(" against " + pusher + "'s 0.5 % range → " + (right ? "Call" : "Fold")),
              std::string::npos)
        << verdict;
    EXPECT_NE(verdict.find("(to call 9 BB into 12.4 BB you need 42.1 %)"), std::string::npos) << verdict;
    const std::vector<HistoryRow> rows = History::Get().All();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].drill, "call");
    EXPECT_EQ(rows[0].position, "BB vs " + pusher);
    EXPECT_EQ(rows[0].answer, "call");
    EXPECT_EQ(rows[0].correct, right);
    EXPECT_EQ(rows[0].reference, "chip");
    EXPECT_EQ(training().resultList.result().front().answer, ActionType::Call);

    // The next hand faces a push again; the right answer counts.
    driver.Seconds(0.5);
    FramesToHeroTurn();
    ASSERT_TRUE(Game().GetHeroSpot().facing);
    PastTapGuard();
    driver.Tap(RightAnswerTarget());
    EXPECT_TRUE(History::Get().All().back().correct);
    EXPECT_EQ(Game().correctCount, right ? 2 : 1);
}

// A missed call spot comes back in the mistakes drill as the same push.
TEST_F(CallDrill, AMissedCallComesBackInTheMistakesDrill) {
    History::Get().Append({1798190444, "call", "BB vs CO", 0, 90, 124, 72, 0, "72o", 0, "call", false, false, "chip"});
    setting().selectMode = Drill::Mistakes;
    Open("Normal", "English");
    FramesToHeroTurn();
    const HeroSpot& spot = Game().GetHeroSpot();
    ASSERT_TRUE(spot.facing);
    EXPECT_EQ(Seat(1).GetHandName(), "72o");
    EXPECT_EQ(spot.facing->pusherPositionNumber, 9);
    EXPECT_EQ(spot.facing->heroPositionNumber, 3);
    EXPECT_EQ(driver.Text("UI/Left/Data/Text"), "CO is all in for 10 BB");
    PastTapGuard();
    driver.Tap("UI/Right/Bet/FoldClickTarget");
    EXPECT_EQ(History::Get().All().back().drill, "mistakes");
    EXPECT_EQ(History::Get().All().back().position, "BB vs CO");
    EXPECT_TRUE(History::Get().All().back().correct);
}

}  // namespace
}  // namespace pushfold
