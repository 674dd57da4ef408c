#include "screens/Layout_4Answer.h"

#include <stdexcept>

#include "engine/Node.h"
#include "engine/Weak.h"
#include "framework/KeyBindings.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_ClickEvent.h"
#include "screens/ChartView.h"
#include "screens/GameScreenParts.h"
#include "table/Master4Answer.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

using Chain = Vek_ClickEvent::ChainClick;
using Popup = GameScreenParts::PopupChange;

constexpr const char* kChartParent = "Popup_AfterAnswer/Table/Parent";
}  // namespace

void Layout_4Answer::OnActiveLayout() {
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
    const Weak<Layout_4Answer> screen(this);
    game->chartSelector = [screen](const std::vector<std::string>& targetName, float activeMPoint) {
        if (Layout_4Answer* live = screen.Get()) {
            live->SelecSell(targetName, activeMPoint);
        }
    };
    game->chartJudgeMarker = [screen](const std::map<std::string, bool>& correctData) {
        if (Layout_4Answer* live = screen.Get()) {
            live->SelecSellAfterJudge(correctData);
        }
    };
    game->Initialize();
    MakeTable();

    Vek_ClickEvent::SetOnClickEvent(root.Find("UI/Left/ButtonViewTable/ClickTarget"),
                                    GameScreenParts::SetPopup(root, "Popup_Table", Popup::Show),
                                    Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(root.Find("Popup_Table/ClickTarget"),
                                    GameScreenParts::SetPopup(root, "Popup_Table", Popup::Hide),
                                    Chain::Allowed);
    Weak<Master4Answer> handle(game);
    GameScreenParts::BindCommonButtons(
        root,
        [handle] {
            if (Master4Answer* live = handle.Get()) {
                live->KeepRun();
            }
        },
        [handle] {
            const Master4Answer* live = handle.Get();
            return live != nullptr && live->handCount > 0;
        });

    // The after-answer chart closes by dealing the next spot, as a tap on it does.
    std::vector<std::string> popups = GameScreenParts::PopupCloseTargets();
    popups.emplace_back("Popup_AfterAnswer/ClickTarget");
    KeyBindings& keys = KeyBindings::On(root);
    std::vector<std::string> confirm = popups;
    confirm.emplace_back("Answers/ButtonJudge/ClickTarget");
    keys.Confirm(confirm);
    popups.emplace_back("UI/Right/Button_Exit");
    keys.Taps("Escape", popups);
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
    GameScreenParts::LocalizeCommon(root);
    // The screen's own words beyond the fixed list: an English screen should
    // not keep them Japanese.
    SceneAccess::SetText(root, "UI/Left/ButtonViewTable/Text", "Rules");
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
    ChartView::SelecSell(GetNode()->Find(kChartParent), targetName, activeMPoint);
}

void Layout_4Answer::SelecSellAfterJudge(const std::map<std::string, bool>& correctData) {
    ChartView::SelecSellAfterJudge(GetNode()->Find(kChartParent), correctData);
}

}  // namespace pushfold
