#include "backends/sdl/X11WindowSize.h"

#include <SDL_syswm.h>

#include <string>

#include "platform/SharedLibrary.h"

namespace pushfold {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// SDL links libX11 already; it is opened here rather than linked so the
// program's own dependencies stay as they are.
struct X11Functions {
    int (*Sync)(Display*, int) = nullptr;
    int (*GetWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
};

bool Bind(SharedLibrary& library, X11Functions& x, std::string&) {
    return library.Bind("XSync", x.Sync) && library.Bind("XGetWindowAttributes", x.GetWindowAttributes);
}

}  // namespace

std::optional<SDL_Point> X11WindowSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    std::string error;
    const X11Functions* x = LoadLibraryOnce<X11Functions>("libX11.so.6", "libx11-6", Bind, error);
    if (x == nullptr) {
        return std::nullopt;
    }
    // Whatever SDL asked for has reached the server before it is asked back.
    x->Sync(info.info.x11.display, 0);
    XWindowAttributes attributes;
    if (x->GetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return std::nullopt;
    }
    return SDL_Point{attributes.width, attributes.height};
}

#else

std::optional<SDL_Point> X11WindowSize(SDL_Window*) {
    return std::nullopt;
}

#endif

}  // namespace pushfold
