// Draw lists to PNG with the software renderer, no display needed (OffscreenRenderer.h).
#include "backends/sdl/OffscreenRenderer.h"

#include <SDL_image.h>

#include "platform/Log.h"

namespace pushfold {

// Renders draw lists into a memory surface and writes that surface as PNG, with no window
// involved. The constructor builds surface, software renderer and drawer in that order, each on
// top of the one before, and stops with one logged error at the first failure, leaving the later
// ones null. Draw and SavePng check for those nulls. SaveScreenshot runs the whole sequence once
// with a renderer of its own.
OffscreenRenderer::OffscreenRenderer(int width, int height, std::shared_ptr<FontCache> fonts)
    : width_(width), height_(height) {
    std::string error;
    libraries_ = SdlLibraries::Acquire(SdlSubsystem::None, error);
    if (!libraries_) {
        Log::Error("screenshot: " + error);
        return;
    }
    if (width <= 0 || height <= 0) {
        Log::Error("screenshot: bad size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_ == nullptr) {
        Log::Error(std::string("screenshot: ") + SDL_GetError());
        return;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (renderer_ == nullptr) {
        Log::Error(std::string("screenshot: ") + SDL_GetError());
        return;
    }
    // Passing a surface source is what makes SdlDrawer set up its software shortcuts. The lambda
    // holds `this`, which stays valid because the class cannot be copied or moved.
    drawer_ =
        std::make_unique<SdlDrawer>(renderer_.get(), fonts ? std::move(fonts) : std::make_shared<FontCache>(),
                                    [this] { return surface_.get(); });
}

OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::Draw(const DrawList& list, const Camera& camera) {
    if (!drawer_) {
        return;
    }
    Screen screen;
    screen.width = width_;
    screen.height = height_;
    drawer_->Draw(list, camera, screen);
    // SDL may still hold queued draw commands; presenting makes them land on the surface that
    // SavePng reads.
    SDL_RenderPresent(renderer_.get());
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& path) {
    if (surface_ == nullptr) {
        Log::Error("screenshot: nothing to save to " + path.string());
        return false;
    }
    if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
        Log::Error("screenshot: cannot write " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool SaveScreenshot(const DrawList& list, int width, int height, const std::filesystem::path& path) {
    return SaveScreenshot(list, Camera{}, width, height, path);
}

bool SaveScreenshot(const DrawList& list, const Camera& camera, int width, int height,
                    const std::filesystem::path& path) {
    // Nothing is kept between calls: each one loads its fonts and images anew.
    OffscreenRenderer offscreen(width, height);
    if (!offscreen.IsUsable()) {
        return false;
    }
    offscreen.Draw(list, camera);
    return offscreen.SavePng(path);
}

}  // namespace pushfold
