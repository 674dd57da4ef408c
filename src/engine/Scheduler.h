#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Clock.h"
#include "engine/Routine.h"

namespace pushfold {

class Component;

// Resumes routines on the clock. Components start routines through
// Component::StartRoutine; the frame loop calls ResumeDue once per frame.
class Scheduler {
public:
    explicit Scheduler(Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    const Clock& GetClock() const { return clock_; }

    // Runs the body's first step at once, up to its first co_await.
    std::shared_ptr<RoutineState> Start(Component& owner, Coroutine body);
    // Resumes, in start order, every routine whose wait is over. Routines
    // started during the pass wait for the next frame.
    void ResumeDue();
    void Stop(RoutineState& state);

    std::size_t RunningCount() const;

    // For a backend that sleeps while idle: the scaled time at which the
    // earliest waiting routine is due (at or before now for one waiting on
    // the next frame), or none when no routine waits; and how many resumes
    // ResumeDue has made so far, to tell whether a frame ran any routine.
    std::optional<double> NextWakeTime() const;
    std::uint64_t ResumeCount() const { return resumeCount_; }

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);

    Clock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::uint64_t resumeCount_ = 0;
};

}  // namespace pushfold
