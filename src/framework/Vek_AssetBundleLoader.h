#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "framework/Vek_AssetBundle.h"
#include "framework/Vek_AssetBundleSource.h"

namespace pushfold {

// Keeps the downloaded asset archives, on a node that lives for the whole
// run. Downloads run as its routines through the installed source; without
// one, every download fails at once.
class Vek_AssetBundleLoader : public ComponentOf<Vek_AssetBundleLoader> {
public:
    static constexpr std::string_view kTypeName = "Vek_AssetBundleLoader";
    using Action = std::function<void()>;

    Vek_AssetBundleLoader() = default;
    // A copy holds no archives and no source of its own.
    Vek_AssetBundleLoader(const Vek_AssetBundleLoader& other);

    std::map<std::string, std::shared_ptr<Vek_AssetBundle>> loadedBundles;

    void SetSource(std::shared_ptr<Vek_AssetBundleSource> source) { source_ = std::move(source); }

    // The download routine. Every download uses cache version 1; `version`
    // is accepted and has no effect.
    Coroutine LoadAssetBundleFromWWW(std::string assetBundleName, std::string url, Action loadingAction,
                                     Action successAction, Action errorActoin, int version = 1);
    std::optional<Vek_AssetObject> GetLoadedBundles(
        const std::string& assetBundleName, const std::string& fileName,
        std::optional<ResourceType> loadType = std::nullopt) const;
    std::optional<std::vector<Vek_AssetObject>> GetLoadedBundlesAllSprite(
        const std::string& assetBundleName) const;
    bool IsDownLoaded(const std::string& name) const;

private:
    std::shared_ptr<Vek_AssetBundleSource> source_;
};

}  // namespace pushfold
