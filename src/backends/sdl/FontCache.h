// The open TTF faces of the SDL backend. Implements: regular and bold faces,
// the app's own (cut at build time to the characters its texts use), else
// found through fontconfig, or given as files; one open face per weight that
// is resized to the pixel size asked for (a CJK face costs megabytes of
// FreeType memory, so one per size would not do). Lacks: glyph fallback to another font; a face that cannot
// be opened leaves texts undrawn, after one error line.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/FontLocator.h"
#include "backends/sdl/SdlLibraries.h"

namespace pushfold {

class FontCache {
public:
    // The shipped faces (ShippedFace), or fontconfig's (`sans:lang=ja`) for a
    // weight the assets lack.
    FontCache();
    // Faces from these files (tests, or a user's choice); bold may be the same file.
    FontCache(FontFile regular, FontFile bold);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The face at `pixelSize` pixels per em, or null when no face can be had
    // (reported once, as one error line). The face is shared: it keeps that
    // size only until the next Get of the same weight at another size.
    TTF_Font* Get(FontWeight weight, int pixelSize);
    // The regular face's line skip at `pixelSize`, without resizing the face
    // when that size was seen before; nothing when no face can be had.
    std::optional<int> LineSkip(int pixelSize);
    bool Usable();

    // The face the build cut from fontconfig's choice to the app's own texts
    // ("Font/Regular", "Font/Bold" among the assets): a full CJK face costs
    // megabytes of FreeType tables, the cut one a few hundred kilobytes.
    static std::optional<FontFile> ShippedFace(FontWeight weight);
    // The face a default FontCache opens at that weight: the shipped one,
    // else fontconfig's; none when neither can be had.
    static std::optional<FontFile> Face(FontWeight weight);
    // What is missing when Face finds nothing, for the messages that say so.
    static constexpr const char* kNoFace =
        "no text face among the assets (Font/Regular) and no Japanese-capable font found through fontconfig";

private:
    void Locate();

    std::shared_ptr<SdlLibraries> libraries_;
    bool located_ = false;
    bool failed_ = false;
    std::optional<FontFile> files_[2];
    TTF_Font* open_[2] = {nullptr, nullptr};
    int openSize_[2] = {0, 0};
    std::map<int, int> lineSkips_;  // pixel size -> regular line skip
};

}  // namespace pushfold
