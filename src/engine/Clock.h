#pragma once

#include <cstdint>

namespace pushfold {

// The frame clock. The frame loop calls Advance once at the start of each
// frame; everything read during the frame sees the same values.
class Clock {
public:
    // Scaled seconds since the clock began: one value throughout a frame.
    double Time() const { return time_; }
    // The scaled step of this frame (unscaled step x time scale).
    double DeltaTime() const { return deltaTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Frames begun so far; 0 before the first Advance.
    std::uint64_t FrameCount() const { return frameCount_; }

    // 1 is real time, 0 freezes scaled time; negative values count as 0.
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Frames per second the loop aims for; 0 or less means as fast as possible.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // The wall time one frame should take at the target rate (0: unlimited).
    double TargetFrameSeconds() const { return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0; }

    // Starts the next frame after `unscaledSeconds` of real (or virtual) time.
    void Advance(double unscaledSeconds);

private:
    double time_ = 0;
    double deltaTime_ = 0;
    double unscaledTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double timeScale_ = 1;
    int targetFrameRate_ = 60;
    std::uint64_t frameCount_ = 0;
};

}  // namespace pushfold
