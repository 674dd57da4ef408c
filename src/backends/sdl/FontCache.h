// The open TTF faces of the SDL backend. Implements: regular and bold faces,
// found through fontconfig or given as files, opened per pixel size on first
// use. Lacks: glyph fallback to another font; a face that cannot be opened
// leaves texts undrawn, after one error line.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "backends/sdl/FontLocator.h"
#include "backends/sdl/SdlLibraries.h"

namespace pushfold {

class FontCache {
public:
    // Faces from fontconfig (`sans:lang=ja`).
    FontCache();
    // Faces from these files (tests, or a user's choice); bold may be the same file.
    FontCache(FontFile regular, FontFile bold);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The face at `pixelSize` pixels per em, or null when no face can be had
    // (reported once, as one error line).
    TTF_Font* Get(FontWeight weight, int pixelSize);
    bool Usable();

private:
    void Locate();

    std::shared_ptr<SdlLibraries> libraries;
    bool located = false;
    bool failed = false;
    std::optional<FontFile> files[2];
    std::map<std::pair<FontWeight, int>, TTF_Font*> open;
};

}  // namespace pushfold
