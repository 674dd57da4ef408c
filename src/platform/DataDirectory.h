#pragma once

#include <filesystem>

namespace pushfold {

// Where the user's store lives unless --data-dir says otherwise:
// $XDG_DATA_HOME/pushfold, else $HOME/.local/share/pushfold. A relative or
// empty XDG_DATA_HOME is ignored, as the XDG rules ask. With neither variable
// usable the answer is the relative folder ".pushfold".
std::filesystem::path DefaultDataDirectory();

// Where downloaded asset archives are cached, by the same rules:
// $XDG_CACHE_HOME/pushfold, else $HOME/.cache/pushfold, else ".pushfold/cache".
std::filesystem::path DefaultCacheDirectory();

}  // namespace pushfold
