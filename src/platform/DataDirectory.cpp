#include "platform/DataDirectory.h"

#include <cstdlib>

namespace pushfold {
namespace {

namespace fs = std::filesystem;

fs::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

fs::path XdgDirectory(const char* variable, const fs::path& underHome, const fs::path& last) {
    if (auto xdg = AbsoluteFromEnv(variable); !xdg.empty()) {
        return xdg / "pushfold";
    }
    if (auto home = AbsoluteFromEnv("HOME"); !home.empty()) {
        return home / underHome / "pushfold";
    }
    return last;
}

}  // namespace

fs::path DefaultDataDirectory() {
    return XdgDirectory("XDG_DATA_HOME", ".local/share", ".pushfold");
}

fs::path DefaultCacheDirectory() {
    return XdgDirectory("XDG_CACHE_HOME", ".cache", ".pushfold/cache");
}

}  // namespace pushfold
