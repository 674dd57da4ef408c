// The text face from fontconfig or its remembered answer, glyphs checked; no fallback chain (FontLocator.h).
#include "backends/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <system_error>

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

std::optional<FontFile> FontLocator::Ask(const std::string& pattern, FontWeight weight) {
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

namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A folder from an XDG variable, else from the home folder; empty without both.
fs::path UserFolder(const char* variable, const char* underHome) {
    if (std::string value = Env(variable); !value.empty() && value.front() == '/') {
        return value;
    }
    if (std::string home = Env("HOME"); !home.empty()) {
        return fs::path(home) / underHome;
    }
    return {};
}

// Modification time and size; "-" for a path that is not there. A folder's
// time changes when an entry is added, removed or renamed in it.
std::string Stamp(const fs::path& path) {
    std::error_code ec;
    const auto time = fs::last_write_time(path, ec);
    if (ec) {
        return "-";
    }
    const auto size = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
    return std::to_string(time.time_since_epoch().count()) + ":" + std::to_string(ec ? 0 : size);
}

// What fontconfig's answer depends on besides the font files themselves:
// its version, its environment, its configuration files and folders, its
// caches (rewritten by fc-cache when fonts are installed) and the font
// folders. A change in any of them asks fontconfig again.
std::string StateKey(const std::string& pattern, FontWeight weight) {
    // Built piecewise: GCC 12 at -O2 misreports the one-line concatenation (-Wrestrict).
    std::string key = "v";
    key += std::to_string(FcGetVersion());
    key += ' ';
    key += pattern;
    key += weight == FontWeight::Bold ? " bold" : " regular";
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
        key += ' ';
        key += variable;
        key += '=';
        key += Env(variable);
    }
    const fs::path configHome = UserFolder("XDG_CONFIG_HOME", ".config") / "fontconfig";
    const fs::path cacheHome = UserFolder("XDG_CACHE_HOME", ".cache") / "fontconfig";
    const fs::path dataHome = UserFolder("XDG_DATA_HOME", ".local/share") / "fonts";
    const fs::path home = Env("HOME");
    const std::string configFile = Env("FONTCONFIG_FILE");
    const fs::path configPath =
        Env("FONTCONFIG_PATH").empty() ? fs::path("/etc/fonts") : fs::path(Env("FONTCONFIG_PATH"));
    const fs::path watched[] = {
        configFile.empty() ? configPath / "fonts.conf" : fs::path(configFile),
        configPath / "conf.d",
        configHome,
        configHome / "fonts.conf",
        configHome / "conf.d",
        home.empty() ? fs::path() : home / ".fonts.conf",
        "/var/cache/fontconfig",
        cacheHome,
        "/usr/share/fonts",
        "/usr/local/share/fonts",
        dataHome,
        home.empty() ? fs::path() : home / ".fonts",
    };
    for (const fs::path& path : watched) {
        if (!path.empty()) {
            key += ' ';
            key += path.string();
            key += '=';
            key += Stamp(path);
        }
    }
    return key;
}

std::optional<FontFile> ReadRemembered(const fs::path& cache, const std::string& key) {
    std::ifstream in(cache);
    std::string storedKey, path, index, stamp;
    if (!std::getline(in, storedKey) || !std::getline(in, path) || !std::getline(in, index) ||
        !std::getline(in, stamp) || storedKey != key || path.empty() || stamp != Stamp(path)) {
        return std::nullopt;
    }
    char* end = nullptr;
    const long face = std::strtol(index.c_str(), &end, 10);
    if (index.empty() || *end != '\0' || face < 0 || face > 65535) {
        return std::nullopt;
    }
    return FontFile{path, static_cast<int>(face)};
}

// Best effort: a cache that cannot be written only costs the next start the
// fontconfig lookup. Written beside and renamed, so a reader never sees half.
void Remember(const fs::path& cache, const std::string& key, const FontFile& file) {
    const std::string path = file.path.string();
    if (key.find('\n') != std::string::npos || path.find('\n') != std::string::npos) {
        return;
    }
    std::error_code ec;
    fs::create_directories(cache.parent_path(), ec);
    const fs::path partial = cache.string() + ".partial-" + std::to_string(getpid());
    {
        std::ofstream out(partial, std::ios::trunc);
        out << key << '\n' << path << '\n' << file.index << '\n' << Stamp(file.path) << '\n';
        if (!out.flush()) {
            out.close();
            fs::remove(partial, ec);
            return;
        }
    }
    fs::rename(partial, cache, ec);
    if (ec) {
        fs::remove(partial, ec);
    }
}

}  // namespace

fs::path FontLocator::CacheFile(const std::string& pattern, FontWeight weight) {
    const fs::path folder = UserFolder("XDG_CACHE_HOME", ".cache");
    if (folder.empty()) {
        return {};
    }
    // FNV-1a of the query names the file; the key inside tells them apart for sure.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : pattern + (weight == FontWeight::Bold ? "|bold" : "|regular")) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    char name[40];
    std::snprintf(name, sizeof name, "font-%016llx", static_cast<unsigned long long>(hash));
    return folder / "pushfold" / name;
}

std::optional<FontFile> FontLocator::Find(const std::string& pattern, FontWeight weight) {
    const fs::path cache = CacheFile(pattern, weight);
    if (cache.empty()) {
        return Ask(pattern, weight);
    }
    const std::string key = StateKey(pattern, weight);
    if (auto remembered = ReadRemembered(cache, key)) {
        return remembered;
    }
    // A face that is not found is not remembered: it is asked for every time.
    auto found = Ask(pattern, weight);
    if (found) {
        Remember(cache, key, *found);
    }
    return found;
}

}  // namespace pushfold
