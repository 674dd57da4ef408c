#include "screens/Layout_4Answer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "TableScreenFixture.h"
#include "engine/Node.h"
#include "engine/PointerInput.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "support/Waits.h"
#include "table/Master4Answer.h"
#include "table/PokerPlayer.h"
#include "tablerules/ResultList.h"
#include "tablerules/TableTexts.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

const Color kGrey{0.7f, 0.7f, 0.7f, 1};
const Color kNextGreyed{0.7f, 0.7f, 0.7f, 0.7f};

// The four-hand screen, seeded with 11.
struct FourHand : TableScreenFixture {
    FourHand() : TableScreenFixture(11) {}

    void SetUp() override {
        TableScreenFixture::SetUp();
        setting().selectMode = Drill::FourHands;
    }
    void Open(const std::string& speed = "Fast", const std::string& language = "Japanese") {
        OpenScreen<Layout_4Answer>("Layout/4Answer/Layout_4Answer", speed, language);
    }
    Master4Answer& Game() { return *root->GetComponent<Master4Answer>(); }
    static std::string Q(int question, const std::string& suffix) {
        return "Answers/" + std::to_string(question) + "/" + suffix;
    }
    std::string HandName(int question) {
        return Master4Answer::GetHandName(Game().heroHands[static_cast<size_t>(question - 1)]);
    }
    // Steps frames until the spot waits for answers, then past the 0.3 s the
    // answer buttons drop taps after they appear.
    int FramesToAnswers(int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            if (Game().GetPhase() == Master4Answer::Phase::Answering) {
                driver.Seconds(test::kPastFirstTapWait);
                return frame;
            }
            driver.Frames(1);
        }
        ADD_FAILURE() << "the hero's turn never came";
        return limit;
    }
    // A button takes no second tap in the three frames after one.
    void Tap(const std::string& path) {
        driver.Tap(path);
        driver.Frames(4);
    }
    bool AllInIsRight(int question) {
        return Game().GetHeroSpot().IsCorrect(ActionType::Bet, HandName(question));
    }
    std::string RightButton(int question) { return AllInIsRight(question) ? "ButtonAllIn" : "ButtonFold"; }
    std::string WrongButton(int question) { return AllInIsRight(question) ? "ButtonFold" : "ButtonAllIn"; }
    void AnswerAll(bool right) {
        for (int question = 1; question <= 4; ++question) {
            Tap(Q(question, (right ? RightButton(question) : WrongButton(question)) + "/ClickTarget"));
        }
    }
    // Past the first-tap wait of Next and the popup, which appear with the verdict.
    void TapNext() {
        driver.Seconds(test::kPastFirstTapWait);
        Tap("Answers/ButtonJudge/ClickTarget");
    }
};

TEST_F(FourHand, OpeningSetsTheTableWithTheHerosCardsOffIt) {
    Open();
    EXPECT_FLOAT_EQ(driver.LocalPosition(SeatPath(1, "")).y, -180);
    EXPECT_FLOAT_EQ(driver.LocalPosition(SeatPath(1, "Hand1")).y, 2000);
    EXPECT_FLOAT_EQ(driver.LocalPosition(SeatPath(1, "Hand2")).y, 2000);
    EXPECT_FLOAT_EQ(driver.LocalPosition(SeatPath(2, "")).y,
                    -180);  // the others stay where the table puts them
    EXPECT_EQ(setting().buttonPosition, 1);
    EXPECT_FALSE(driver.Visible("Answers"));
    EXPECT_FALSE(driver.Visible("Popup_AfterAnswer"));
    EXPECT_FALSE(driver.Visible("Popup_Table"));
    EXPECT_FALSE(driver.Visible("UI/Right/Bet"));
    EXPECT_EQ(driver.Text("UI/Left/Data/Text"), "");
    EXPECT_EQ(driver.Text("UI/Left/Trophy/Count"), "50");
    EXPECT_TRUE(driver.Visible("UI/Left/Trophy/Trophy_4"));
    EXPECT_EQ(driver.Text("Pot/TotalPot/TotalPotCount"), "2.4BB");
    EXPECT_EQ(root->Find("Popup_AfterAnswer/Table/Parent").GetChildCount(), 169u);
    EXPECT_FALSE(driver.Visible("Popup_AfterAnswer/Table/Parent/AA/Maru"));
    EXPECT_TRUE(training().resultList.result().empty());
}

