#include "framework/Vek_AssetObject.h"

namespace pushfold {

namespace {

constexpr ResourceType kAnyOrder[] = {ResourceType::Template, ResourceType::Sprite, ResourceType::AudioClip};

}  // namespace

std::string Vek_AssetObject::Name() const {
    const auto slash = resourcePath.rfind('/');
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

std::optional<Vek_AssetObject> Vek_AssetObject::Find(const Resources& resources,
                                                     std::string_view resourcePath,
                                                     std::optional<ResourceType> type) {
    for (ResourceType candidate : kAnyOrder) {
        if (type && *type != candidate) {
            continue;
        }
        if (auto file = resources.Find(resourcePath, candidate)) {
            return Vek_AssetObject{candidate, std::string(resourcePath), *file};
        }
    }
    return std::nullopt;
}

}  // namespace pushfold
