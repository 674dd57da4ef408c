#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

    // The first template, sprite or audio clip (only `type`, when given)
    // that `resources` holds under the path. Throws BadResourcePathError for
    // a path that would leave its roots.
    static std::optional<Vek_AssetObject> Find(const Resources& resources, std::string_view resourcePath,
                                               std::optional<ResourceType> type);
};

}  // namespace pushfold
