// The window renderer, accelerated or software; no vsync (SdlRenderer.h).
#include "backends/sdl/SdlRenderer.h"

#include <cstdlib>
#include <filesystem>

#include "backends/sdl/OffscreenRenderer.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

// No render node: no GPU to accelerate with (a container, CI, plain Xvfb).
bool HasGpu() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SdlWindow& window, std::shared_ptr<FontCache> fonts,
                                                 RendererKind kind, std::string& error) {
    SDL_Renderer* renderer = nullptr;
    if (kind == RendererKind::Automatic && HasGpu()) {
        renderer = SDL_CreateRenderer(window.Native(), -1, SDL_RENDERER_ACCELERATED);
    }
    SdlDrawer::SurfaceSource target;
    if (renderer == nullptr) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window.Native(), -1, SDL_RENDERER_SOFTWARE);
        // The software renderer draws on the window's surface, which a resize replaces.
        target = [native = window.Native()] { return SDL_GetWindowSurface(native); };
    }
    if (renderer == nullptr) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, std::move(fonts), std::move(target)));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<FontCache> fonts,
                         SdlDrawer::SurfaceSource softwareTarget)
    : renderer_(renderer),
      fonts_(fonts),
      drawer_(std::make_unique<SdlDrawer>(renderer, fonts, std::move(softwareTarget))) {}

SdlRenderer::~SdlRenderer() = default;

std::string SdlRenderer::Name() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name != nullptr ? info.name : "unknown";
}

void SdlRenderer::Render(const DrawList& list, const Camera& camera, const Screen& screen) {
    drawer_->Draw(list, camera, screen);
    SDL_RenderPresent(renderer_.get());
    last_ = list;
    lastCamera_ = camera;
    lastScreen_ = screen;
}

Vector2 SdlRenderer::ImageSize(std::string_view image) {
    return drawer_->ImageSize(image);
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    // Drawn again offscreen: the window's back buffer is undefined after a
    // present on some drivers.
    OffscreenRenderer offscreen(lastScreen_.width, lastScreen_.height, fonts_);
    if (!offscreen.IsUsable()) {
        return false;
    }
    offscreen.Draw(last_, lastCamera_);
    return offscreen.SavePng(path);
}

}  // namespace pushfold