TEST_F(FourHand, FromTheDealToTheAfterAnswerPopup) {
    Open();
    FramesToAnswers();
    // Every seat drew from one deck: nine different cards twice over; the hero's lie off the table.
    std::set<std::string> dealt;
    for (int seat = 1; seat <= 9; ++seat) {
        PokerPlayer& player = *root->Find(SeatPath(seat, "")).GetComponent<PokerPlayer>();
        ASSERT_EQ(player.hand.size(), 2u) << seat;
        dealt.insert(player.hand[0].name());
        dealt.insert(player.hand[1].name());
    }
    EXPECT_EQ(dealt.size(), 18u);
    EXPECT_EQ(driver.Sprite(SeatPath(2, "Hand1")), "CardImage/Ura");
    EXPECT_TRUE(driver.Visible(SeatPath(3, "Hand2")));
    for (int seat = 4; seat <= 9; ++seat) {
        EXPECT_TRUE(driver.Visible(SeatPath(seat, "Action/Icon_Fold"))) << seat;
    }
    EXPECT_TRUE(driver.Visible(SeatPath(1, "PlayerBaseLight")));
    EXPECT_EQ(Game().restPlayerCount, 2);
    EXPECT_FLOAT_EQ(Game().mPoint, 4.16f);
    EXPECT_EQ(driver.Text("UI/Left/Data/Text"), "後ろ：2人\nM値：4.16\n有効M値：8.32");

    // Four different hands, face up, marked on the chart.
    ASSERT_TRUE(driver.Visible("Answers"));
    std::set<std::string> names;
    for (int question = 1; question <= 4; ++question) {
        const std::vector<Card>& hand = Game().heroHands[static_cast<size_t>(question - 1)];
        EXPECT_EQ(driver.Sprite(Q(question, "Hand1")), "CardImage/" + hand[0].name());
        EXPECT_EQ(driver.Sprite(Q(question, "Hand2")), "CardImage/" + hand[1].name());
        EXPECT_EQ(driver.GetColor(Q(question, "ButtonAllIn/ButtonBase")), Color::White());
        EXPECT_FALSE(driver.Visible(Q(question, "ButtonAllIn/ButtonSelected")));
        names.insert(HandName(question));
    }
    EXPECT_EQ(names.size(), 4u);
    size_t selected = 0;
    for (const auto& cell : root->Find("Popup_AfterAnswer/Table/Parent").GetChildren()) {
        if (cell->Find("Selected").IsActiveSelf()) {  // the popup itself is hidden
            ++selected;
            EXPECT_TRUE(names.contains(cell->GetName())) << cell->GetName();
        }
    }
    EXPECT_EQ(selected, 4u);
    EXPECT_EQ(driver.GetColor("Answers/ButtonJudge/ButtonBase"), kNextGreyed);
    EXPECT_FALSE(driver.Visible("Answers/ButtonJudge/ClickTarget"));

    // Questions 1 and 2 right, 3 and 4 wrong.
    const bool allInRight[] = {AllInIsRight(1), AllInIsRight(2), AllInIsRight(3), AllInIsRight(4)};
    Tap(Q(1, RightButton(1) + "/ClickTarget"));
    Tap(Q(2, RightButton(2) + "/ClickTarget"));
    Tap(Q(3, WrongButton(3) + "/ClickTarget"));
    EXPECT_FALSE(driver.Visible("Popup_AfterAnswer"));
    EXPECT_TRUE(training().resultList.result().empty());
    Tap(Q(4, WrongButton(4) + "/ClickTarget"));

    ASSERT_EQ(Game().GetPhase(), Master4Answer::Phase::Judged);
    EXPECT_TRUE(driver.Visible("Popup_AfterAnswer"));
    EXPECT_EQ(driver.GetColor("Answers/ButtonJudge/ButtonBase"), Color::White());
    EXPECT_TRUE(driver.Visible("Answers/ButtonJudge/ClickTarget"));
    for (int question = 1; question <= 4; ++question) {
        const bool right = question <= 2;
        const bool allIn = allInRight[question - 1] == right;
        EXPECT_EQ(driver.Visible(Q(question, "MaruAllIn")), right && allIn) << question;
        EXPECT_EQ(driver.Visible(Q(question, "BatsuAllIn")), !right && allIn) << question;
        EXPECT_EQ(driver.Visible(Q(question, "MaruFold")), right && !allIn) << question;
        EXPECT_EQ(driver.Visible(Q(question, "BatsuFold")), !right && !allIn) << question;
        EXPECT_EQ(driver.GetColor(Q(question, "ButtonFold/ButtonBase")), kGrey) << question;
        const std::string cell = "Popup_AfterAnswer/Table/Parent/" + HandName(question);
        EXPECT_EQ(driver.Visible(cell + "/Maru"), right) << question;
        EXPECT_EQ(driver.Visible(cell + "/Batsu"), !right) << question;
    }
    // Newest first: question 4 heads the list.
    const auto& records = training().resultList.result();
    ASSERT_EQ(records.size(), 4u);
    for (int question = 1; question <= 4; ++question) {
        const ResultBase& record = records[static_cast<size_t>(4 - question)];
        EXPECT_EQ(record.handName, HandName(question));
        EXPECT_EQ(record.hand, Game().heroHands[static_cast<size_t>(question - 1)]);
        EXPECT_EQ(record.isCorrect, question <= 2);
        EXPECT_EQ(record.stack, 10000);
        EXPECT_EQ(record.pot, 2400);
        EXPECT_EQ(record.backCount, 2);
        EXPECT_EQ(record.heroPositionNumber, 1);
        EXPECT_FLOAT_EQ(record.activeMPoint, 8.32f);
    }
    EXPECT_EQ(Game().handCount, 4);
    EXPECT_EQ(Game().correctCount, 2);
    EXPECT_EQ(driver.Text("UI/Left/Trophy/Count"), "46");
    EXPECT_TRUE(driver.Visible("UI/Left/Trophy/Batsu"));  // half right: below every level
}

