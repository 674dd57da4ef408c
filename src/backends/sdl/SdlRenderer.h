// The window's renderer. Implements: the engine's Renderer on SDL_Renderer,
// accelerated when a GPU is there and the software renderer otherwise (with
// the window framebuffer left unaccelerated, which starts far faster under X
// without a GPU); screenshots of the last frame through the offscreen path.
// Lacks: vsync (the window paces frames itself).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/FontCache.h"
#include "backends/sdl/SdlDrawer.h"
#include "backends/sdl/SdlOwned.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/Renderer.h"

namespace pushfold {

enum class RendererKind { Automatic, Software };

class SdlRenderer : public Renderer {
public:
    // Null (and `error` set) when the window takes no renderer at all.
    static std::unique_ptr<SdlRenderer> Create(SdlWindow& window, std::shared_ptr<FontCache> fonts,
                                               RendererKind kind, std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const DrawList& list, const Camera& camera, const Screen& screen) override;
    Vector2 ImageSize(std::string_view image) override;
    bool SaveScreenshot(const std::string& path) override;

    std::string Name() const;
    SdlDrawer& Drawer() { return *drawer_; }

private:
    SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<FontCache> fonts,
                SdlDrawer::SurfaceSource softwareTarget);

    RendererPtr renderer_;  // before the drawer, whose textures go first
    std::shared_ptr<FontCache> fonts_;
    std::unique_ptr<SdlDrawer> drawer_;
    DrawList last_;
    Camera lastCamera_;
    Screen lastScreen_;
};

}  // namespace pushfold
