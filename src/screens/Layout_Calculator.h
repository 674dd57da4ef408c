#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "framework/Vek_LayoutBase.h"
#include "screens/ChartSwitch.h"
#include "gametheory/HandRange.h"
#include "training/Calculator.h"

namespace pushfold {

// The power-number calculator for use at a real table. Two panels behind two
// tabs: chip mode ("Live": blinds from a level table, stack in chips, antes
// taken as one big blind) and BB mode ("Custom": pot and stack in tenths of a
// big blind). Each edit is stored at once through UserData and nothing is
// kept here, so a restart in calculator mode opens on the same inputs.
class Layout_Calculator : public ComponentOf<Layout_Calculator, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Layout_Calculator";

    using Blind = Calculator::Blind;
    // The level's blinds, or none outside 1..36.
    static std::optional<Blind> FindBlind(int32_t level) { return Calculator::FindBlind(level); }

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

    // Each changes one input by `changeValue` steps as its Up / Down buttons
    // do (Calculator::Step), stores it and refreshes.
    void EditLiveBackCount(int changeValue) { Edit(Calculator::Input::BackCount, changeValue); }
    void EditLiveBrind(int changeValue) { Edit(Calculator::Input::Level, changeValue); }
    void EditLiveSB(int changeValue) { Edit(Calculator::Input::LiveSB, changeValue); }
    void EditLiveBB(int changeValue) { Edit(Calculator::Input::LiveBB, changeValue); }
    void EditLiveStack(int changeValue) { Edit(Calculator::Input::LiveStack, changeValue); }
    void EditCustomPot(int changeValue) { Edit(Calculator::Input::CustomPot, changeValue); }
    void EditCustomStack(int changeValue) { Edit(Calculator::Input::CustomStack, changeValue); }

    void SetLiveModeImage();
    void SetCustomModeImage();
    // Writes the result line and shades every hand that is a push at
    // backCount x mPoint.
    void SelectSell(float mPoint);
    void MakeTable();

    // Vertical drag editing of the input a row of the input table names
    // ("LiveStack", "LiveBackCount", "LiveSB", "LiveBB", "CustomPot",
    // "CustomStack"), a step by PointerDrag's distance.
    void SwipeStart(std::string_view target);
    void SwipeEnd();
    bool IsSwiping() const { return swipeRoutine.IsRunning(); }

    void Localize();

    // The hands whose power-number verdict at `effectiveM` is the answer the
    // equilibrium never plays.
    static std::vector<std::string> PartingHands(const gametheory::ClassFrequencies& push, float effectiveM);

private:
    // The last pot edit asked for less than the blinds and was held at them.
    bool potFloorHit_ = false;
    struct InputRow;
    static const InputRow kInputs[];
    // Binds the Up / Down buttons and the swipe target the rows name for `panel`.
    void BindInputs(std::string_view panel);
    void Edit(Calculator::Input input, int steps, Calculator::Ends ends = Calculator::Ends::Wrap);
    Coroutine Swipe(const InputRow& row);
    // Refreshes the panel the selected tab shows.
    void RefreshSelectedPanel();
    // The result line and chart when the inputs give no M point.
    void ShowNoResult(const std::string& why);

    Routine swipeRoutine;
    // Shows the chip-EV equilibrium of the spot held: stack and ante in big
    // blinds, the own blind counted back in as at the table. Its range in
    // notation, and a frame on each hand where the rule at `effectiveM` and
    // the equilibrium part.
    void ShowNash(double stackBB, double anteBB, float effectiveM);
    Routine nashRoutine_;
    // The chart in the run's face: the range at the effective M, or the
    // spot's equilibrium thresholds; the hands where the two part framed.
    void DrawChart();
    ChartShown chart_;
};

}  // namespace pushfold
