#include "engine/Routine.h"

#include "engine/Scheduler.h"

namespace pushfold {

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    RoutineState& s = *h.promise().state;
    s.wakeFrame = s.scheduler->GetClock().FrameCount() + 1;
    s.wakeTime = 0;
}

void Seconds::await_suspend(Coroutine::Handle h) const noexcept {
    RoutineState& s = *h.promise().state;
    const Clock& clock = s.scheduler->GetClock();
    s.wakeFrame = clock.FrameCount() + 1;
    // A NaN or negative wait would never end or end at once; both mean "next frame".
    s.wakeTime = clock.Time() + (seconds > 0 ? seconds : 0);
}

void Routine::Stop() {
    if (state_ && !state_->done && state_->scheduler) {
        state_->scheduler->Stop(*state_);
    }
}

}  // namespace pushfold
