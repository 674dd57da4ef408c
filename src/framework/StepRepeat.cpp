#include "framework/StepRepeat.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/PointerInput.h"

namespace pushfold {

void StepRepeat::Begin() {
    repeated_ = false;
    repeats_ = 0;
    hold_.Stop();
    hold_ = StartRoutine(Hold());
}

bool StepRepeat::TakeRepeated() {
    return std::exchange(repeated_, false);
}

void StepRepeat::OnDisable() {
    repeated_ = false;
}

bool StepRepeat::StillHeld() const {
    Engine* engine = Engine::Current();
    if (engine == nullptr || !engine->GetPointer().IsPressed()) {
        return false;
    }
    // Slid off the button: the hold ends there, as a click would.
    return PointerInput::HitTest(engine->GetScene(), engine->GetPointer().Position()) == GetNode();
}

Coroutine StepRepeat::Hold() {
    co_await Seconds{kFirstDelay};
    for (int count = 0; StillHeld(); ++count) {
        repeated_ = true;
        ++repeats_;
        if (step) {
            step();
        }
        const double wait = count < kSlowSteps   ? kSlowInterval
                            : count < kFastSteps ? kFastInterval
                                                 : kFastestInterval;
        co_await Seconds{wait};
    }
}

}  // namespace pushfold
