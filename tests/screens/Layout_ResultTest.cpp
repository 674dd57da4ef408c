/*
 * Checks the results screen, first through its static helpers for levels and stack texts, then by
 * opening the layout in a headless test app. A screen test usually puts its data into
 * app.training() (answered hands, a trophy flag or a kept run) and then calls Open, which stores
 * the language and loads the layout. From there it taps, presses keys or turns the wheel and reads
 * nodes back by their path in the layout. The training data outlives a single Open, so one test
 * can look at the same hands in both languages.
 */
#include "screens/Layout_Result.h"

#include <gtest/gtest.h>

#include <string>

#include "ScreenTestSupport.h"
#include "core/Card.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/InputEvent.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "screens/OrbitBannerController.h"
#include "tablerules/ResultList.h"
#include "training/PushFoldRule.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

using test::ScreenApp;

// Builds one answered hand without playing a game. The caller says whether it was right, and the
// rule's verdict for handName at activeMPoint decides which action that means. The M point follows
// from the stack and the fixed pot of 2400, but activeMPoint is passed on its own and does not
// change with the stack.
ResultBase Record(bool correct, const std::string& handName = "AKo", int32_t stack = 10000,
                  float activeMPoint = 4.16f) {
    ResultBase r;
    r.isCorrect = correct;
    r.handName = handName;
    r.hand = Card::HandNameToHand(handName);
    r.stack = stack;
    r.pot = 2400;
    r.mPoint = PushFoldRule::MPoint(stack, r.pot);
    r.backCount = 5;
    r.heroPositionNumber = 4;
    r.activeMPoint = activeMPoint;
    // The answer that makes it right or wrong, as the game records it.
    const bool allInRight = PushFoldRule::GetVerdict(handName, activeMPoint) == Verdict::AllIn;
    // Equal flags give Bet, unequal ones Fold. Where all in is right, a correct record bets and a
    // wrong one folds. Where folding is right, a correct record compares true with false and
    // folds, and a wrong one compares false with false and bets.
    r.answer = correct == allInRight ? ActionType::Bet : ActionType::Fold;
    return r;
}

struct ResultScreen : ::testing::Test {
    ScreenApp app;

    // The language is stored before the layout opens, so the screen is drawn in it from the start.
    // A failed ASSERT_EQ returns from Open alone; the calling test goes on.
    void Open(const std::string& language = "Japanese") {
        UserData::SetLocalizeSetting(language);
        app.Open("Layout_Result");
        ASSERT_EQ(app.LayoutName(), "Layout_Result");
    }
    Layout_Result& Screen() { return *app.Layout().GetComponent<Layout_Result>(); }
    // Counts the rows made for the current page. Right/List/Base lies outside Parent, so an empty
    // list gives 0.
    std::size_t Rows() { return app.Layout().Find("Right/List/Parent").GetChildCount(); }
    // Joins the numbers of all visible level nodes. One level reads "5" and none reads "", while
    // two shown together would read "56" and fail the comparison.
    std::string ShownLevels() {
        std::string shown;
        for (int i = 1; i <= 6; ++i) {
            if (app.driver.Visible("Left/Level/" + std::to_string(i))) {
                shown += std::to_string(i);
            }
        }
        return shown;
    }
    // Puts both buttons in one string, with "-" for a hidden one: "- Next" on the first of several
    // pages, "- -" when there is nothing to turn.
    std::string PagingButtons() {
        return std::string(app.driver.Visible("Paging/Befor") ? "Befor" : "-") + " " +
               (app.driver.Visible("Paging/Next") ? "Next" : "-");
    }
};

// Each threshold is tried from both sides: 95/94, 90/89, 85/84, 80/79 and 70/69, with 100 and 0 as
// the ends. The bands differ in width: level 5 spans five points, level 2 ten, and level 1 takes
// everything below 70.
TEST(ResultLevels, PercentagesMapToSixLevels) {
    struct Case {
        int percentage;
        int level;
    };
    for (const Case& c : {Case{100, 6}, Case{95, 6}, Case{94, 5}, Case{90, 5}, Case{89, 4}, Case{85, 4},
                          Case{84, 3}, Case{80, 3}, Case{79, 2}, Case{70, 2}, Case{69, 1}, Case{0, 1}}) {
        EXPECT_EQ(Layout_Result::Level(c.percentage), c.level) << c.percentage;
    }
    EXPECT_EQ(Layout_Result::LevelText(5, Language::English), "You are at Shark level.");
    EXPECT_EQ(Layout_Result::LevelText(6, Language::English), "You are at Predator level.");
    EXPECT_EQ(Layout_Result::LevelText(6, Language::Japanese), "あなたは　プレデター　レベル");
    EXPECT_EQ(Layout_Result::LevelText(1, LanguageOf("")), "あなたは　初級　レベル");
}

