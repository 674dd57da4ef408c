// Asks fontconfig for the text face and checks its glyphs; no fallback chain (FontLocator.h).
#include "backends/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace pushfold {

namespace {

// Glyphs every screen text needs: kana, the four suits, the infinity of the chart.
constexpr FcChar32 kRequiredGlyphs[] = {0x3042, 0x2660, 0x2665, 0x2666, 0x2663, 0x221E, 0xFF1A, 0x3000};

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

std::optional<FontFile> FontLocator::Find(FontWeight weight) {
    return Find("sans:lang=ja", weight);
}

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

// Loaded once: reading fontconfig's configuration and caches costs a few
// milliseconds, paid again by every lookup otherwise.
FcConfig* SharedConfig() {
    static const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    return config.get();
}

}  // namespace

std::optional<FontFile> FontLocator::Find(const std::string& pattern, FontWeight weight) {
    FcConfig* config = SharedConfig();
    if (config == nullptr) {
        return std::nullopt;
    }
    std::optional<FontFile> found;
    PatternPtr query(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (query) {
        FcPatternAddInteger(query.get(), FC_WEIGHT,
                            weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcConfigSubstitute(config, query.get(), FcMatchPattern);
        FcDefaultSubstitute(query.get());
        FcResult result = FcResultNoMatch;
        PatternPtr match(FcFontMatch(config, query.get(), &result));
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) == FcResultMatch) {
            bool complete = true;
            for (FcChar32 glyph : kRequiredGlyphs) {
                complete = complete && FcCharSetHasChar(charset, glyph);
            }
            FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
            if (complete) {
                found = FontFile{reinterpret_cast<const char*>(file), index};
            }
        }
    }
    return found;
}

}  // namespace pushfold
