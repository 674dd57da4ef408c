#include "platform/DataDirectory.h"

#include <cstdlib>

namespace pushfold {
namespace {

std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / "pushfold";
    }
    if (auto home = AbsoluteFromEnv("HOME"); !home.empty()) {
        return home / ".local" / "share" / "pushfold";
    }
    return ".pushfold";
}

}  // namespace pushfold
