#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "framework/Vek_LayoutBase.h"

namespace pushfold {

// The power-number calculator for use at a real table. Two panels behind two
// tabs: chip mode ("Live": blinds from a level table, stack in chips, antes
// taken as one big blind) and BB mode ("Custom": pot and stack in tenths of a
// big blind). Each edit is stored at once through UserData and nothing is
// kept here, so a restart in calculator mode opens on the same inputs.
class Layout_Calculator : public ComponentOf<Layout_Calculator, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Layout_Calculator";

    struct Blind {
        int32_t sb = 0;
        int32_t bb = 0;
    };
    // Blind levels 1..36 (index level - 1).
    static const std::array<Blind, 36> brindList;
    // The level's blinds, or none outside 1..36.
    static std::optional<Blind> FindBlind(int32_t level);

    // The inputs, read and written straight through UserData (defaults and
    // "zero means unset" are applied there).
    static std::string selectMode();
    static void selectMode(std::string_view value);
    static int32_t backCount();
    static void backCount(int32_t value);
    static int32_t live_selectBrind();
    static void live_selectBrind(int32_t value);
    static int32_t live_SB();
    static void live_SB(int32_t value);
    static int32_t live_BB();
    static void live_BB(int32_t value);
    static int32_t live_stack();
    static void live_stack(int32_t value);
    static int32_t live_unit();
    static void live_unit(int32_t value);
    static int32_t custom_unit();
    static void custom_unit(int32_t value);
    static int32_t custom_pot();
    static void custom_pot(int32_t value);
    static int32_t custom_stack();
    static void custom_stack(int32_t value);

    void OnActiveLayout() override;

    void SetTabImage();
    void ModeCommonInitialize();
    void LiveModeInitialize();
    void CustomModeInitialize();

    // Each changes one input by `changeValue` steps (times the unit for chip
    // and BB amounts), keeps it in its range, stores it and refreshes.
    void EditLiveBackCount(int changeValue);
    void EditLiveBrind(int changeValue);
    void EditLiveSB(int changeValue);
    void EditLiveBB(int changeValue);
    void EditLiveStack(int changeValue);
    void EditCustomPot(int changeValue);
    void EditCustomStack(int changeValue);

    void SetLiveModeImage();
    void SetCustomModeImage();
    // Writes the result line and shades every hand that is a push at
    // backCount x mPoint.
    void SelectSell(float mPoint);
    void MakeTable();

    // Vertical drag editing of one input ("LiveStack", "LiveBackCount",
    // "LiveSB", "LiveBB", "CustomPot", "CustomStack"): 12 pixels a step.
    void SwipeStart(std::string target);
    void SwipeEnd();
    bool IsSwiping() const { return swipeRoutine.IsRunning(); }

    void Localize();

private:
    // The last pot edit asked for less than the blinds and was held at them.
    bool potFloorHit_ = false;
    // The Up and Down buttons of an input's row step it by one.
    void BindSteps(std::string_view row, void (Layout_Calculator::*edit)(int));
    // Press starts and release ends a swipe of `target`.
    void BindSwipe(std::string_view path, const char* target);
    Coroutine Swipe(std::string target);
    // Applies `steps` to the input named by a swipe target; false if unknown.
    bool EditBySwipeTarget(std::string_view target, int steps);
    // Refreshes the panel the selected tab shows.
    void RefreshSelectedPanel();
    // The result line and chart when the inputs give no M point.
    void ShowNoResult(const std::string& why);

    Routine swipeRoutine;
    // Shows the chip-EV equilibrium of the spot held: stack and ante in big
    // blinds, the own blind counted back in as at the table.
    void ShowNash(double stackBB, double anteBB);
    Routine nashRoutine_;
};

}  // namespace pushfold
