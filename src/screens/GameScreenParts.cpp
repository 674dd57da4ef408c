#include "screens/GameScreenParts.h"

#include <utility>

#include "engine/Node.h"
#include "engine/Weak.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_LayoutController.h"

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

void GameScreenParts::BindCommonButtons(Node& root) {
    using Chain = Vek_ClickEvent::ChainClick;
    Vek_ClickEvent::SetOnClickEvent(
        root.Find("UI/Right/Button_Exit"), [] { Vek_LayoutController::ChangeLayout("Layout_Title"); },
        Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(
        root.Find("UI/Right/Button_Result"), [] { Vek_LayoutController::ChangeLayout("Layout_Result"); },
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
    SceneAccess::SetText(root, "Popup_TrophyHelp/Title", "Conditions for trophies");
    SceneAccess::SetText(root, "Popup_TrophyHelp/Text",
                         "If you play 50 hands or more and do well, you get a trophy.\n"
                         "If you get the gold trophy after 50 hands you will get the \n"
                         "gold trophy no matter how many mistakes you make after that.");
    SceneAccess::SetText(root, "Popup_TrophyHelp/Result_ButtonBack/Text", "Back");
    // The two screen buttons carry words too; an English screen should not keep them Japanese.
    SceneAccess::SetText(root, "UI/Right/Button_Exit/Text", "Exit");
    SceneAccess::SetText(root, "UI/Right/Button_Result/Text", "Results");
}

}  // namespace pushfold
