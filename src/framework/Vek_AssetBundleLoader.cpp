#include "framework/Vek_AssetBundleLoader.h"

#include <utility>

#include "platform/Log.h"

namespace pushfold {

namespace {

void Failed(const std::string& name) {
    Log::Error("Vek_Asset: downloading " + name + " failed");
}

void Call(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

}  // namespace

Vek_AssetBundleLoader::Vek_AssetBundleLoader(const Vek_AssetBundleLoader& other) : ComponentOf(other) {}

Coroutine Vek_AssetBundleLoader::LoadAssetBundleFromWWW(std::string assetBundleName, std::string url,
                                                        Action loadingAction, Action successAction,
                                                        Action errorActoin, int /*version*/) {
    if (loadedBundles.contains(assetBundleName)) {
        Call(successAction);
        co_return;
    }
    // Keep the source alive for the whole download, even if it is replaced.
    const std::shared_ptr<Vek_AssetBundleSource> source = source_;
    if (!source) {
        Failed(assetBundleName);
        Call(errorActoin);
        co_return;
    }
    while (!source->IsReady()) {
        co_await NextFrame{};
    }
    // Owned by this frame: stopping the routine mid-fetch releases it too.
    std::unique_ptr<Vek_AssetBundleSource::Fetch> fetch = source->Start(assetBundleName, url, 1);
    if (!fetch) {
        Failed(assetBundleName);
        Call(errorActoin);
        co_return;
    }
    while (!fetch->IsDone()) {
        Call(loadingAction);
        co_await NextFrame{};
    }
    if (!fetch->Error().empty()) {
        Failed(assetBundleName);
        Call(errorActoin);
        co_return;
    }
    if (std::shared_ptr<Vek_AssetBundle> bundle = fetch->TakeBundle()) {
        loadedBundles[assetBundleName] = std::move(bundle);
        Log::Info("Vek_Asset: downloading " + assetBundleName + " finished");
        Call(successAction);
        co_return;
    }
    Failed(assetBundleName);
    Call(errorActoin);
}

std::optional<Vek_AssetObject> Vek_AssetBundleLoader::GetLoadedBundles(
    const std::string& assetBundleName, const std::string& fileName,
    std::optional<ResourceType> loadType) const {
    auto it = loadedBundles.find(assetBundleName);
    if (it == loadedBundles.end() || !it->second) {
        return std::nullopt;
    }
    return it->second->Find(fileName, loadType);
}

std::optional<std::vector<Vek_AssetObject>> Vek_AssetBundleLoader::GetLoadedBundlesAllSprite(
    const std::string& assetBundleName) const {
    auto it = loadedBundles.find(assetBundleName);
    if (it == loadedBundles.end() || !it->second) {
        return std::nullopt;
    }
    return it->second->AllSprites();
}

bool Vek_AssetBundleLoader::IsDownLoaded(const std::string& name) const {
    return loadedBundles.contains(name);
}

}  // namespace pushfold
