#include "screens/Layout_Statistics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

#include "ScreenTestSupport.h"
#include "engine/InputEvent.h"
#include "framework/Vek_LayoutController.h"
#include "platform/HistoryStore.h"
#include "support/Waits.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

HistoryRow Row(const std::string& hand, bool correct, int64_t age = 60, const std::string& position = "UTG") {
    return {Now() - age, "single", position, 8, 99, 24, 416, 3328, hand, 12, "fold", correct};
}

// The real statistics template over a history of a few hands, with the title stubbed.
struct StatisticsScreen : ::testing::Test, test::ScreenApp {
    explicit StatisticsScreen(const test::HeadlessSetup& setup = {}) : ScreenApp({"Layout_Title"}, setup) {}

    void Open(const std::string& language = "English") {
        UserData::SetLocalizeSetting(language);
        ScreenApp::Open("Layout_Statistics");
    }
    void Tap(const std::string& path) {
        driver.Tap(path);
        driver.Seconds(test::kPastTapLock);
    }
    void Seed() {
        History::Get().Append(Row("K9o", false, 8 * 24 * 3600));  // older than a week
        History::Get().Append(Row("K9o", true));
        History::Get().Append(Row("K9o", false));
        History::Get().Append(Row("AA", true, 60, "BTN"));
    }
};

TEST_F(StatisticsScreen, CountsTheHistoryIntoItsRowsPlotAndHeatMap) {
    Seed();
    Open();
    EXPECT_EQ(driver.Text("Summary/All"), "All: 4 hands, 50% right");
    EXPECT_EQ(driver.Text("Summary/Week"), "Last 7 days: 3 hands, 66% right");
    EXPECT_EQ(driver.Text("Positions/1"), "UTG  33% (3)");
    EXPECT_EQ(driver.Text("Positions/7"), "BTN  100% (1)");
    EXPECT_EQ(driver.Text("Positions/2"), "UTG+1  –");
    EXPECT_EQ(driver.Text("Stacks/1"), "≤5BB  –");  // custom stacks under 5 BB count here too
    EXPECT_EQ(driver.Text("Stacks/2"), "5.1–10BB  50% (4)");
    EXPECT_EQ(driver.Text("Bands/4"), "20–40  50% (4)");
    EXPECT_TRUE(driver.Visible("Plot/Bars/1"));
    EXPECT_FALSE(driver.Visible("Plot/Bars/2"));
    EXPECT_TRUE(driver.Visible("Plot/Half"));
    EXPECT_EQ(driver.GetColor("Chart/Parent/K9o/Masu"), Layout_Statistics::HeatColor({3, 1}));
    EXPECT_EQ(driver.GetColor("Chart/Parent/AA/Masu"), Layout_Statistics::HeatColor({1, 1}));
    EXPECT_EQ(driver.GetColor("Chart/Parent/72o/Masu"), Layout_Statistics::HeatColor({}));
    EXPECT_NE(Layout_Statistics::HeatColor({1, 0}), Layout_Statistics::HeatColor({1, 1}));

    Tap("Chart/Parent/K9o/ClickTarget");
    EXPECT_EQ(driver.Text("Info"), "K9o: asked 3, mistakes 2, power 12");
    EXPECT_TRUE(driver.Visible("Chart/Parent/K9o/Selected"));
    Tap("Chart/Parent/AA/ClickTarget");
    EXPECT_EQ(driver.Text("Info"), "AA: asked 1, mistakes 0, power ∞");
    EXPECT_FALSE(driver.Visible("Chart/Parent/K9o/Selected"));
}

// The plot has its axis and says what its line is; the newest block, not yet
// 50 hands, is drawn faint with its count.
TEST_F(StatisticsScreen, ThePlotLabelsItsAxisLineAndPartialBlock) {
    for (int i = 0; i < 73; ++i) {
        History::Get().Append(Row("K9o", i % 2 == 0));
    }
    Open();
    EXPECT_EQ(driver.Text("Plot/Axis/0"), "0%");
    EXPECT_EQ(driver.Text("Plot/Axis/50"), "50%");
    EXPECT_EQ(driver.Text("Plot/Axis/100"), "100%");
    EXPECT_EQ(driver.Text("Plot/Half/Text"), "half right");
    EXPECT_TRUE(driver.Visible("Plot/Bars/2"));
    EXPECT_EQ(driver.GetColor("Plot/Bars/1").a, 1.0f);
    EXPECT_LT(driver.GetColor("Plot/Bars/2").a, 1.0f);
    ASSERT_TRUE(driver.Visible("Plot/Partial"));
    EXPECT_EQ(driver.Text("Plot/Partial"), "23 hands");
    EXPECT_EQ(driver.LocalPosition("Plot/Partial").x, driver.LocalPosition("Plot/Bars/2").x);

    for (int i = 0; i < 27; ++i) {
        History::Get().Append(Row("K9o", true));
    }
    Open("Japanese");
    EXPECT_EQ(driver.Text("Plot/Half/Text"), "半分正解");
    EXPECT_EQ(driver.GetColor("Plot/Bars/2").a, 1.0f) << "a full block";
    EXPECT_FALSE(driver.Visible("Plot/Partial"));
}