// A big blind is 1000 chips here. The tenth is cut, not rounded, so 9999 chips (9.999) read 9.9BB.
// A zero tenth goes together with its point: 10000 reads 10BB, and 99 chips (0.099) read 0BB.
TEST(ResultLevels, StacksAreCutToATenthOfABigBlind) {
    struct Case {
        int32_t chips;
        const char* text;
    };
    for (const Case& c : {Case{9999, "9.9BB"}, Case{10000, "10BB"}, Case{12300, "12.3BB"}, Case{0, "0BB"},
                          Case{99, "0BB"}, Case{1234567, "1234.5BB"}}) {
        EXPECT_EQ(Layout_Result::BigBlindText(c.chips), c.text) << c.chips;
    }
}

// Before any hand there is no share, no level and no page to speak of.
TEST_F(ResultScreen, NoAnsweredHandsSayNoHandsYet) {
    Open("Japanese");
    EXPECT_EQ(app.driver.Text("Left/Title"), "まだハンドがありません");
    Open("English");
    EXPECT_EQ(app.driver.Text("Left/Count"), "0");
    EXPECT_EQ(app.driver.Text("Left/Percentage"), "");
    EXPECT_EQ(app.driver.Text("Left/Title"), "No hands yet");
    EXPECT_EQ(ShownLevels(), "");
    EXPECT_EQ(Rows(), 0u);
    EXPECT_EQ(app.driver.Text("Paging/Text"), "");
    EXPECT_EQ(PagingButtons(), "- -");
    EXPECT_FALSE(app.driver.Visible("Right/List/Base"));
    EXPECT_FALSE(app.driver.Visible("Popup_Table"));
    EXPECT_FALSE(app.driver.Visible("Popup_TrophyGet"));
}

TEST_F(ResultScreen, ThePercentageIsTruncatedBeforeTheLevel) {
    // 949 right of 1000 is 94.9 percent. Cut to 94 it is level 5; rounded to 95 it would be level
    // 6, so rounding anywhere on the way would show.
    for (int i = 0; i < 1000; ++i) {
        app.training().resultList.InsertFront(Record(i < 949));
    }
    Open();
    EXPECT_EQ(app.driver.Text("Left/Count"), "1000");
    EXPECT_EQ(app.driver.Text("Left/Percentage"), "94%");
    EXPECT_EQ(ShownLevels(), "5");
    EXPECT_EQ(app.driver.Text("Left/Title"), "あなたは　シャーク　レベル");
}

// English players read ✓ and ✗ on the tabs; the Japanese keep ○ and ×.
TEST_F(ResultScreen, TheTabsMarksFollowTheLanguage) {
    for (const char* language : {"English", "Japanese"}) {
        SCOPED_TRACE(language);
        Open(language);
        const bool english = std::string(language) == "English";
        for (const char* tab : {"Maru", "Batsu"}) {
            EXPECT_EQ(app.driver.Visible(std::string("Right/Tab/") + tab + "/MarkText"), english) << tab;
            EXPECT_EQ(app.driver.Visible(std::string("Right/Tab/") + tab + "/Mark"), !english) << tab;
        }
    }
    EXPECT_EQ(app.driver.Text("Right/Tab/Maru/MarkText"), "✓");
}

