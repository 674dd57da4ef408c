#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Vek_ClickEvent.h"
#include "text/Language.h"

namespace pushfold {

class Node;

// What the single-hand and four-hand screens share: the exit and results
// buttons, the trophy help popup and their English texts.
class GameScreenParts {
public:
    GameScreenParts() = delete;

    enum class PopupChange { Show, Hide };

    // A handler that shows or hides the popup at `path` below the screen,
    // if the screen is still there.
    static Vek_ClickEvent::Action SetPopup(Node& root, std::string path, PopupChange change);
    // "UI/Right/Button_Exit" to the title, ending the run, at once while
    // `hasHands` says the run has none, else after "Popup_LeaveRun" asked
    // (Leave / Stay); "UI/Right/Button_Result" to the results after `keepRun`
    // put the run aside for the way back (quick taps allowed); the trophy
    // help's "?" and back button.
    static void BindCommonButtons(Node& root, std::function<void()> keepRun, std::function<bool()> hasHands);
    // What closes each popup both game screens have, for the keys that close
    // one (Escape, Enter): the leave question (Stay), the chart, then the
    // trophy help.
    static std::vector<std::string> PopupCloseTargets();
    // Places the trophy help's level list under its explanation as measured
    // and sets its scroll limits so that, scrolled to the end, the last row
    // shows and the window's top falls between two lines of the
    // explanation. The "?" calls it on every opening.
    static void FitTrophyHelp(Node& root);
    // The trophy help and the two screen buttons in `language`.
    static void LocalizeCommon(Node& root, Language language);
};

}  // namespace pushfold
