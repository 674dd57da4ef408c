#pragma once

#include <filesystem>
#include <string>

#include "engine/Resources.h"

namespace pushfold {

// One asset found by the registry: what it was loaded as, the name a sprite or
// audio source takes (Sprite::SetImage, AudioSource::SetClip) and the file.
struct Vek_AssetObject {
    ResourceType type = ResourceType::Template;
    std::string resourcePath;
    std::filesystem::path file;

    // The last piece of the resource path: a sprite's own name.
    std::string Name() const;
};

}  // namespace pushfold
