#include "screens/Layout_4Answer.h"

#include <stdexcept>
#include <utility>

#include "engine/Node.h"
#include "framework/Vek_ClickEvent.h"
#include "framework/Vek_LayoutController.h"
#include "screens/ChartView.h"
#include "table/Master4Answer.h"
#include "table/SceneAccess.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

using Chain = Vek_ClickEvent::ChainClick;

constexpr const char* kChartParent = "Popup_AfterAnswer/Table/Parent";

// Shows or hides a popup of the screen, if the screen is still there.
Vek_ClickEvent::Action SetPopup(Node& root, std::string path, bool shown) {
    Weak<Node> rootHandle(&root);
    return [rootHandle, path = std::move(path), shown] {
        if (Node* node = rootHandle.Get()) {
            SceneAccess::SetActive(*node, path, shown);
        }
    };
}

}  // namespace

void Layout_4Answer::OnActiveLayout() {
    self = this;
    Localize();
    Node& root = *GetNode();
    SceneAccess::Hide(root, "Popup_Table");
    SceneAccess::Hide(root, "Popup_AfterAnswer");
    auto* game = root.GetComponent<Master4Answer>();
    if (game == nullptr) {
        throw std::runtime_error("Layout_4Answer: no Master4Answer on " + root.GetName());
    }
    // The first hero turn, which marks the chart, comes a frame after
    // Initialize at the earliest, so the cells built below are there by then.
    Master4Answer::chartSelector = &Layout_4Answer::SelecSell;
    Master4Answer::chartJudgeMarker = &Layout_4Answer::SelecSellAfterJudge;
    game->Initialize();
    MakeTable();

    Vek_ClickEvent::SetOnClickEvent(root.Find("UI/Left/ButtonViewTable/ClickTarget"),
                                    SetPopup(root, "Popup_Table", true), Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(root.Find("Popup_Table/ClickTarget"),
                                    SetPopup(root, "Popup_Table", false), Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(
        root.Find("UI/Right/Button_Exit"), [] { Vek_LayoutController::ChangeLayout("Layout_Title"); },
        Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(
        root.Find("UI/Right/Button_Result"), [] { Vek_LayoutController::ChangeLayout("Layout_Result"); },
        Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(root.Find("UI/Left/Trophy/Hatena/ClickTarget"),
                                    SetPopup(root, "Popup_TrophyHelp", true));
    Vek_ClickEvent::SetOnClickEvent(root.Find("Popup_TrophyHelp/Result_ButtonBack/ClickTarget"),
                                    SetPopup(root, "Popup_TrophyHelp", false));
}

void Layout_4Answer::Localize() {
    if (UserData::GetLocalizeSetting() != "English") {
        return;
    }
    Node& root = *GetNode();
    for (const char* question : {"1", "2", "3", "4"}) {
        const std::string answers = std::string("Answers/") + question;
        SceneAccess::SetText(root, answers + "/ButtonFold/Text", "Fold");
        SceneAccess::SetText(root, answers + "/ButtonAllIn/Text", "All In");
    }
    SceneAccess::SetText(root, "Answers/ButtonJudge/Text", "Next");
    SceneAccess::SetText(root, "Popup_TrophyHelp/Title", "Conditions for trophies");
    SceneAccess::SetText(root, "Popup_TrophyHelp/Text",
                         "If you play 50 hands or more and do well, you get a trophy.\n"
                         "If you get the gold trophy after 50 hands you will get the \n"
                         "gold trophy no matter how many mistakes you make after that.");
    SceneAccess::SetText(root, "Popup_TrophyHelp/Result_ButtonBack/Text", "Back");
    // The screen's own words beyond the fixed list: an English screen should
    // not keep them Japanese.
    SceneAccess::SetText(root, "UI/Right/Button_Exit/Text", "Exit");
    SceneAccess::SetText(root, "UI/Right/Button_Result/Text", "Results");
    SceneAccess::SetText(root, "UI/Left/ButtonViewTable/Text", "How to judge");
    SceneAccess::SetText(root, "Popup_Table/Title", "How answers are judged");
    SceneAccess::SetText(root, "Popup_Table/Text",
                         "M point = your stack ÷ (small blind + big blind + all antes)\n"
                         "Effective M point = M point × players behind you\n"
                         "All In is right when the effective M point is\n"
                         "at most the hand's power number; otherwise Fold is right.");
    SceneAccess::SetText(root, "Popup_Table/Hint", "Tap to close");
}

void Layout_4Answer::MakeTable() {
    Node& root = *GetNode();
    ChartView::MakeTable(root.Find("Popup_AfterAnswer/Table/Base"), root.Find(kChartParent),
                         ChartView::NumberStyle::Graded, ChartView::VerdictMarks::Present);
}

void Layout_4Answer::SelecSell(const std::vector<std::string>& targetName, float activeMPoint) {
    Layout_4Answer* screen = self.Get();
    if (screen == nullptr) {
        return;
    }
    ChartView::SelecSell(screen->GetNode()->Find(kChartParent), targetName, activeMPoint);
}

void Layout_4Answer::SelecSellAfterJudge(const std::map<std::string, bool>& correctData) {
    Layout_4Answer* screen = self.Get();
    if (screen == nullptr) {
        return;
    }
    ChartView::SelecSellAfterJudge(screen->GetNode()->Find(kChartParent), correctData);
}

}  // namespace pushfold