// PageDown and Space turn a page on, PageUp back; the wheel over the list
// turns them too (away from the user is back); neither goes past an end.
TEST_F(ResultScreen, KeysAndTheWheelTurnThePages) {
    // Nine wrong answers at four rows a page make three pages. The screen opens on the wrong
    // answers, so no tab has to be tapped first.
    for (int i = 0; i < 9; ++i) {
        app.training().resultList.InsertFront(Record(false, "72o", 1000 * (i + 1)));
    }
    Open("English");
    auto& window = HeadlessBackend::Window(app.engine);
    const auto key = [&](const char* name) {
        window.Push(InputEvent::KeyDown(name));
        app.driver.Seconds(test::kPastFirstTapWait);  // a page button just shown drops taps a moment
        return app.driver.Text("Paging/Text");
    };
    // The wheel event carries only its notches, so the pointer is first moved over the node that
    // should receive it. The frames then let both events be handled before the page text is read.
    const auto wheel = [&](const std::string& over, float notches) {
        window.Push({InputEventType::PointerMove, app.driver.ScreenCenter(over), 0, 0});
        window.Push(InputEvent::Wheel(notches));
        app.driver.Frames(4);
        return app.driver.Text("Paging/Text");
    };
    EXPECT_EQ(app.driver.Text("Paging/Text"), "1/3");
    EXPECT_EQ(key("PageDown"), "2/3");
    EXPECT_EQ(key("Space"), "3/3");
    // Already on the last page, so both keys leave it at 3/3 instead of wrapping round to 1/3.
    EXPECT_EQ(key("Space"), "3/3");
    EXPECT_EQ(key("PageDown"), "3/3");
    EXPECT_EQ(key("PageUp"), "2/3");
    // The row's name is read from the tree instead of being assumed. Wheeling over a row must turn
    // pages just as it does over the bare WheelArea.
    const std::string firstRow = "Right/List/Parent/" + app.Layout().Find("Right/List/Parent").GetChild(0)->GetName();
    EXPECT_EQ(wheel(firstRow, 1), "1/3");
    // The wheel over the row has already gone back to page 1, so another notch back changes
    // nothing; the notch the other way then gives 2/3.
    EXPECT_EQ(wheel("Right/List/WheelArea", 1), "1/3");
    EXPECT_EQ(wheel("Right/List/WheelArea", -1), "2/3");
}

TEST_F(ResultScreen, TabsFilterAndPagesStepFourRowsAtATime) {
    for (int i = 0; i < 9; ++i) {
        app.training().resultList.InsertFront(Record(false, "72o", 1000 * (i + 1)));
    }
    // These two are inserted last and so are the newest hands. They count towards the percentage
    // but must not take a place among the incorrect rows.
    app.training().resultList.InsertFront(Record(true, "AA"));
    app.training().resultList.InsertFront(Record(true, "KK"));
    Open();
    // A new screen opens on the incorrect answers, page 1.
    EXPECT_FALSE(Screen().viewTargetCorrect);
    EXPECT_TRUE(app.driver.Visible("Right/Tab/Batsu/Result_TabOn"));
    EXPECT_FALSE(app.driver.Visible("Right/Tab/Batsu/Result_TabOff"));
    EXPECT_TRUE(app.driver.Visible("Right/Tab/Maru/Result_TabOff"));
    EXPECT_FALSE(app.driver.Visible("Right/Tab/Maru/Result_TabOn"));
    // 2 right of 11 is 18.18 percent, cut to 18. The share covers both tabs, not just the one on
    // show.
    EXPECT_EQ(app.driver.Text("Left/Percentage"), "18%");

    struct Step {
        const char* tap;  // null: as opened
        const char* page;
        std::size_t rows;
        const char* buttons;
    };
    // The steps build on each other, so their order matters. Nine wrong answers fill pages of 4, 4
    // and 1, and the two right ones fit on a single page without buttons. Leaving page 2 for the
    // other tab and coming back lands on page 1, not on page 2.
    for (const Step& s :
         {Step{nullptr, "1/3", 4, "- Next"}, Step{"Paging/Next/ClickTarget", "2/3", 4, "Befor Next"},
          Step{"Paging/Next/ClickTarget", "3/3", 1, "Befor -"},
          Step{"Paging/Befor/ClickTarget", "2/3", 4, "Befor Next"},
          Step{"Right/Tab/Maru/ClickTarget", "1/1", 2, "- -"},
          Step{"Right/Tab/Batsu/ClickTarget", "1/3", 4, "- Next"}}) {
        if (s.tap) {
            app.Tap(s.tap);
        }
        EXPECT_EQ(app.driver.Text("Paging/Text"), s.page) << (s.tap ? s.tap : "opened");
        EXPECT_EQ(Rows(), s.rows) << s.page;
        EXPECT_EQ(PagingButtons(), s.buttons) << s.page;
    }
    // Page 2 of the incorrect list: the fifth to the eighth newest, 76 apart.
    app.Tap("Paging/Next/ClickTarget");
    Node& parent = app.Layout().Find("Right/List/Parent");
    for (std::size_t i = 0; i < parent.GetChildCount(); ++i) {
        Node& row = *parent.GetChild(i);
        EXPECT_TRUE(row.IsActiveInHierarchy());
        EXPECT_EQ(row.GetLocalPosition().y, -76.0f * static_cast<float>(i));
        // Stacks went in from 1000 to 9000, each at the front, so page 1 holds 9, 8, 7 and 6BB and
        // page 2 holds 5, 4, 3 and 2BB. With four rows i stops at 3, which keeps the unsigned 5 -
        // i above zero.
        EXPECT_EQ(row.Find("Stack").GetComponent<TextLabel>()->GetText(), std::to_string(5 - i) + "BB");
    }
}

