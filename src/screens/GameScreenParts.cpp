#include "screens/GameScreenParts.h"

#include <utility>

#include "engine/Node.h"
#include "engine/Weak.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_LayoutController.h"
#include "table/SceneTraining.h"

namespace pushfold {

Vek_ClickEvent::Action GameScreenParts::SetPopup(Node& root, std::string path, PopupChange change) {
    Weak<Node> rootHandle(&root);
    const bool shown = change == PopupChange::Show;
    return [rootHandle, path = std::move(path), shown] {
        if (Node* node = rootHandle.Get()) {
            SceneAccess::SetActive(*node, path, shown);
        }
    };
}

void GameScreenParts::BindCommonButtons(Node& root, std::function<void()> keepRun) {
    using Chain = Vek_ClickEvent::ChainClick;
    Vek_ClickEvent::SetOnClickEvent(
        root.Find("UI/Right/Button_Exit"),
        [rootHandle = Weak<Node>(&root)] {
            if (Node* live = rootHandle.Get(); live != nullptr && live->GetScene() != nullptr) {
                SceneTraining(*live->GetScene()).runKeeper.Clear();
            }
            Vek_LayoutController::ChangeLayout("Layout_Title");
        },
        Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(
        root.Find("UI/Right/Button_Result"),
        [keepRun = std::move(keepRun)] {
            keepRun();
            Vek_LayoutController::ChangeLayout("Layout_Result");
        },
        Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(root.Find("UI/Left/Trophy/Hatena/ClickTarget"),
                                    SetPopup(root, "Popup_TrophyHelp", PopupChange::Show));
    Vek_ClickEvent::SetOnClickEvent(root.Find("Popup_TrophyHelp/Result_ButtonBack/ClickTarget"),
                                    SetPopup(root, "Popup_TrophyHelp", PopupChange::Hide));
}

std::vector<std::string> GameScreenParts::PopupCloseTargets() {
    return {"Popup_Table/ClickTarget", "Popup_TrophyHelp/Result_ButtonBack/ClickTarget"};
}

void GameScreenParts::LocalizeCommon(Node& root) {
    SceneAccess::SetText(root, "Popup_TrophyHelp/Title", "How to earn a trophy");
    SceneAccess::SetText(root, "Popup_TrophyHelp/Text",
                         "Answer 50 hands or more with enough of them right\n"
                         "to earn a trophy: the more you get right, the better\n"
                         "the trophy. Once earned, a trophy is yours to keep.");
    SceneAccess::SetText(root, "Popup_TrophyHelp/Result_ButtonBack/Text", "Back");
    // The two screen buttons carry words too; an English screen should not keep them Japanese.
    SceneAccess::SetText(root, "UI/Right/Button_Exit/Text", "Exit");
    SceneAccess::SetText(root, "UI/Right/Button_Result/Text", "Results");
}

}  // namespace pushfold
