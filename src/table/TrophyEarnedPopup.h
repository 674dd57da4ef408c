#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"
#include "tablerules/RunTally.h"

namespace pushfold {

// The short notice a game screen shows the moment a run earns a trophy. It
// sits on "Popup_TrophyEarned", which stays active; its "Panel" is shown for
// kShownSeconds, or until tapped, and leaves the rest of the table tappable.
class TrophyEarnedPopup : public ComponentOf<TrophyEarnedPopup> {
public:
    static constexpr std::string_view kTypeName = "TrophyEarnedPopup";
    static constexpr double kShownSeconds = 3.0;

    // Shows the mark of `level` (1..4) and the run's score in the stored
    // language and restarts the time it stays; a level outside 1..4 shows
    // nothing.
    void Show(int32_t level, const RunTally& tally);
    void Hide();
    bool IsShown() const;

    void OnDisable() override;

private:
    Coroutine HideLater();

    Routine hide_;
};

}  // namespace pushfold