TEST_F(ResultScreen, ARowShowsItsHandAndOpensTheChartAtItsMPoint) {
    ResultBase r = Record(false, "AKo", 9999, 12.5f);
    // Sets the suits outright, so that the two card sprites can be checked by name.
    r.hand = {Card::Parse("As"), Card::Parse("Kd")};
    app.training().resultList.InsertFront(r);
    for (const char* language : {"Japanese", "English"}) {
        Open(language);
        const std::string row =
            "Right/List/Parent/" + app.Layout().Find("Right/List/Parent").GetChild(0)->GetName();
        EXPECT_EQ(app.driver.Sprite(row + "/Card1"), "CardImage/As");
        EXPECT_EQ(app.driver.Sprite(row + "/Card2"), "CardImage/Kd");
        EXPECT_EQ(app.driver.Text(row + "/Position"), "UTG");
        const bool english = std::string(language) == "English";
        EXPECT_EQ(app.driver.Text(row + "/Stack"), "9.9BB");
        EXPECT_EQ(app.driver.Text(row + "/EffectiveM"), "12.5");
        // AKo is all in at 12.5 (power 19); answered wrong, so the answer was Fold.
        EXPECT_EQ(app.driver.Text(row + "/Answer"),
                  english ? "<color=#ff6b6b>Fold</color>" : "<color=#ff6b6b>フォールド</color>");
        // Only the given answer carries a colour tag; the right action is plain text.
        EXPECT_EQ(app.driver.Text(row + "/Right"), english ? "All In" : "オールイン");

        app.Tap(row + "/Result_Table/ClickTarget");
        ASSERT_TRUE(app.driver.Visible("Popup_Table"));
        const std::string cells = "Popup_Table/Table/Parent/";
        // The chart marks the exact hand name: the offsuit cell is selected, its suited neighbour
        // is not.
        EXPECT_TRUE(app.driver.Visible(cells + "AKo/Selected"));
        EXPECT_FALSE(app.driver.Visible(cells + "AKs/Selected"));
        // 12.5 against each cell's power number: in the range only from 12.5 up.
        const Color red{0.91f, 0.72f, 0.73f, 1};
        EXPECT_EQ(app.driver.GetColor(cells + "AA/Masu"), red);
        EXPECT_EQ(app.driver.GetColor(cells + "72o/Masu"), (Color{1, 1, 1, 1}));
        app.Tap("Popup_Table/ClickTarget");
        EXPECT_FALSE(app.driver.Visible("Popup_Table"));
    }
}

TEST_F(ResultScreen, ATrophyWonInTheRunIsAnnouncedOnce) {
    app.training().trophyFlag.getTrophy = 3;
    Open();
    ASSERT_TRUE(app.driver.Visible("Popup_TrophyGet"));
    EXPECT_EQ(app.driver.Text("Popup_TrophyGet/Text"),
              "すばらしい成績をおさめたあなたに\nトロフィーを贈ります。");
    // The flag's value picks the picture: 3 shows Trophy_3 and hides the other three.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(app.driver.Visible("Popup_TrophyGet/Trophy_" + std::to_string(i)), i == 3) << i;
    }
    // The trophy is used up as soon as it is announced, while the popup is still open. That is why
    // opening the screen again below shows no popup.
    EXPECT_EQ(Screen().getTrophy(), 0);
    // The popup is in front: a tab behind it is not reached.
    app.Tap("Right/Tab/Maru/ClickTarget");
    EXPECT_FALSE(Screen().viewTargetCorrect);
    app.Tap("Popup_TrophyGet/ButtonOK/ClickTarget");
    EXPECT_FALSE(app.driver.Visible("Popup_TrophyGet"));

    app.Open("Layout_Result");
    EXPECT_FALSE(app.driver.Visible("Popup_TrophyGet"));
}