TEST_F(StatisticsScreen, TheFilterCountsOneReferencesHandsAtATime) {
    Seed();  // four hands judged by the power number
    HistoryRow nash = Row("A5o", true, 60, "CO");
    nash.reference = "chip";
    History::Get().Append(nash);
    nash.reference = "bubble";
    nash.correct = false;
    History::Get().Append(nash);
    Open();
    struct Step {
        const char* button;
        const char* all;
    };
    const Step steps[] = {
        {"Judged by: Power number", "All: 4 hands, 50% right"},
        {"Judged by: Nash, chip EV", "All: 1 hand, 100% right"},
        {"Judged by: Nash, ICM final table", "All: 0 hands, –"},
        {"Judged by: Nash, ICM bubble", "All: 1 hand, 0% right"},
        {"Judged by: Nash, ICM satellite", "All: 0 hands, –"},
        {"Judged by: all", "All: 6 hands, 50% right"},
    };
    EXPECT_EQ(driver.Text("Summary/Filter/Title"), "Judged by: all");
    EXPECT_EQ(driver.Text("Summary/All"), "All: 6 hands, 50% right");
    for (const Step& step : steps) {
        Tap("Summary/Filter/ClickTarget");
        EXPECT_EQ(driver.Text("Summary/Filter/Title"), step.button);
        EXPECT_EQ(driver.Text("Summary/All"), step.all);
    }
    Tap("Summary/Filter/ClickTarget");
    Tap("Summary/Filter/ClickTarget");
    EXPECT_EQ(driver.Text("Positions/6"), "CO  100% (1)");
    EXPECT_EQ(driver.GetColor("Chart/Parent/K9o/Masu"), Layout_Statistics::HeatColor({}));
}

// The drill filter counts one drill's hands; a call spot counts for the
// hero's seat, and the big blind takes the row of a seat never asked.
TEST_F(StatisticsScreen, TheDrillFilterCountsOneDrillsHandsAtATime) {
    Seed();  // four single-hand spots
    for (const char* pusher : {"UTG", "CO"}) {
        HistoryRow call = Row("KJo", true, 60, std::string("BB vs ") + pusher);
        call.drill = "call";
        call.answer = "call";
        call.behind = 0;
        History::Get().Append(call);
    }
    Open();
    EXPECT_EQ(driver.Text("Summary/DrillFilter/Title"), "Drill: all");
    const struct {
        const char* button;
        const char* all;
    } steps[] = {
        {"Drill: Single hand", "All: 4 hands, 50% right"},
        {"Drill: Four hands", "All: 0 hands, –"},
        {"Drill: Mistakes", "All: 0 hands, –"},
        {"Drill: Call or fold", "All: 2 hands, 100% right"},
    };
    for (const auto& step : steps) {
        Tap("Summary/DrillFilter/ClickTarget");
        EXPECT_EQ(driver.Text("Summary/DrillFilter/Title"), step.button);
        EXPECT_EQ(driver.Text("Summary/All"), step.all);
    }
    bool bigBlind = false;
    for (int row = 1; row <= 8; ++row) {
        bigBlind = bigBlind || driver.Text("Positions/" + std::to_string(row)) == "BB  100% (2)";
        EXPECT_NE(driver.Text("Positions/" + std::to_string(row)), "UTG  –");
    }
    EXPECT_TRUE(bigBlind);
    Tap("Summary/DrillFilter/ClickTarget");
    EXPECT_EQ(driver.Text("Summary/DrillFilter/Title"), "Drill: all");
    EXPECT_EQ(driver.Text("Summary/All"), "All: 6 hands, 66% right");
}