struct ToggleCase {
    const char* name;
    std::vector<std::string> taps;  // buttons of question 2, in order
    ActionType answer;
};

TEST_F(FourHand, AnswersChangeAndClear) {
    const ToggleCase cases[] = {
        {"all in", {"ButtonAllIn"}, ActionType::Bet},
        {"all in twice clears", {"ButtonAllIn", "ButtonAllIn"}, ActionType::Thinking},
        {"all in then fold", {"ButtonAllIn", "ButtonFold"}, ActionType::Fold},
        {"fold twice then all in", {"ButtonFold", "ButtonFold", "ButtonAllIn"}, ActionType::Bet},
    };
    Open();
    FramesToAnswers();
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& button : c.taps) {
            Tap(Q(2, button + "/ClickTarget"));
        }
        EXPECT_EQ(Game().answers.Answer(2), c.answer);
        EXPECT_EQ(driver.Visible(Q(2, "ButtonAllIn/ButtonSelected")), c.answer == ActionType::Bet);
        EXPECT_EQ(driver.Visible(Q(2, "ButtonFold/ButtonSelected")), c.answer == ActionType::Fold);
        EXPECT_EQ(Game().answers.Answer(1), ActionType::Thinking);
        // Back to no answer for the next case.
        if (c.answer != ActionType::Thinking) {
            Tap(Q(2,
                  std::string(c.answer == ActionType::Bet ? "ButtonAllIn" : "ButtonFold") + "/ClickTarget"));
        }
        ASSERT_EQ(Game().answers.Answer(2), ActionType::Thinking);
    }
    EXPECT_TRUE(training().resultList.result().empty());
}

