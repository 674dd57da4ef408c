#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace pushfold {

// A step button that repeats while held: on the button's node, started by
// its press. After kFirstDelay held on the button it steps, then faster and
// faster (kSlowInterval for the first kSlowSteps repeats, kFastInterval up to
// kFastSteps, then kFastestInterval); it stops when the pointer is up or off
// the button. A click whose hold already repeated adds no step of its own, so
// a quick tap still moves exactly one. Bound by GuardedClick::Step.
class StepRepeat : public ComponentOf<StepRepeat> {
public:
    static constexpr std::string_view kTypeName = "StepRepeat";
    static constexpr double kFirstDelay = 0.4;
    static constexpr double kSlowInterval = 0.12;
    static constexpr int kSlowSteps = 4;
    static constexpr double kFastInterval = 0.06;
    static constexpr int kFastSteps = 15;
    static constexpr double kFastestInterval = 0.03;

    StepRepeat() = default;
    // A copy starts with no step: it was bound for the original button.
    StepRepeat(const StepRepeat& other) : ComponentOf(other) {}

    std::function<void()> step;

    // The press: holds from here.
    void Begin();
    // The click: whether the hold stepped already (and forgets it).
    bool TakeRepeated();
    // The steps the current hold has repeated so far, this one included: 0
    // for a tap, so a step can grow the longer the button is held.
    int Repeats() const { return repeats_; }

protected:
    void OnDisable() override;

private:
    Coroutine Hold();
    bool StillHeld() const;

    Routine hold_;
    bool repeated_ = false;
    int repeats_ = 0;
};

}  // namespace pushfold
