// The web backend as a whole: the canvas window, the 2D renderer, text
// measured with the page's font, WebAudio, and the frame loop on the page's
// animation frames. As on the desktop, after two frames in a row that took
// no input and resumed no routine, no frame is drawn until input arrives or
// the earliest waiting routine is due (the page then asks for no animation
// frame at all).
#pragma once

#include "backends/web/WebWindow.h"
#include "engine/Engine.h"

namespace pushfold {

class WebBackend {
public:
    static Backend Make();
    static WebWindow& Window(Engine& engine);

    // Hands the engine to the page's frame loop and returns; the page calls
    // back for every frame from then on. `afterFrame` runs after each one;
    // while it returns true, frames keep coming even on a still screen.
    using AfterFrame = bool (*)();
    static void Start(Engine& engine, AfterFrame afterFrame = nullptr);
    // Asks for a frame soon (after something outside the engine changed).
    static void Wake();
};

}  // namespace pushfold
