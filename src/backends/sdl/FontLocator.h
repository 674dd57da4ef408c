// Finds the text font through fontconfig. Implements: a Japanese-capable sans
// face (regular or bold) that also carries the suit and symbol glyphs the texts
// use, and a remembered answer: loading fontconfig's configuration costs
// milliseconds at every start, so the face it chose is kept in a small file
// in the user's cache folder and fontconfig is asked again only when that
// face's file, fontconfig's configuration, its caches or the top font
// folders changed. Lacks: any fallback chain; a face missing a glyph is
// simply rejected.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pushfold {

enum class FontWeight { Regular, Bold };

struct FontFile {
    std::filesystem::path path;
    int index = 0;  // face index inside a .ttc collection
};

class FontLocator {
public:
    // The face fontconfig matches for `sans:lang=ja` at that weight, or none
    // when the match lacks kana or the card suits (fontconfig always returns
    // *some* font, so the check is what makes "not installed" visible).
    static std::optional<FontFile> Find(FontWeight weight);

    // Same, for any fontconfig pattern; the glyph check still applies.
    static std::optional<FontFile> Find(const std::string& pattern, FontWeight weight);

    // Asks fontconfig itself, never the remembered answer.
    static std::optional<FontFile> Ask(const std::string& pattern, FontWeight weight);

    // The file that remembers the answer for this pattern and weight
    // ($XDG_CACHE_HOME or ~/.cache, under pushfold/); empty without either.
    static std::filesystem::path CacheFile(const std::string& pattern, FontWeight weight);
};

}  // namespace pushfold
