// Opens TTF faces per pixel size; with no face, one error line and no text (FontCache.h).
#include "backends/sdl/FontCache.h"

#include "platform/Log.h"

namespace pushfold {

namespace {
int Slot(FontWeight weight) {
    return weight == FontWeight::Bold ? 1 : 0;
}
}  // namespace

FontCache::FontCache() {
    std::string error;
    libraries = SdlLibraries::Acquire(SdlSubsystem::None, error);
    if (!libraries) {
        Log::Error("text: " + error);
        failed = true;
    }
}

FontCache::FontCache(FontFile regular, FontFile bold) : FontCache() {
    files[0] = std::move(regular);
    files[1] = std::move(bold);
    located = true;
}

FontCache::~FontCache() {
    for (auto& [key, font] : open) {
        TTF_CloseFont(font);
    }
}

void FontCache::Locate() {
    located = true;
    files[0] = FontLocator::Find(FontWeight::Regular);
    files[1] = FontLocator::Find(FontWeight::Bold);
    if (!files[0]) {
        Log::Error(
            "text: no Japanese-capable font found through fontconfig (sans:lang=ja); install fonts-noto-cjk. "
            "Texts are not drawn.");
        failed = true;
    } else if (!files[1]) {
        files[1] = files[0];  // bold runs fall back to the regular face
    }
}

bool FontCache::Usable() {
    if (!located && !failed) {
        Locate();
    }
    return !failed;
}

TTF_Font* FontCache::Get(FontWeight weight, int pixelSize) {
    if (!Usable() || pixelSize <= 0) {
        return nullptr;
    }
    const auto key = std::make_pair(weight, pixelSize);
    if (auto it = open.find(key); it != open.end()) {
        return it->second;
    }
    const FontFile& file = *files[Slot(weight)];
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (font == nullptr) {
        Log::Error("text: cannot open font " + file.path.string() + ": " + TTF_GetError() +
                   ". Texts are not drawn.");
        failed = true;
        return nullptr;
    }
    open.emplace(key, font);
    return font;
}

}  // namespace pushfold
