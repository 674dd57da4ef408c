#pragma once

#include <optional>

#include "engine/InputEvent.h"
#include "engine/Screen.h"

namespace pushfold {

// The window and its event queue, and the pacing of frames.
class WindowDevice {
public:
    virtual ~WindowDevice() = default;

    // The next pending event, or none.
    virtual std::optional<InputEvent> PollEvent() = 0;
    virtual int Width() const = 0;  // pixels
    virtual int Height() const = 0;
    // Waits out the rest of the frame for the target length (0: no wait) and
    // returns the seconds since the previous call: real time on a window,
    // a fixed virtual step headless.
    virtual double WaitNextFrame(double targetFrameSeconds) = 0;
    // Pixels per unit of the window's own coordinates (a CSS pixel in a
    // page): 1 unless the window says otherwise.
    virtual float PixelsPerUnit() const { return 1; }
    // Pixels per millimetre of the screen, as well as the window can tell:
    // a unit is a reference pixel (1/96 inch) unless the window knows better.
    virtual float PixelsPerMm() const { return PixelsPerUnit() * Screen::kReferencePixelsPerMm; }
};

}  // namespace pushfold
