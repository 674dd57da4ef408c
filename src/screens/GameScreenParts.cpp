#include "screens/GameScreenParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Node.h"
#include "engine/TextLabel.h"
#include "engine/Weak.h"
#include "framework/LocalizedLabels.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_LayoutController.h"
#include "screens/ScrollController.h"
#include "table/SceneTraining.h"

namespace pushfold {

namespace {

// The trophy help's window onto its list, in the popup's units: its top edge
// and the margins kept inside it at rest and at the bottom.
constexpr float kHelpWindowTop = 160;
constexpr float kHelpWindowBottom = -150;
constexpr float kHelpTopMargin = 10;
constexpr float kHelpBottomMargin = 5;
// From the level list's origin to its last row's lower edge, and the gap
// between the explanation and the list.
constexpr float kHelpLevelsDepth = 220;
constexpr float kHelpGap = 14;

}  // namespace

void GameScreenParts::FitTrophyHelp(Node& root) {
    Node& text = root.Find("Popup_TrophyHelp/Text");
    auto* label = text.GetComponent<TextLabel>();
    auto* scroll = text.GetComponent<ScrollController>();
    if (label == nullptr || scroll == nullptr) {
        return;
    }
    const float height = label->BlockSize().y;
    const std::string& words = label->GetText();
    const auto lines = static_cast<float>(std::count(words.begin(), words.end(), '\n') + 1);
    const float pitch = height / lines;
    Node& levels = text.Find("Levels");
    Vector3 at = levels.GetLocalPosition();
    at.y = -(height + kHelpGap);
    levels.SetLocalPosition(at);

    // Scrolled as far as the last row shows, but stopped where the window's
    // top falls between two lines: the frame never cuts a line in half.
    const float rest = kHelpWindowTop - kHelpTopMargin;
    const float needed = kHelpWindowBottom + kHelpBottomMargin + height + kHelpGap + kHelpLevelsDepth;
    scroll->minY = rest;
    scroll->maxY = rest;
    if (needed > rest && pitch > 0) {
        scroll->maxY = kHelpWindowTop + std::ceil((needed - kHelpWindowTop) / pitch) * pitch;
    }
    Vector3 textAt = text.GetLocalPosition();
    textAt.y = std::clamp(textAt.y, scroll->minY, scroll->maxY);
    text.SetLocalPosition(textAt);
}

Vek_ClickEvent::Action GameScreenParts::SetPopup(Node& root, std::string path, PopupChange change) {
    Weak<Node> rootHandle(&root);
    const bool shown = change == PopupChange::Show;
    return [rootHandle, path = std::move(path), shown] {
        if (Node* node = rootHandle.Get()) {
            SceneAccess::SetActive(*node, path, shown);
        }
    };
}

void GameScreenParts::BindCommonButtons(Node& root, std::function<void()> keepRun,
                                        std::function<bool()> hasHands) {
    using Chain = Vek_ClickEvent::ChainClick;
    auto leave = [rootHandle = Weak<Node>(&root)] {
        if (Node* live = rootHandle.Get(); live != nullptr && live->GetScene() != nullptr) {
            SceneTraining(*live->GetScene()).runKeeper.Clear();
        }
        Vek_LayoutController::ChangeLayout("Layout_Title");
    };
    // A run with hands in it is not thrown away by one tap: the player is asked.
    Vek_ClickEvent::SetOnClickEvent(
        root.Find("UI/Right/Button_Exit"),
        [leave, hasHands = std::move(hasHands), show = SetPopup(root, "Popup_LeaveRun", PopupChange::Show)] {
            if (hasHands && hasHands()) {
                show();
            } else {
                leave();
            }
        },
        Chain::Allowed);
    // The question goes before the fade, which it would stand in front of.
    Vek_ClickEvent::SetOnClickEvent(root.Find("Popup_LeaveRun/ButtonLeave/ClickTarget"),
                                    [leave, hide = SetPopup(root, "Popup_LeaveRun", PopupChange::Hide)] {
                                        hide();
                                        leave();
                                    },
                                    Chain::Prevented);
    Vek_ClickEvent::SetOnClickEvent(root.Find("Popup_LeaveRun/ButtonStay/ClickTarget"),
                                    SetPopup(root, "Popup_LeaveRun", PopupChange::Hide), Chain::Prevented);
    Vek_ClickEvent::SetOnClickEvent(
        root.Find("UI/Right/Button_Result"),
        [keepRun = std::move(keepRun)] {
            keepRun();
            Vek_LayoutController::ChangeLayout("Layout_Result");
        },
        Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(root.Find("UI/Left/Trophy/Hatena/ClickTarget"),
                                    [show = SetPopup(root, "Popup_TrophyHelp", PopupChange::Show),
                                     rootHandle = Weak<Node>(&root)] {
                                        show();
                                        if (Node* node = rootHandle.Get()) {
                                            FitTrophyHelp(*node);
                                        }
                                    });
    Vek_ClickEvent::SetOnClickEvent(root.Find("Popup_TrophyHelp/Result_ButtonBack/ClickTarget"),
                                    SetPopup(root, "Popup_TrophyHelp", PopupChange::Hide));
}

std::vector<std::string> GameScreenParts::PopupCloseTargets() {
    return {"Popup_LeaveRun/ButtonStay/ClickTarget", "Popup_Table/ClickTarget",
            "Popup_TrophyHelp/Result_ButtonBack/ClickTarget"};
}

void GameScreenParts::LocalizeCommon(Node& root, Language language) {
    static constexpr LocalizedLabel kTexts[] = {
        {"Popup_TrophyHelp/Title", {"How to earn a trophy", "トロフィーの条件"}},
        {"Popup_TrophyHelp/Text",
         {"Answer 50 hands or more with enough of them right\n"
          "to earn a trophy: the more you get right, the better\n"
          "the trophy. Once earned, a trophy is yours to keep.",
          "50ハンド以上プレイして成績が良ければ、\n"
          "トロフィーがもらえます。\n"
          "50ハンドの時点で金トロフィーを取れば、\n"
          "その後いくつミスをしても金トロフィーのままです。"}},
        {"Popup_TrophyHelp/Result_ButtonBack/Text", {"Back", "戻る"}},
        {"Popup_LeaveRun/Text",
         {"Leave this run?\nIts hands are kept in your history; the trophy count starts again.",
          "このランを終えますか？\nハンドは履歴に残ります。\nトロフィーのカウントは最初からになります。"}},
        {"Popup_LeaveRun/ButtonLeave/Text", {"Leave", "終える"}},
        {"Popup_LeaveRun/ButtonStay/Text", {"Stay", "続ける"}},
        // The two screen buttons carry words too.
        {"UI/Right/Button_Exit/Text", {"Exit", "終了"}},
        {"UI/Right/Button_Result/Text", {"Results", "成績を見る"}},
    };
    WriteTexts(root, kTexts, language);
}

}  // namespace pushfold
