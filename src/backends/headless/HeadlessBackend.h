#pragma once

// The headless backend: window, renderer, text measurement and audio with no
// screen, no sound and a virtual clock (1/60 s a frame unless told).

#include "backends/headless/HeadlessAudio.h"
#include "backends/headless/HeadlessRenderer.h"
#include "backends/headless/HeadlessWindow.h"
#include "engine/Engine.h"

namespace pushfold {

struct HeadlessOptions {
    int width = 1280;
    int height = 720;
    double frameSeconds = 1.0 / 60.0;
    // A phone's glass, say, for its compact form: 0 for a reference pixel.
    float pixelsPerMm = 0;
};

class HeadlessBackend {
public:
    static Backend Make(const HeadlessOptions& options = {});
    // The devices of an engine built from Make, for tests to inspect.
    static HeadlessWindow& Window(Engine& engine);
    static HeadlessRenderer& Renderer(Engine& engine);
    static HeadlessAudio& Audio(Engine& engine);
};

}  // namespace pushfold
