#pragma once

#include <SDL.h>

#include <optional>

namespace pushfold {

// The size the X server really gave the window, in pixels. SDL takes a
// full-screen switch as done when it asks for it, but without a window
// manager nobody carries it out, and SDL then believes a size the window never
// got. None when SDL draws through anything but X11, or libX11 cannot be
// loaded.
std::optional<SDL_Point> X11WindowSize(SDL_Window* window);

}  // namespace pushfold