TEST_F(StatisticsScreen, ResetAsksFirstThenEmptiesTheHistory) {
    Seed();
    Open("Japanese");
    EXPECT_EQ(driver.Text("Summary/All"), "全体：4ハンド　正解率 50%");
    Tap("ResetButton/ClickTarget");
    EXPECT_TRUE(driver.Visible("Popup_Reset"));
    Tap("Popup_Reset/ButtonBack/ClickTarget");
    EXPECT_FALSE(driver.Visible("Popup_Reset"));
    EXPECT_EQ(History::Get().All().size(), 4u);

    Tap("ResetButton/ClickTarget");
    Tap("Popup_Reset/ButtonOK/ClickTarget");
    EXPECT_FALSE(driver.Visible("Popup_Reset"));
    EXPECT_TRUE(History::Get().All().empty());
    EXPECT_EQ(driver.Text("Summary/All"), "全体：0ハンド　正解率 –");
    EXPECT_FALSE(driver.Visible("Plot/Bars/1"));
    EXPECT_FALSE(driver.Visible("Plot/Half"));
    EXPECT_EQ(driver.GetColor("Chart/Parent/K9o/Masu"), Layout_Statistics::HeatColor({}));

    Tap("BackButton/ClickTarget");
    Settle();
    EXPECT_EQ(Vek_LayoutController::activeLayoutName, "Layout_Title");
}

// On a phone the chart is a map: a ninth of it opens its cells five a side,
// whose taps tell the counts; Escape closes the zoom before it leaves.
struct StatisticsOnAPhone : StatisticsScreen {
    StatisticsOnAPhone() : StatisticsScreen(test::Phone()) {}
};

TEST_F(StatisticsOnAPhone, ANinthOfTheMapOpensItsCellsWithTheirCounts) {
    Seed();
    Open();
    EXPECT_FALSE(driver.Visible("Zoom"));
    EXPECT_FALSE(driver.Visible("Chart/Parent/K9o/ClickTarget"));
    // K9o stands in row 5, column 1: the middle ninth of the first column.
    Tap("Chart/Regions/10/ClickTarget");
    ASSERT_TRUE(driver.Visible("Zoom"));
    EXPECT_EQ(driver.Text("Zoom/Info"), "Tap a hand for its counts.\nRed: missed often.");
    // Rows 4 to 8 and columns 0 to 4 only.
    for (const auto& [hand, shown] : {std::pair{"K9o", true}, {"ATo", true}, {"T6o", true}, {"T5o", false},
                                      {"T9s", false}, {"AA", false}, {"A6o", true}}) {
        SCOPED_TRACE(hand);
        EXPECT_EQ(driver.Visible(std::string("Zoom/Grid/Parent/") + hand), shown);
    }
    const Vector3 corner = driver.WorldPosition("Zoom/Grid/Parent/ATo");
    EXPECT_EQ(driver.GetColor("Zoom/Grid/Parent/K9o/Masu"), Layout_Statistics::HeatColor({3, 1}));

    Tap("Zoom/Grid/Parent/K9o/ClickTarget");
    EXPECT_EQ(driver.Text("Zoom/Info"), "K9o: asked 3, mistakes 2, power 12");
    EXPECT_TRUE(driver.Visible("Zoom/Grid/Parent/K9o/Selected"));

    HeadlessBackend::Window(engine).Push(InputEvent::KeyDown("Escape"));
    driver.Seconds(test::kPastTapLock);
    EXPECT_FALSE(driver.Visible("Zoom"));
    EXPECT_EQ(Vek_LayoutController::activeLayoutName, "Layout_Statistics");

    // The last ninth: rows and columns 8 to 12, the zoom's earlier choice forgotten.
    Tap("Chart/Regions/22/ClickTarget");
    EXPECT_TRUE(driver.Visible("Zoom/Grid/Parent/22"));
    EXPECT_FALSE(driver.Visible("Zoom/Grid/Parent/K9o"));
    EXPECT_FALSE(driver.Visible("Zoom/Grid/Parent/K9o/Selected"));
    // Each window's first cell stands at the same corner.
    const Vector3 last = driver.WorldPosition("Zoom/Grid/Parent/66");
    EXPECT_NEAR(last.x, corner.x, 0.01f);
    EXPECT_NEAR(last.y, corner.y, 0.01f);
    Tap("Zoom/Close/ClickTarget");
    EXPECT_FALSE(driver.Visible("Zoom"));
}

}  // namespace
}  // namespace pushfold