TEST_F(ResultScreen, InEnglishTheTrophyPopupSaysWhatEarnedIt) {
    app.training().trophyFlag.getTrophy = 2;
    for (int i = 0; i < 50; ++i) {
        // The first four records are wrong and the other 46 right, which gives the 46 of 50 and 92
        // percent in the text.
        app.training().resultList.InsertFront(Record(i >= 4));
    }
    Open("English");
    ASSERT_TRUE(app.driver.Visible("Popup_TrophyGet"));
    EXPECT_EQ(app.driver.Text("Popup_TrophyGet/Text"), "Silver trophy: 46 of 50 right (92%)");
}

TEST_F(ResultScreen, EnglishIsWrittenByCodeAndJapaneseComesFromTheTemplate) {
    struct Case {
        const char* language;
        const char* title;
        const char* befor;
        const char* trophyTitle;
        bool japaneseBanner;
    };
    for (const Case& c : {Case{"English", "Results", "Previous", "Congratulations!", false},
                          Case{"Japanese", "結果", "前へ", "おめでとうございます！", true}}) {
        // The banner needs a page to open, so the address is set before the screen is.
        OrbitBannerController::storeUrl = "https://pushfold.example/";
        Open(c.language);
        EXPECT_EQ(app.driver.Text("Title"), c.title) << c.language;
        EXPECT_EQ(app.driver.Text("Paging/Befor/Text"), c.befor) << c.language;
        // No trophy was won, so the popup stays closed here; its title can be read all the same.
        EXPECT_EQ(app.driver.Text("Popup_TrophyGet/Title"), c.trophyTitle) << c.language;
        EXPECT_EQ(app.driver.Visible("OrbitBanner/OrbitBanner"), c.japaneseBanner) << c.language;
        EXPECT_EQ(app.driver.Visible("OrbitBanner/OrbitBanner_en"), !c.japaneseBanner) << c.language;
    }
}

TEST_F(ResultScreen, TheTitleButtonEndsAKeptRun) {
    app.training().runKeeper.Keep({"Layout_Game", RunTally{3, 2}, {}, 1});
    Open();
    app.Tap("BackButton/ClickTarget");
    // The tap only starts the change of layout; Settle lets it finish before the name is read.
    app.Settle();
    EXPECT_EQ(app.LayoutName(), "Layout_Title");
    EXPECT_EQ(app.training().runKeeper.Kept(), nullptr);
}

TEST_F(ResultScreen, AKeptRunLeadsBackToItsGame) {
    // The button must follow the layout name stored with the run, so two different games are
    // tried.
    for (const char* layout : {"Layout_Game", "Layout_4Answer"}) {
        app.training().runKeeper.Keep({layout, RunTally{3, 2}, {}, 1});
        Open("English");
        ASSERT_TRUE(app.driver.Visible("BackToTable")) << layout;
        EXPECT_EQ(app.driver.Text("BackToTable/Title"), "Back to table");
        EXPECT_EQ(app.driver.Text("BackButton/Title"), "Main menu");
        app.Tap("BackToTable/ClickTarget");
        app.Settle();
        EXPECT_EQ(app.LayoutName(), layout);
        ASSERT_NE(app.training().runKeeper.Kept(), nullptr) << "the game takes it back when it opens";
        // Going back leaves the run in place, so it is cleared by hand before the next round keeps
        // its own.
        app.training().runKeeper.Clear();
    }
}

TEST_F(ResultScreen, WithoutAKeptRunThereIsNoTableToGoBackTo) {
    Open();
    EXPECT_FALSE(app.driver.Visible("BackToTable"));
    EXPECT_TRUE(app.driver.Visible("BackButton"));
    EXPECT_EQ(app.driver.Text("BackToTable/Title"), "テーブルに戻る");
    EXPECT_EQ(app.driver.Text("BackButton/Title"), "タイトルへ");
}

}  // namespace
}  // namespace pushfold
