// Screenshots without a display. Implements: the engine's draw list drawn by
// the same code as the window (SdlDrawer) through SDL's software renderer
// onto a surface, saved as PNG; needs no video driver. Lacks: anything the
// software renderer lacks (no GPU filtering, so scaled sprites are a little
// softer than on a window).
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "backends/sdl/FontCache.h"
#include "backends/sdl/SdlDrawer.h"
#include "backends/sdl/SdlLibraries.h"
#include "backends/sdl/SdlOwned.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"

namespace pushfold {

class OffscreenRenderer {
public:
    // Null fonts: found through fontconfig.
    OffscreenRenderer(int width, int height, std::shared_ptr<FontCache> fonts = nullptr);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool IsUsable() const { return renderer_ != nullptr; }
    void Draw(const DrawList& list, const Camera& camera = {});
    // Writes what was drawn last; false (and one error line) on failure.
    bool SavePng(const std::filesystem::path& path);
    SDL_Surface* Surface() const { return surface_.get(); }
    SdlDrawer* Drawer() const { return drawer_.get(); }

private:
    std::shared_ptr<SdlLibraries> libraries_;
    int width_;
    int height_;
    // In this order, so the drawer's textures go before their renderer and
    // the renderer before the surface it draws on.
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlDrawer> drawer_;
};

// The test driver's `shot FILE`: draws `list` at width x height pixels with
// the design camera (720 world units to the height) and writes a PNG.
bool SaveScreenshot(const DrawList& list, int width, int height, const std::filesystem::path& path);
bool SaveScreenshot(const DrawList& list, const Camera& camera, int width, int height,
                    const std::filesystem::path& path);

}  // namespace pushfold
