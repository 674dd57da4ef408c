#include "engine/Scheduler.h"

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

// Frame times are sums of float-ish steps; a wait that ends within a
// microsecond of a frame counts as over, so 30 frames of 1/60 s make 0.5 s.
constexpr double kTimeSlack = 1e-6;

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

Scheduler::~Scheduler() {
    for (auto& state : routines_) {
        Finish(*state);
    }
}

std::shared_ptr<RoutineState> Scheduler::Start(Component& owner, Coroutine body) {
    Coroutine::Handle handle = body.Release();
    if (!handle) {
        return nullptr;
    }
    auto state = std::make_shared<RoutineState>();
    state->frame = handle;
    state->scheduler = this;
    state->owner = &owner;
    handle.promise().state = state.get();
    routines_.push_back(state);
    Resume(state);
    return state;
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->running = true;
    state->frame.resume();
    state->running = false;
    auto handle = Coroutine::Handle::from_address(state->frame.address());
    if (handle.promise().error) {
        // One line, naming the node and what failed; only this routine ends.
        const Component* owner = state->owner.Get();
        const std::string where =
            owner && owner->GetNode() ? owner->GetNode()->GetName() : "a destroyed node";
        Log::Error("routine on \"" + where + "\" stopped: " + Describe(handle.promise().error));
        Finish(*state);
        return;
    }
    if (handle.done() || state->stopRequested) {
        Finish(*state);
    }
}

void Scheduler::Finish(RoutineState& state) {
    if (state.done) {
        return;
    }
    state.done = true;
    // Destroying the frame runs the body's local destructors, which may stop
    // or start other routines; this one is already marked done.
    std::coroutine_handle<> frame = std::exchange(state.frame, {});
    frame.destroy();
}

void Scheduler::Stop(RoutineState& state) {
    if (state.done) {
        return;
    }
    if (state.running) {
        state.stopRequested = true;  // freed by Resume once it suspends
        return;
    }
    Finish(state);
}

void Scheduler::ResumeDue() {
    const std::uint64_t frame = clock_.FrameCount();
    const double now = clock_.Time() + kTimeSlack;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> state = routines_[i];
        if (state->done || state->stopRequested || state->running) {
            continue;
        }
        if (frame >= state->wakeFrame && now >= state->wakeTime) {
            ++resumeCount_;
            Resume(state);
        }
    }
    std::erase_if(routines_, [](const auto& s) { return s->done; });
}

std::optional<double> Scheduler::NextWakeTime() const {
    std::optional<double> earliest;
    for (const auto& state : routines_) {
        if (state->done || state->stopRequested) {
            continue;
        }
        if (!earliest || state->wakeTime < *earliest) {
            earliest = state->wakeTime;
        }
    }
    return earliest;
}

std::size_t Scheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->done; }));
}

}  // namespace pushfold
