#include "table/TrophyEarnedPopup.h"

#include <string>

#include "engine/Node.h"
#include "framework/Sound.h"
#include "framework/GuardedClick.h"
#include "framework/SceneAccess.h"
#include "platform/Log.h"
#include "tablerules/TrophyView.h"
#include "training/UserData.h"

namespace pushfold {

void TrophyEarnedPopup::Show(int32_t level, const RunTally& tally) {
    if (level < 1 || level > 4) {
        Log::Error("TrophyEarnedPopup: no trophy level " + std::to_string(level));
        return;
    }
    Node& root = *GetNode();
    for (int32_t i = 1; i <= 4; ++i) {
        SceneAccess::SetActive(root, "Panel/Trophy_" + std::to_string(i), i == level);
    }
    SceneAccess::SetText(root, "Panel/Text", TrophyView::EarnedText(level, tally, UserData::GetLanguage()));
    SceneAccess::Show(root, "Panel");
    Sound::Trophy();
    GuardedClick::Click(*this, "Panel/ClickTarget", GuardedClick::Sounded::No,
                        GuardedClick::ChainClick::Allowed, [](TrophyEarnedPopup& popup) { popup.Hide(); });
    hide_.Stop();
    hide_ = StartRoutine(HideLater());
}

void TrophyEarnedPopup::Hide() {
    hide_.Stop();
    hide_ = Routine{};
    SceneAccess::Hide(*GetNode(), "Panel");
}

bool TrophyEarnedPopup::IsShown() const {
    return GetNode()->Find("Panel").IsActiveSelf();
}

void TrophyEarnedPopup::OnDisable() {
    // A screen left while the notice shows does not bring it back later.
    SceneAccess::Hide(*GetNode(), "Panel");
}

Coroutine TrophyEarnedPopup::HideLater() {
    co_await Seconds{kShownSeconds};
    SceneAccess::Hide(*GetNode(), "Panel");
    hide_ = Routine{};
}

}  // namespace pushfold
