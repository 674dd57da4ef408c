#include "screens/ChartView.h"

#include <gtest/gtest.h>

#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TemplateLoader.h"
#include "engine/TextLabel.h"
#include "gametheory/HandClass.h"
#include "gametheory/NashThresholds.h"
#include "screens/ChartSwitch.h"
#include "training/Setting.h"

namespace pushfold {
namespace {

// The chart popup template placed in a headless scene, built once per test.
struct ChartFixture : ::testing::Test {
    Engine engine{HeadlessBackend::Make()};
    Node* popup = nullptr;
    Node* parent = nullptr;

    void SetUp() override {
        auto tree = TemplateLoader::Global().Instantiate("Parts/Chart/Popup_Table");
        ASSERT_NE(tree, nullptr);
        popup = engine.GetScene().Root().AddChild(std::move(tree));
        parent = &popup->Find("Table/Parent");
    }
    void Build(ChartView::NumberStyle style = ChartView::NumberStyle::Graded,
               ChartView::VerdictMarks marks = ChartView::VerdictMarks::Absent) {
        ChartView::MakeTable(popup->Find("Table/Base"), *parent, style, marks);
    }
    Node& Cell(const std::string& name) { return parent->Find(name); }
    std::string Number(const std::string& name) {
        return Cell(name).Find("Number").GetComponent<TextLabel>()->GetText();
    }
    Color Masu(const std::string& name) { return Cell(name).Find("Masu").GetComponent<Sprite>()->GetColor(); }
    bool Shown(const std::string& name, const char* child) {
        return Cell(name).Find(child).IsActiveInHierarchy();
    }
};

using ChartBuild = ChartFixture;

TEST_F(ChartBuild, PlacesAllCellsByRowAndColumnUnderTheirHandNames) {
    Build();
    ASSERT_EQ(parent->GetChildCount(), 169u);
    EXPECT_FALSE(popup->Find("Table/Base").IsActiveSelf());
    struct Case {
        const char* name;
        float x, y;
    };
    for (const Case& c : {Case{"AA", 0, -38}, Case{"22", 456, -494}, Case{"AKs", 38, -38},
                          Case{"AKo", 0, -76}, Case{"32s", 456, -456}, Case{"32o", 418, -494}}) {
        SCOPED_TRACE(c.name);
        Node& cell = Cell(c.name);
        EXPECT_FLOAT_EQ(cell.GetLocalPosition().x, c.x);
        EXPECT_FLOAT_EQ(cell.GetLocalPosition().y, c.y);
        EXPECT_TRUE(cell.IsActiveInHierarchy());
        EXPECT_EQ(cell.Find("HandName").GetComponent<TextLabel>()->GetText(), c.name);
        EXPECT_FALSE(Shown(c.name, "Selected"));
    }
    // Row order, left to right.
    EXPECT_EQ(parent->GetChild(0)->GetName(), "AA");
    EXPECT_EQ(parent->GetChild(1)->GetName(), "AKs");
    EXPECT_EQ(parent->GetChild(13)->GetName(), "AKo");
    EXPECT_EQ(parent->GetChild(168)->GetName(), "22");
}

TEST_F(ChartBuild, NumberTextsByStyle) {
    struct Case {
        int32_t power;
        const char* graded;
        const char* plain;
    };
    for (const Case& c :
         {Case{999, "<b><color=#ff0000>∞</color></b>", "∞"},
          Case{36, "<b><color=#ff0000>36</color></b>", "36"}, Case{35, "<color=#9fbdd2>35</color>", "35"},
          Case{20, "<color=#9fbdd2>20</color>", "20"}, Case{19, "19", "19"}, Case{3, "3", "3"},
          Case{2, "-", "-"}, Case{0, "-", "-"}}) {
        SCOPED_TRACE(c.power);
        EXPECT_EQ(ChartView::BuiltNumberText(c.power, ChartView::NumberStyle::Graded), c.graded);
        EXPECT_EQ(ChartView::BuiltNumberText(c.power, ChartView::NumberStyle::Plain), c.plain);
    }
    Build();
    EXPECT_EQ(Number("AA"), "<b><color=#ff0000>∞</color></b>");
    EXPECT_EQ(Number("A5s"), "<color=#9fbdd2>31</color>");  // a fresh chart still shows the light blue
    EXPECT_EQ(Number("K8s"), "17");
    EXPECT_EQ(Number("32o"), "-");
}

TEST_F(ChartBuild, VerdictMarksHiddenOnlyWhereTheChartHasThem) {
    Build(ChartView::NumberStyle::Graded, ChartView::VerdictMarks::Present);
    EXPECT_FALSE(Shown("AA", "Maru"));
    EXPECT_FALSE(Shown("AA", "Batsu"));
}

using ChartHighlight = ChartFixture;

TEST_F(ChartHighlight, ColoursTheAllInRangeAndMarksTheTarget) {
    Build();
    ChartView::SelecSell(*parent, "A5s", 31.0f);
    // A power number equal to the effective M point is still an all-in.
    EXPECT_EQ(Masu("A5s"), ChartView::kInRangeColor);
    EXPECT_EQ(Number("A5s"), "<b><color=#ff0000>31</color></b>");
    EXPECT_TRUE(Shown("A5s", "Selected"));
    EXPECT_EQ(Masu("A4s"), Color::White());  // 27
    EXPECT_EQ(Number("A4s"), "27");
    EXPECT_EQ(Number("32o"), "-");
    EXPECT_FALSE(Shown("AA", "Selected"));

    // A new target moves the frame.
    ChartView::SelecSell(*parent, "32o", 31.0f);
    EXPECT_FALSE(Shown("A5s", "Selected"));
    EXPECT_TRUE(Shown("32o", "Selected"));
}

TEST_F(ChartHighlight, ExtremeMPoints) {
    Build();
    ChartView::SelecSell(*parent, "", 0.0f);
    int inRange = 0;
    for (const auto& cell : parent->GetChildren()) {
        inRange += Masu(cell->GetName()) == ChartView::kInRangeColor;
        EXPECT_FALSE(cell->Find("Selected").IsActiveSelf());
    }
    EXPECT_EQ(inRange, 169);
    EXPECT_EQ(Number("32o"), "<b><color=#ff0000>0</color></b>");

    // Past 999 too, the infinite hands stay all-in.
    for (float e : {100.0f, 999.0f, 1200.0f}) {
        ChartView::SelecSell(*parent, "", e);
        for (const auto& cell : parent->GetChildren()) {
            bool infinite = Setting::powerNumber.at(cell->GetName()) == 999;
            EXPECT_EQ(Masu(cell->GetName()) == ChartView::kInRangeColor, infinite)
                << cell->GetName() << " at " << e;
        }
    }
    // The light blue of the fresh chart is gone for good.
    EXPECT_EQ(Number("A5s"), "31");
}

TEST_F(ChartHighlight, FourHandsSelectedThenJudged) {
    Build(ChartView::NumberStyle::Graded, ChartView::VerdictMarks::Present);
    ChartView::SelecSellAfterJudge(*parent, {{"AA", true}});
    ChartView::SelecSell(*parent, std::vector<std::string>{"AA", "72o", "KQs", "T9s"}, 10.0f);
    for (const char* name : {"AA", "72o", "KQs", "T9s"}) {
        EXPECT_TRUE(Shown(name, "Selected")) << name;
    }
    EXPECT_FALSE(Shown("AA", "Maru"));  // cleared by the new spot
    EXPECT_FALSE(Shown("AKs", "Selected"));

    ChartView::SelecSellAfterJudge(*parent, {{"AA", true}, {"72o", false}});
    EXPECT_TRUE(Shown("AA", "Maru"));
    EXPECT_FALSE(Shown("AA", "Batsu"));
    EXPECT_FALSE(Shown("72o", "Maru"));
    EXPECT_TRUE(Shown("72o", "Batsu"));
    ChartView::SelecSellAfterJudge(*parent, {{"KQs", true}});
    EXPECT_TRUE(Shown("72o", "Batsu"));  // keeps its mark
}

TEST_F(ChartHighlight, CellWithoutItsPartsFailsTheCall) {
    Build();
    Cell("AA").Find("Masu").Destroy();
    EXPECT_THROW(ChartView::SelecSell(*parent, "AA", 1.0f), NodeNotFoundError);
}

using ChartFaces = ChartFixture;

double Largest(gametheory::ThresholdFace face, int seat, double ante, const char* hand) {
    return *gametheory::LargestStack(face, seat, ante, gametheory::ParseClass(hand));
}

TEST_F(ChartFaces, LargestStackTexts) {
    EXPECT_EQ(ChartView::LargestStackText(0), "-");
    EXPECT_EQ(ChartView::LargestStackText(1), "1.0");
    EXPECT_EQ(ChartView::LargestStackText(13.4), "13.4");
    EXPECT_EQ(ChartView::LargestStackText(13.46), "13.4");  // cut, as the table cuts stacks
    EXPECT_EQ(ChartView::LargestStackText(24.99), "24.9");
    EXPECT_EQ(ChartView::LargestStackText(25), "25+");
}

// Each Nash face writes the seat's thresholds and shades what is played at
// the spot's stack; the power face is the rule's chart again; marks stay.
TEST_F(ChartFaces, EachFaceDrawsItsNumbersAndRange) {
    using gametheory::ThresholdFace;
    Build(ChartView::NumberStyle::Graded, ChartView::VerdictMarks::Present);
    ChartView::SelecSellAfterJudge(*parent, {{"K9o", false}});
    const NashChartSpot button{6, 0.1, 10};
    const double k9o = Largest(ThresholdFace::kPush, 6, 0.1, "K9o");
    const double q5o = Largest(ThresholdFace::kPush, 6, 0.1, "Q5o");
    ASSERT_GE(k9o, 10);  // a button push at 10 BB
    ASSERT_LT(q5o, 10);  // and a fold

    ChartView::PaintFace(*parent, ChartFace::kNashPush, {"K9o"}, 4.0f, button);
    EXPECT_EQ(Number("K9o"), "<b><color=#ff0000>" + ChartView::LargestStackText(k9o) + "</color></b>");
    EXPECT_EQ(Masu("K9o"), ChartView::kInRangeColor);
    EXPECT_EQ(Number("Q5o"), ChartView::LargestStackText(q5o));
    EXPECT_EQ(Masu("Q5o"), Color::White());
    EXPECT_EQ(Number("AA"), "<b><color=#ff0000>25+</color></b>");
    EXPECT_TRUE(Shown("K9o", "Selected"));
    EXPECT_TRUE(Shown("K9o", "Batsu"));

    // The big blind's calls against the button: tighter than the button's pushes.
    ChartView::PaintFace(*parent, ChartFace::kNashCall, {"K9o"}, 4.0f, button);
    EXPECT_EQ(Number("K9o"), (Largest(ThresholdFace::kBigBlindCall, 6, 0.1, "K9o") >= 10 ? "<b><color=#ff0000>" : "") +
                                 ChartView::LargestStackText(Largest(ThresholdFace::kBigBlindCall, 6, 0.1, "K9o")) +
                                 (Largest(ThresholdFace::kBigBlindCall, 6, 0.1, "K9o") >= 10 ? "</color></b>" : ""));
    EXPECT_EQ(Number("72o"), ChartView::LargestStackText(Largest(ThresholdFace::kBigBlindCall, 6, 0.1, "72o")));
    EXPECT_EQ(Masu("72o"), Color::White());

    ChartView::PaintFace(*parent, ChartFace::kPower, {"K9o"}, 4.0f, button);
    EXPECT_EQ(Number("K9o"), "<b><color=#ff0000>12</color></b>");  // power 12 ≥ effective M 4
    EXPECT_TRUE(Shown("K9o", "Batsu"));

    // No equilibrium for the spot: a dash in every cell, nothing shaded.
    ChartView::PaintFace(*parent, ChartFace::kNashPush, {}, 4.0f, NashChartSpot{});
    for (const auto& cell : parent->GetChildren()) {
        EXPECT_EQ(Number(cell->GetName()), "-");
        EXPECT_EQ(Masu(cell->GetName()), Color::White());
    }
}

TEST_F(ChartFaces, TheSwitchMarksItsFaceAndSaysWhatTheCellsShow) {
    Build();
    Node& switchNode = popup->Find("Switch");
    const ChartShown shown{{"AA"}, 4.16f, NashChartSpot{0, 0.1, 10}};
    auto text = [&](const char* path) { return switchNode.Find(path).GetComponent<TextLabel>()->GetText(); };
    auto plate = [&](const char* path) { return switchNode.Find(path).GetComponent<Sprite>()->GetColor(); };

    ChartSwitch::Draw(*parent, switchNode, ChartFace::kNashPush, shown, Language::English);
    EXPECT_EQ(text("Push/Text"), "Nash push");
    EXPECT_EQ(text("Caption"), "Largest stack (BB) each\nhand is pushed from UTG\nwith an ante of 0.1 BB\nShaded: pushed at 10 BB");
    EXPECT_NE(plate("Push/ButtonBase"), plate("Power/ButtonBase"));
    EXPECT_EQ(plate("Power/ButtonBase"), plate("Call/ButtonBase"));

    ChartSwitch::Draw(*parent, switchNode, ChartFace::kNashCall, shown, Language::Japanese);
    EXPECT_EQ(text("Call/Text"), "ナッシュ・コール");
    EXPECT_EQ(text("Caption"), "UTGのプッシュに\nBBがコールする\n最大スタック（BB）\nアンティ0.1 BB\n塗り：10 BBでコール");
    EXPECT_NE(plate("Call/ButtonBase"), plate("Push/ButtonBase"));

    ChartSwitch::Draw(*parent, switchNode, ChartFace::kPower, shown, Language::English);
    EXPECT_EQ(text("Power/Text"), "Power numbers");
    EXPECT_EQ(text("Caption"), "Shaded: All In at\neffective M 4.16");
    EXPECT_EQ(ChartSwitch::Caption(ChartFace::kNashCall, ChartShown{}, Language::English),
              "No equilibrium\nfor this spot");
}

// A phone's chart: one quadrant of seven by seven, its centre where the
// grid's centre was; the middle row and column belong to both sides.
TEST_F(ChartFaces, AQuadrantAtATime) {
    Build();
    struct Case {
        int quadrant;
        const char* shown;
        const char* hidden;
        float x, y;
    };
    for (const Case& c : {Case{0, "88", "77", -114, 152}, Case{1, "A2s", "A9s", -342, 152},
                          Case{2, "A2o", "A9o", -114, 380}, Case{3, "22", "AA", -342, 380}}) {
        SCOPED_TRACE(c.quadrant);
        ChartView::ShowQuadrant(*parent, c.quadrant);
        int shown = 0;
        for (const auto& cell : parent->GetChildren()) {
            shown += cell->IsActiveSelf();
        }
        EXPECT_EQ(shown, 49);
        EXPECT_TRUE(Cell(c.shown).IsActiveSelf());
        EXPECT_TRUE(Cell("88").IsActiveSelf());  // the middle: in every quadrant
        EXPECT_FALSE(Cell(c.hidden).IsActiveSelf());
        EXPECT_FLOAT_EQ(parent->GetLocalPosition().x, c.x);
        EXPECT_FLOAT_EQ(parent->GetLocalPosition().y, c.y);
    }
    ChartView::ShowQuadrant(*parent, -1);
    for (const auto& cell : parent->GetChildren()) {
        EXPECT_TRUE(cell->IsActiveSelf()) << cell->GetName();
    }
    EXPECT_FLOAT_EQ(parent->GetLocalPosition().x, -228);  // where the template puts it
    EXPECT_FLOAT_EQ(parent->GetLocalPosition().y, 266);

    EXPECT_EQ(ChartView::QuadrantOf("AA"), 0);
    EXPECT_EQ(ChartView::QuadrantOf("88"), 0);
    EXPECT_EQ(ChartView::QuadrantOf("A2s"), 1);
    EXPECT_EQ(ChartView::QuadrantOf("A2o"), 2);
    EXPECT_EQ(ChartView::QuadrantOf("22"), 3);
    EXPECT_EQ(ChartView::QuadrantOf("AX"), 0);
}

}  // namespace
}  // namespace pushfold
