#pragma once

#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "framework/Vek_LayoutBase.h"
#include "training/Reference.h"
#include "training/TrophyOverview.h"

namespace pushfold {

class Node;
class Setting;

// The home screen: mode, then seat, then stack (a preset or the custom
// range editor), written into Setting before switching to a game layout.
// Four panels under the root, one shown at a time ("Top", "PositionSelect",
// "StackSelect", "CustomMode"), and the first-run language dialog
// "Popup_SelectLanguage" and the trophy overview "Popup_Trophies" over them.
class Layout_Title : public ComponentOf<Layout_Title, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Layout_Title";

    // The edit limits of the custom range and ante.
    static constexpr int kMaxStackBB = 99;
    static constexpr int kMaxAntePercent = 999;
    // What the four-hand drill's trophy keys start with ("4Answer_0_Fix_10BB").
    static constexpr std::string_view kFourHandTrophyPrefix = TrophyOverview::kFourHandPrefix;
    // What the call drill's trophy keys start with ("Call_3_Fix_10BB").
    static constexpr std::string_view kCallTrophyPrefix = TrophyOverview::kCallPrefix;
    // A held ante button moves 0.005 BB a step for this many steps, then 0.025.
    static constexpr int kHeldAnteSlowSteps = 10;

    // The swipe edit that runs now, or empty.
    Routine swipeRoutine;

    void OnActiveLayout() override;

    void PositionSelect();
    void StackSelect();
    void CostomMode();
    void ViewCustomeImage();
    void EditCustomeMin(int changeValue);
    void EditCustomeMax(int changeValue);
    void EditCustomeAnte(int changeValue);
    // To the next multiple of `size` thousandths in `direction` (+1 or -1).
    void StepCustomeAnte(int direction, int32_t size);
    // target: "Min", "Max" or "Ante"; anything else is logged and ignored.
    void SwipeStart(const std::string& target);
    void SwipeEnd();
    void SetSelectLangage();
    void SetSelectLangageImage();
    void Localize();
    // The trophy overview over the top panel: both drills' preset trophies
    // under one reference (the current judge when it opens; its button
    // steps through the others), the best level and how many are won.
    void ShowTrophies();
    void ShowTrophies(Reference reference);

    // The trophy record a custom run counts toward: its own per seat, range
    // and ante ("4_Custom_5_15_100"), so it never raises a preset's record.
    static std::string CustomTrophyName(int seat, int minStackBB, int maxStackBB, int antePercent);

private:
    enum class SwipeTarget { Min, Max, Ante };

    Node& Root() const;
    // The scene's table settings, which the choices here write.
    Setting& GetSetting() const;
    void ShowPanel(std::string_view panel);
    void BindSwipe(std::string_view path, SwipeTarget target);
    void StartRun();
    void ApplySwipeStep(SwipeTarget target, int step);
    Coroutine Swipe(SwipeTarget target);
};

}  // namespace pushfold
