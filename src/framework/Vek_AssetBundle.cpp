#include "framework/Vek_AssetBundle.h"

#include <utility>

namespace pushfold {

Vek_AssetBundle::Vek_AssetBundle(std::string name, std::filesystem::path folder,
                                 std::vector<std::string> entries)
    : name_(std::move(name)),
      folder_(std::move(folder)),
      entries_(std::move(entries)),
      resources_(std::vector<std::filesystem::path>{folder_}) {}

std::optional<Vek_AssetObject> Vek_AssetBundle::Find(std::string_view fileName,
                                                     std::optional<ResourceType> type) const {
    try {
        return Vek_AssetObject::Find(resources_, fileName, type);
    } catch (const BadResourcePathError&) {
        // A name that would leave the archive's folder names nothing in it.
    }
    return std::nullopt;
}

std::vector<Vek_AssetObject> Vek_AssetBundle::AllSprites() const {
    std::vector<Vek_AssetObject> out;
    for (const std::string& entry : entries_) {
        const std::filesystem::path path(entry);
        for (std::string_view extension : Resources::Extensions(ResourceType::Sprite)) {
            if (path.extension() == extension) {
                std::filesystem::path stem = path;
                stem.replace_extension();
                out.push_back({ResourceType::Sprite, stem.generic_string(), folder_ / path});
            }
        }
    }
    return out;
}

}  // namespace pushfold
