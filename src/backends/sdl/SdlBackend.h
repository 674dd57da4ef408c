// The desktop backend as a whole. Implements: the engine's four devices on
// SDL2 (window, renderer, SDL_ttf text measurement, SDL_mixer audio) sharing
// one font cache, and a frame loop that sleeps while nothing is due. Lacks:
// more than one window.
#pragma once

#include <optional>
#include <string>

#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/Engine.h"

namespace pushfold {

struct SdlOptions {
    WindowOptions window;
    RendererKind renderer = RendererKind::Automatic;
};

class SdlBackend {
public:
    // None (and `error` set) when no window or renderer can be had.
    static std::optional<Backend> Make(const SdlOptions& options, std::string& error);
    // The devices of an engine built from Make.
    static SdlWindow& Window(Engine& engine);
    static SdlRenderer& Renderer(Engine& engine);

    // Frames until the engine quits. After two frames in a row that took no
    // input and resumed no routine, it sleeps until input arrives or the
    // earliest waiting routine is due, instead of drawing the same frame.
    static void Run(Engine& engine);
};

}  // namespace pushfold