TEST_F(FourHand, NextStaysGreyUntilTheFourthAnswerAndThenDealsTheNextSpot) {
    Open();
    FramesToAnswers();
    Tap(Q(1, "ButtonFold/ClickTarget"));
    Tap(Q(2, "ButtonFold/ClickTarget"));
    Tap(Q(3, "ButtonAllIn/ClickTarget"));
    EXPECT_EQ(driver.GetColor("Answers/ButtonJudge/ButtonBase"), kNextGreyed);
    EXPECT_FALSE(driver.Visible("Answers/ButtonJudge/ClickTarget"));
    driver.Seconds(test::kPastFirstTapWait);
    Tap("Answers/ButtonJudge/ClickTarget");  // not tappable yet
    EXPECT_EQ(Game().GetPhase(), Master4Answer::Phase::Answering);
    // Clearing an answer after three keeps Next grey; the fourth judges at once.
    Tap(Q(3, "ButtonAllIn/ClickTarget"));
    Tap(Q(3, "ButtonFold/ClickTarget"));
    EXPECT_EQ(driver.GetColor("Answers/ButtonJudge/ButtonBase"), kNextGreyed);
    Tap(Q(4, "ButtonAllIn/ClickTarget"));
    ASSERT_EQ(Game().GetPhase(), Master4Answer::Phase::Judged);
    const std::vector<std::string> firstSpot = {HandName(1), HandName(2), HandName(3), HandName(4)};

    // A spot is judged and recorded once, however the call comes.
    Game().Judge();
    EXPECT_EQ(training().resultList.result().size(), 4u);

    TapNext();
    EXPECT_FALSE(driver.Visible("Popup_AfterAnswer"));
    EXPECT_FALSE(driver.Visible("Answers"));
    EXPECT_EQ(setting().buttonPosition, 2);
    FramesToAnswers();
    EXPECT_EQ(driver.GetColor("Answers/ButtonJudge/ButtonBase"), kNextGreyed);
    for (int question = 1; question <= 4; ++question) {
        EXPECT_FALSE(driver.Visible(Q(question, "MaruFold")));
        EXPECT_FALSE(driver.Visible(Q(question, "BatsuFold")));
        EXPECT_FALSE(driver.Visible(Q(question, "ButtonFold/ButtonSelected")));
        EXPECT_EQ(driver.GetColor(Q(question, "ButtonFold/ButtonBase")), Color::White());
        // The hands asked in the last spot do not come back yet.
        EXPECT_EQ(std::find(firstSpot.begin(), firstSpot.end(), HandName(question)), firstSpot.end());
    }
    // The marks of the last spot are cleared on the hidden chart.
    Node& lastCell = root->Find("Popup_AfterAnswer/Table/Parent/" + firstSpot[0]);
    EXPECT_FALSE(lastCell.Find("Maru").IsActiveSelf() || lastCell.Find("Batsu").IsActiveSelf());
    EXPECT_EQ(training().resultList.result().size(), 4u);
}

TEST_F(FourHand, TheAfterAnswerPopupCoversTheAnswersAndDealsOnATap) {
    Open();
    FramesToAnswers();
    AnswerAll(true);
    ASSERT_TRUE(driver.Visible("Popup_AfterAnswer"));
    driver.Seconds(test::kPastFirstTapWait);
    // A tap where an answer button is lands on the popup: no new answer, the next spot.
    Tap(Q(1, WrongButton(1) + "/ClickTarget"));
    EXPECT_FALSE(driver.Visible("Popup_AfterAnswer"));
    EXPECT_EQ(Game().GetPhase(), Master4Answer::Phase::Dealing);
    ASSERT_EQ(training().resultList.result().size(), 4u);
    for (const ResultBase& record : training().resultList.result()) {
        EXPECT_TRUE(record.isCorrect);
    }
}

