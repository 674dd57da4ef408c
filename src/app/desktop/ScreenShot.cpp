// The desktop's screenshots: the engine's last draw list drawn by the
// offscreen renderer and saved as a PNG (ScreenShot.h).
#include "app/ScreenShot.h"

#include <SDL.h>

#include <filesystem>
#include <string>

#include "app/ScriptRunner.h"
#include "backends/sdl/FontCache.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "engine/Engine.h"

namespace pushfold {

// Kept between shots, so that a run of screenshots at one size reuses a single renderer and font
// cache.
struct ScreenShot::Parts {
    std::shared_ptr<FontCache> fonts;
    std::unique_ptr<OffscreenRenderer> offscreen;
};

ScreenShot::ScreenShot(std::shared_ptr<FontCache> fonts) : parts_(std::make_unique<Parts>()) {
    parts_->fonts = std::move(fonts);
}

// Defined here and not in the header because unique_ptr needs the complete Parts to delete it.
ScreenShot::~ScreenShot() = default;

void ScreenShot::Take(Engine& engine, std::string_view file) {
    const Screen& screen = engine.GetScreen();
    if (!parts_->fonts) {
        parts_->fonts = std::make_shared<FontCache>();
    }
    std::unique_ptr<OffscreenRenderer>& offscreen = parts_->offscreen;
    const SDL_Surface* surface = offscreen ? offscreen->Surface() : nullptr;
    // A null surface covers both the first shot and a renderer that has none; otherwise the
    // renderer is replaced only when the screen size has changed.
    if (!surface || surface->w != screen.width || surface->h != screen.height) {
        // Frees the old renderer before the new one is made, so the two never exist together.
        offscreen.reset();
        offscreen = std::make_unique<OffscreenRenderer>(screen.width, screen.height, parts_->fonts);
    }
    if (!offscreen->IsUsable()) {
        throw ScriptError("shot: no offscreen renderer (see the log)");
    }
    offscreen->Draw(engine.LastDrawList(), engine.GetScene().GetCamera());
    if (!offscreen->SavePng(std::filesystem::path(std::string(file)))) {
        throw ScriptError("shot: could not write \"" + std::string(file) + "\" (see the log)");
    }
}

}  // namespace pushfold
