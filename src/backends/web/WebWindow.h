// The page's canvas as the engine's window. Implements: a canvas that fills
// the page, sized in device pixels; pointer events (mouse, touch and pen
// alike, the first pointer only) in device pixels with y up; keys under
// SDL's names and wheel notches; size changes as
// events; real time between frames. It never waits: the page's animation
// frames pace it (WebBackend).
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "engine/WindowDevice.h"

namespace pushfold {

class WebWindow : public WindowDevice {
public:
    WebWindow();

    std::optional<InputEvent> PollEvent() override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    double WaitNextFrame(double targetFrameSeconds) override;
    // Device pixels per CSS pixel.
    float PixelsPerUnit() const override;
    float PixelsPerMm() const override;

    // From the page. Positions are device pixels from the top-left.
    void Pointer(InputEventType type, float x, float y);
    void Resize(int width, int height);
    // A browser keydown (its `key` and `code`); false for a key the engine
    // has no name for, which is dropped.
    bool Key(std::string_view key, std::string_view code);
    // Wheel notches, positive away from the user, where the pointer is.
    void Wheel(float notches);
    // Events handed to the engine so far.
    std::uint64_t EventCount() const { return handed_; }

private:
    std::deque<InputEvent> events_;
    int width_ = 1;
    int height_ = 1;
    double lastMs_ = 0;
    std::uint64_t handed_ = 0;
};

}  // namespace pushfold