// Under the verdict's popup the Exit and Results buttons are dimmed: a tap on
// either does nothing, neither dealing the next spot nor leaving.
TEST_F(FourHand, ATapOnTheDimmedScreenButtonsDuringTheVerdictDoesNothing) {
    Open();
    FramesToAnswers();
    AnswerAll(true);
    ASSERT_TRUE(driver.Visible("Popup_AfterAnswer"));
    const std::string hand = HandName(1);
    driver.Seconds(test::kPastFirstTapWait);
    for (const char* button : {"UI/Right/Button_Result", "UI/Right/Button_Exit"}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(PointerInput::HitTest(engine.GetScene(), driver.ScreenCenter(button)),
                  &root->Find(std::string("Popup_AfterAnswer/DimmedButtons/") +
                              (std::string(button).ends_with("Exit") ? "Exit" : "Result")));
        Tap(button);
        EXPECT_TRUE(driver.Visible("Popup_AfterAnswer"));
        EXPECT_EQ(Game().GetPhase(), Master4Answer::Phase::Judged);
        EXPECT_EQ(HandName(1), hand);
    }
    // Anywhere else on the popup still deals the next spot.
    Tap("Popup_AfterAnswer/ClickTarget");
    EXPECT_EQ(Game().GetPhase(), Master4Answer::Phase::Dealing);
}

// Every node of the screen is world z 1 or more: the fade of a layout switch
// (the system layer at z 0) then covers all of it.
void ExpectBehindTheFade(const Node& node) {
    EXPECT_GE(node.GetWorldTransform().t.z, 1.0f) << node.GetName();
    for (const auto& child : node.GetChildren()) {
        ExpectBehindTheFade(*child);
    }
}

TEST_F(FourHand, NextIsInFrontOfTheAfterAnswerPopupAndAllOfItBehindTheFade) {
    Open();
    FramesToAnswers();
    AnswerAll(true);
    ASSERT_TRUE(driver.Visible("Popup_AfterAnswer"));
    const Scene& scene = engine.GetScene();
    EXPECT_EQ(PointerInput::HitTest(scene, driver.ScreenCenter("Answers/ButtonJudge/ClickTarget")),
              &root->Find("Answers/ButtonJudge/ClickTarget"));
    EXPECT_EQ(PointerInput::HitTest(scene, driver.ScreenCenter(Q(2, "ButtonFold/ClickTarget"))),
              &root->Find("Popup_AfterAnswer/ClickTarget"));
    for (const auto& child : root->GetChildren()) {
        const std::string& name = child->GetName();
        if (name != "Popup_Table" && name != "Popup_TrophyHelp" && name != "Popup_TrophyEarned" &&
            name != "Popup_LeaveRun") {
            ExpectBehindTheFade(*child);
        }
    }
}

TEST_F(FourHand, ATrophyIsAnnouncedAtTheTableTheMomentTheSpotEarnsIt) {
    Open("Fast", "English");
    Game().handCount = 48;
    Game().correctCount = 47;
    FramesToAnswers();
    AnswerAll(true);
    ASSERT_TRUE(driver.Visible("Popup_TrophyEarned/Panel"));  // 51 of 52: 98 %
    EXPECT_EQ(driver.Text("Popup_TrophyEarned/Panel/Text"), "Gold trophy: 51 of 52 right (98%)");
    EXPECT_TRUE(driver.Visible("Popup_TrophyEarned/Panel/Trophy_3"));
    driver.Seconds(3.1);
    EXPECT_FALSE(driver.Visible("Popup_TrophyEarned/Panel"));
}

TEST_F(FourHand, ARunKeptAfterTheVerdictCarriesOnWithTheNextSpot) {
    Open("Fast");
    FramesToAnswers();
    AnswerAll(true);
    ASSERT_EQ(Game().GetPhase(), Master4Answer::Phase::Judged);
    const int32_t judgedButton = setting().buttonPosition;
    Game().KeepRun();

    Open("Fast");
    EXPECT_EQ(Game().handCount, 4);
    EXPECT_EQ(Game().correctCount, 4);
    EXPECT_EQ(training().resultList.result().size(), 4u);
    EXPECT_EQ(driver.Text("UI/Left/Trophy/Count"), "46");
    FramesToAnswers();
    EXPECT_EQ(setting().buttonPosition, judgedButton + 1) << "the judged spot is not dealt again";
}

