#pragma once

#include <memory>
#include <type_traits>

#include "engine/Coroutine.h"

namespace pushfold {

// `co_await NextFrame{};` resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// `co_await Seconds{t};` resumes on the first frame whose scaled time is at or
// after now + t, and never in the frame it began (so Seconds{0} = NextFrame).
struct Seconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaiters stay trivially destructible: g++ 12 double-frees a co_await whose
// full expression holds a temporary with a non-trivial destructor.
static_assert(std::is_trivially_destructible_v<NextFrame>);
static_assert(std::is_trivially_destructible_v<Seconds>);

// The caller's handle to a started routine: ask whether it still runs, or
// stop it. The owning component keeps the routine alive, not the handle, so
// dropping a handle does not stop anything. A copy of a handle is empty: a
// cloned component must not stop the original's routines.
class Routine {
public:
    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    Routine(const Routine&) noexcept {}
    Routine& operator=(const Routine& other) noexcept {
        if (this != &other) {
            state_.reset();
        }
        return *this;
    }
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&&) noexcept = default;

    bool IsRunning() const { return state_ && !state_->done && !state_->stopRequested; }
    // Ends the routine without resuming it again; already ended: nothing.
    void Stop();
    explicit operator bool() const { return state_ != nullptr; }

private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace pushfold
