// One TTF face per weight, resized on demand; with no face, one error line and no text (FontCache.h).
#include "backends/sdl/FontCache.h"

#include <string>

#include "engine/Resources.h"
#include "platform/Log.h"

namespace pushfold {

namespace {
int Slot(FontWeight weight) {
    return weight == FontWeight::Bold ? 1 : 0;
}
}  // namespace

FontCache::FontCache() {
    std::string error;
    libraries_ = SdlLibraries::Acquire(SdlSubsystem::None, error);
    if (!libraries_) {
        Log::Error("text: " + error);
        failed_ = true;
    }
}

FontCache::FontCache(FontFile regular, FontFile bold) : FontCache() {
    files_[0] = std::move(regular);
    files_[1] = std::move(bold);
    located_ = true;
}

FontCache::~FontCache() {
    for (TTF_Font* font : open_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

std::optional<FontFile> FontCache::ShippedFace(FontWeight weight) {
    const auto file =
        Resources::Global().Find(weight == FontWeight::Bold ? "Font/Bold" : "Font/Regular", ResourceType::Font);
    return file ? std::optional<FontFile>(FontFile{*file, 0}) : std::nullopt;
}

std::optional<FontFile> FontCache::Face(FontWeight weight) {
    if (auto shipped = ShippedFace(weight)) {
        return shipped;
    }
    return FontLocator::Find(weight);
}

void FontCache::Locate() {
    located_ = true;
    files_[0] = Face(FontWeight::Regular);
    files_[1] = Face(FontWeight::Bold);
    if (!files_[0]) {
        Log::Error(std::string("text: ") + kNoFace + " (sans:lang=ja); install fonts-noto-cjk. Texts are not drawn.");
        failed_ = true;
    } else if (!files_[1]) {
        files_[1] = files_[0];  // bold runs fall back to the regular face
    }
}

bool FontCache::Usable() {
    if (!located_ && !failed_) {
        Locate();
    }
    return !failed_;
}

TTF_Font* FontCache::Get(FontWeight weight, int pixelSize) {
    if (!Usable() || pixelSize <= 0) {
        return nullptr;
    }
    const int slot = Slot(weight);
    TTF_Font*& font = open_[slot];
    if (font == nullptr) {
        const FontFile& file = *files_[slot];
        font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
        if (font == nullptr) {
            Log::Error("text: cannot open font " + file.path.string() + ": " + TTF_GetError() +
                       ". Texts are not drawn.");
            failed_ = true;
            return nullptr;
        }
    } else if (openSize_[slot] != pixelSize && TTF_SetFontSize(font, pixelSize) != 0) {
        Log::Error("text: cannot set the font to " + std::to_string(pixelSize) +
                   " pixels: " + TTF_GetError());
        openSize_[slot] = 0;  // size unknown now: set it again next time
        return nullptr;
    }
    openSize_[slot] = pixelSize;
    return font;
}

std::optional<int> FontCache::LineSkip(int pixelSize) {
    if (auto it = lineSkips_.find(pixelSize); it != lineSkips_.end()) {
        return it->second;
    }
    TTF_Font* font = Get(FontWeight::Regular, pixelSize);
    if (font == nullptr) {
        return std::nullopt;
    }
    const int skip = TTF_FontLineSkip(font);
    lineSkips_.emplace(pixelSize, skip);
    return skip;
}

}  // namespace pushfold
