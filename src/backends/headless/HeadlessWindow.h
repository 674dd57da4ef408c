#pragma once

// Headless stand-in for the window: no surface, a fixed size, and a virtual
// clock that advances a fixed step per frame without waiting. Events come
// only from Push (tests, the script driver); the engine's own pointer queue
// is the usual way in.

#include <deque>

#include "engine/WindowDevice.h"

namespace pushfold {

class HeadlessWindow : public WindowDevice {
public:
    explicit HeadlessWindow(int width = 1280, int height = 720, double frameSeconds = 1.0 / 60.0)
        : width_(width), height_(height), frameSeconds_(frameSeconds) {}

    std::optional<InputEvent> PollEvent() override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // Never sleeps: every frame is exactly the virtual step.
    double WaitNextFrame(double) override { return frameSeconds_; }

    float PixelsPerMm() const override { return pixelsPerMm_ > 0 ? pixelsPerMm_ : WindowDevice::PixelsPerMm(); }
    // 0: a reference pixel. Takes effect at the next Resized event.
    void SetPixelsPerMm(float pixelsPerMm) { pixelsPerMm_ = pixelsPerMm; }
    // A window that changes size: the engine reads the new size from the event.
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
        events_.push_back({InputEventType::Resized, {}, width, height});
    }

    void Push(const InputEvent& event) { events_.push_back(event); }
    void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
    double FrameSeconds() const { return frameSeconds_; }

private:
    int width_;
    int height_;
    double frameSeconds_;
    float pixelsPerMm_ = 0;
    std::deque<InputEvent> events_;
};

}  // namespace pushfold