// A spot left for the results before it was judged comes back as it was:
// the same four hands and stack, every answer open again.
TEST_F(FourHand, ARunKeptWhileAnsweringDealsTheSameSpotAgain) {
    Open("Fast");
    FramesToAnswers();
    Tap(Q(1, "ButtonFold/ClickTarget"));
    const FourHands hands = Game().heroHands;
    const int32_t stack = Game().GetHeroSpot().stack;
    const int32_t button = setting().buttonPosition;
    Game().KeepRun();

    Open("Fast");
    FramesToAnswers();
    EXPECT_EQ(Game().heroHands, hands);
    EXPECT_EQ(Game().GetHeroSpot().stack, stack);
    EXPECT_EQ(setting().buttonPosition, button);
    EXPECT_FALSE(driver.Visible(Q(1, "ButtonFold/ButtonSelected"))) << "unanswered";
    EXPECT_EQ(Game().handCount, 0);
}

TEST_F(FourHand, FourSpotsGiveSixteenRecords) {
    Open();
    std::vector<int> buttons;
    for (int spot = 0; spot < 4; ++spot) {
        buttons.push_back(setting().buttonPosition);
        FramesToAnswers();
        AnswerAll(spot % 2 == 0);
        if (spot < 3) {
            TapNext();
        }
    }
    EXPECT_EQ(buttons, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(training().resultList.result().size(), 16u);
    EXPECT_EQ(Game().handCount, 16);
    EXPECT_EQ(Game().correctCount, 8);
    EXPECT_EQ(driver.Text("UI/Left/Trophy/Count"), "34");
    // The newest spot comes first, its question 4 at the head; the spot before sat elsewhere.
    EXPECT_EQ(training().resultList.result()[0].handName, HandName(4));
    EXPECT_EQ(training().resultList.result()[3].handName, HandName(1));
    EXPECT_NE(training().resultList.result()[3].heroPositionNumber,
              training().resultList.result()[4].heroPositionNumber);
}

TEST_F(FourHand, AFixedBigBlindIsNeverDealtTheSeatRotatesInstead) {
    setting().fixButtonPosition = 3;
    Open();
    for (int spot = 0; spot < 3; ++spot) {
        FramesToAnswers();
        EXPECT_EQ(setting().buttonPosition, spot + 1);
        EXPECT_GT(Game().restPlayerCount, 0);
        for (int question = 1; question <= 4; ++question) {
            Tap(Q(question, "ButtonAllIn/ClickTarget"));
        }
        TapNext();
    }
    for (const LogLine& line : Log::TakeCaptured()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

TEST_F(FourHand, NormalSpeedPacesTheDealAndTheFolds) {
    Open("Normal");
    ExpectFirstCardAfterTheBlindsPause();
    int frames = 0;
    while (Game().GetPhase() != Master4Answer::Phase::Answering && frames < 600) {
        driver.Frames(1);
        ++frames;
    }
    // The other 17 cards a frame each, then six folds a frame and 0.06 s apart.
    EXPECT_GE(frames, 17 + 6 * 4);
    EXPECT_LE(frames, 17 + 6 * 6);
}

TEST_F(FourHand, FastDealsInsideTheOpeningAndFoldsOneSeatAFrame) {
    Open("Fast");
    EXPECT_TRUE(driver.Visible(SeatPath(4, "Hand2")));
    EXPECT_EQ(Game().GetPhase(), Master4Answer::Phase::Dealing);
    driver.Frames(6);
    EXPECT_TRUE(driver.Visible(SeatPath(9, "Action/Icon_Fold")));
    EXPECT_EQ(Game().GetPhase(), Master4Answer::Phase::Dealing);
    driver.Frames(1);
    EXPECT_EQ(Game().GetPhase(), Master4Answer::Phase::Answering);
}

struct TextCase {
    const char* path;
    const char* english;
    const char* japanese;
};

const TextCase kTexts[] = {
    {"Answers/1/ButtonFold/Text", "Fold", "フォールド"},
    {"Answers/4/ButtonAllIn/Text", "All In", "オールイン"},
    {"Answers/ButtonJudge/Text", "Next", "次へ"},
    {"Popup_TrophyHelp/Title", "How to earn a trophy", "トロフィーの条件"},
    {"Popup_TrophyHelp/Result_ButtonBack/Text", "Back", "戻る"},
    {"UI/Right/Button_Exit/Text", "Exit", "終了"},
    {"Popup_Table/Title", "How answers are judged", "判定のしくみ"},
};

TEST_F(FourHand, EnglishTextsAndNumbersAreWritten) {
    Open("Fast", "English");
    for (const TextCase& c : kTexts) {
        EXPECT_EQ(driver.Text(c.path), c.english) << c.path;
    }
    FramesToAnswers();
    EXPECT_EQ(driver.Text("UI/Left/Data/Text"), "2 behind\nM: 4.16\nEffective M: 8.32");
    EXPECT_EQ(driver.Text("UI/BrindText"), TableTexts::BlindsLine(setting(), LanguageOf("English")));
}

TEST_F(FourHand, JapaneseTextsAreTheTemplates) {
    Open("Fast", "Japanese");
    for (const TextCase& c : kTexts) {
        EXPECT_EQ(driver.Text(c.path), c.japanese) << c.path;
    }
    FramesToAnswers();
    EXPECT_EQ(driver.Text("UI/Left/Data/Text"), "後ろ：2人\nM値：4.16\n有効M値：8.32");
    EXPECT_EQ(driver.Text("UI/BrindText"), TableTexts::BlindsLine(setting(), LanguageOf("Japanese")));
}

TEST_F(FourHand, RuleCardAndTrophyHelpOpenAndClose) {
    Open();
    FramesToAnswers();
    Tap("UI/Left/ButtonViewTable/ClickTarget");
    ASSERT_TRUE(driver.Visible("Popup_Table"));
    driver.Seconds(test::kPastFirstTapWait);
    // The card is in front of the answers: the tap closes it and answers nothing.
    Tap(Q(1, "ButtonFold/ClickTarget"));
    EXPECT_FALSE(driver.Visible("Popup_Table"));
    EXPECT_EQ(Game().answers.Answer(1), ActionType::Thinking);

    Tap("UI/Left/Trophy/Hatena/ClickTarget");
    ASSERT_TRUE(driver.Visible("Popup_TrophyHelp"));
    driver.Seconds(test::kPastFirstTapWait);
    Tap("Popup_TrophyHelp/Result_ButtonBack/ClickTarget");
    EXPECT_FALSE(driver.Visible("Popup_TrophyHelp"));
}

TEST_F(FourHand, AnySeatSwitchesTheTableBetweenChipsAndBigBlinds) {
    Open();
    driver.Seconds(test::kPastFirstTapWait);
    Tap(SeatPath(5, "ChangeChipView"));
    EXPECT_FALSE(setting().chipViewBBMode);
    EXPECT_EQ(driver.Text(SeatPath(1, "Chip")), "10,000");
    EXPECT_EQ(driver.Text("Pot/TotalPot/TotalPotCount"), "2,400");
}

TEST_F(FourHand, LeavingMidSpotEndsTheRunQuietly) {
    Open();
    FramesToAnswers();
    Tap(Q(1, "ButtonAllIn/ClickTarget"));
    const Master4Answer::ChartSelector select = Game().chartSelector;
    const Master4Answer::ChartJudgeMarker mark = Game().chartJudgeMarker;
    root->Destroy();
    driver.SetBase(nullptr);
    driver.Frames(60);
    setting().ChangeChipViewMode();  // the destroyed screen is not redrawn
    select({"AA"}, 1.0f, NashChartSpot{});
    mark({{"AA", true}});
    EXPECT_TRUE(training().resultList.result().empty());
    for (const LogLine& line : Log::TakeCaptured()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

}  // namespace
}  // namespace pushfold
