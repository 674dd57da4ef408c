#include "framework/Vek_Asset.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/Scene.h"
#include "engine/TemplateLoader.h"
#include "framework/AssetBundleCache.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

bool IsSpriteFile(const std::filesystem::path& file) {
    for (std::string_view extension : Resources::Extensions(ResourceType::Sprite)) {
        if (file.extension() == extension) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Vek_Asset::Initialize(Scene& scene) {
    if (isInitialized && assetBundleLoader) {
        return;
    }
    Node* node = scene.Root().CreateChild("Vek_AssetBundleLoader");
    assetBundleLoader = node->AddComponent<Vek_AssetBundleLoader>();
    // Downloads go to the user's cache folder; tests swap in their own.
    assetBundleLoader->SetSource(AssetBundleCache::Shared());
    isInitialized = true;
}

void Vek_Asset::Add(const std::string& assetName, AssetType assetType, std::string target,
                    std::string fileName, std::optional<ResourceType> type) {
    if (assetType == AssetType::AssetBundle) {
        target = target.substr(0, target.find('/'));
    }
    types[assetName] = assetType;
    targets[assetName] = std::move(target);
    fileNames[assetName] = fileName.empty() ? assetName : std::move(fileName);
    if (type) {
        typeofs[assetName] = *type;
    }
}

bool Vek_Asset::IsAdded(const std::string& assetName) {
    return types.contains(assetName);
}

std::string Vek_Asset::ResourcePath(const std::string& assetName) {
    auto target = targets.find(assetName);
    auto file = fileNames.find(assetName);
    if (target == targets.end() || file == fileNames.end()) {
        return {};
    }
    return Join(target->second, file->second);
}

void Vek_Asset::LogNotAdded(const std::string& key) {
    Log::Error("Vek_Asset: \"" + key + "\" was never added");
}

void Vek_Asset::LogNull(const std::string& key, const std::string& call) {
    Log::Warning("Vek_Asset: \"" + key + "\": " + call + "( " + Join(targets[key], key) +
                 " ) gave nothing");
}

void Vek_Asset::LogBadPath(const std::string& key, const BadResourcePathError& error) {
    Log::Error("Vek_Asset: \"" + key + "\": " + error.what());
}

Vek_AssetBundleLoader* Vek_Asset::DownloadedLoader(const std::string& archive) {
    Vek_AssetBundleLoader* loader = assetBundleLoader.Get();
    if (!loader || !loader->IsDownLoaded(archive)) {
        Log::Warning("Vek_Asset: \"" + archive + "\" is not downloaded");
        return nullptr;
    }
    return loader;
}

std::unique_ptr<Node> Vek_Asset::Instantiate(const std::string& fileName) {
    auto type = types.find(fileName);
    if (type == types.end()) {
        throw AssetNotAddedError("Vek_Asset : [" + fileName + "] is not added!");
    }
    if (type->second == AssetType::AssetBundle) {
        return nullptr;
    }
    // A broken template gets its own error line from the loader; either way
    // the registry reports the key that came back empty.
    std::unique_ptr<Node> node =
        TemplateLoader::Global().Instantiate(ResourcePath(fileName), TemplateLoader::IfMissing::Quiet);
    if (!node) {
        LogNull(fileName, "TemplateLoader::Instantiate");
    }
    return node;
}

std::optional<Vek_AssetObject> Vek_Asset::Load(const std::string& fileName) {
    auto type = typeofs.find(fileName);
    return Load(fileName, type == typeofs.end() ? std::nullopt : std::optional<ResourceType>(type->second));
}

std::optional<Vek_AssetObject> Vek_Asset::Load(const std::string& fileName,
                                               std::optional<ResourceType> loadType) {
    auto type = types.find(fileName);
    if (type == types.end()) {
        LogNotAdded(fileName);
        return std::nullopt;
    }
    if (type->second == AssetType::AssetBundle) {
        const std::string& archive = targets[fileName];
        Vek_AssetBundleLoader* loader = DownloadedLoader(archive);
        if (!loader) {
            return std::nullopt;
        }
        return loader->GetLoadedBundles(archive, fileNames[fileName], loadType);
    }
    const std::string path = ResourcePath(fileName);
    std::optional<Vek_AssetObject> found;
    try {
        found = Vek_AssetObject::Find(Resources::Global(), path, loadType);
    } catch (const BadResourcePathError& e) {
        LogBadPath(fileName, e);
        return std::nullopt;
    }
    if (!found) {
        LogNull(fileName, "Resources::Find");
    }
    return found;
}

std::optional<std::string> Vek_Asset::LoadSprite(const std::string& fileName) {
    if (auto asset = Load(fileName, ResourceType::Sprite)) {
        return asset->resourcePath;
    }
    return std::nullopt;
}

std::optional<std::string> Vek_Asset::LoadAudioClip(const std::string& fileName) {
    if (auto asset = Load(fileName, ResourceType::AudioClip)) {
        return asset->resourcePath;
    }
    return std::nullopt;
}

const Node* Vek_Asset::LoadTemplate(const std::string& fileName) {
    auto asset = Load(fileName, ResourceType::Template);
    if (!asset) {
        return nullptr;
    }
    if (types[fileName] == AssetType::AssetBundle) {
        // Archive templates are not built by the loader yet.
        return nullptr;
    }
    return TemplateLoader::Global().Load(asset->resourcePath);
}

std::optional<std::vector<Vek_AssetObject>> Vek_Asset::FindAllSprites(const std::string& resourcePath) {
    Resources::CheckPath(resourcePath);
    for (const std::filesystem::path& root : Resources::Global().GetRoots()) {
        const std::filesystem::path folder = root / resourcePath;
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            continue;
        }
        std::vector<Vek_AssetObject> sprites;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.is_regular_file(ec) && IsSpriteFile(entry.path())) {
                sprites.push_back(
                    {ResourceType::Sprite, resourcePath + "/" + entry.path().stem().string(), entry.path()});
            }
        }
        if (!sprites.empty()) {
            std::sort(sprites.begin(), sprites.end(),
                      [](const auto& a, const auto& b) { return a.resourcePath < b.resourcePath; });
            return sprites;
        }
    }
    if (auto file = Resources::Global().Find(resourcePath, ResourceType::Sprite)) {
        return std::vector<Vek_AssetObject>{{ResourceType::Sprite, resourcePath, *file}};
    }
    return std::nullopt;
}

std::optional<std::vector<Vek_AssetObject>> Vek_Asset::LoadAllSprite(const std::string& fileName) {
    auto type = types.find(fileName);
    if (type == types.end()) {
        LogNotAdded(fileName);
        return std::nullopt;
    }
    if (type->second == AssetType::AssetBundle) {
        const std::string& archive = targets[fileName];
        Vek_AssetBundleLoader* loader = DownloadedLoader(archive);
        if (!loader) {
            return std::nullopt;
        }
        return loader->GetLoadedBundlesAllSprite(archive);
    }
    try {
        // Here the key itself is the file name, whatever was registered.
        if (auto sprites = FindAllSprites(Join(targets[fileName], fileName))) {
            return sprites;
        }
    } catch (const BadResourcePathError& e) {
        LogBadPath(fileName, e);
        return std::nullopt;
    }
    LogNull(fileName, "Resources::FindAll");
    return std::nullopt;
}

std::optional<Vek_AssetObject> Vek_Asset::LoadMultipleSprite(const std::string& fileName,
                                                             const std::string& spriteName) {
    auto cached = multiSpriteCache.find(fileName);
    if (cached == multiSpriteCache.end()) {
        auto type = types.find(fileName);
        if (type == types.end()) {
            LogNotAdded(fileName);
            return std::nullopt;
        }
        std::optional<std::vector<Vek_AssetObject>> sprites;
        if (type->second == AssetType::AssetBundle) {
            const std::string& archive = targets[fileName];
            Vek_AssetBundleLoader* loader = DownloadedLoader(archive);
            if (!loader) {
                return std::nullopt;
            }
            sprites = loader->GetLoadedBundlesAllSprite(archive);
        } else {
            try {
                sprites = FindAllSprites(ResourcePath(fileName));
            } catch (const BadResourcePathError& e) {
                LogBadPath(fileName, e);
                return std::nullopt;
            }
        }
        // No sprites: no entry, so a later call looks again.
        if (!sprites || sprites->empty()) {
            return std::nullopt;
        }
        std::map<std::string, Vek_AssetObject> byName;
        for (Vek_AssetObject& sprite : *sprites) {
            std::string name = sprite.Name();
            byName.insert_or_assign(std::move(name), std::move(sprite));
        }
        cached = multiSpriteCache.emplace(fileName, std::move(byName)).first;
    }
    auto sprite = cached->second.find(spriteName);
    if (sprite == cached->second.end()) {
        return std::nullopt;
    }
    return sprite->second;
}

void Vek_Asset::AddAssetBundleUrl(const std::string& assetBundleName, const std::string& url) {
    if (assetUrl.contains(assetBundleName)) {
        Log::Warning("Vek_Asset.AddAssetBundleUrl: \"" + assetBundleName +
                     "\" is already registered; its url is replaced by \"" + url + "\"");
    }
    assetUrl[assetBundleName] = url;
}

void Vek_Asset::DownloadAssetBundle(const std::string& assetBundleName, Action loadingAction,
                                    Action successAction, Action errorAction, int version) {
    auto url = assetUrl.find(assetBundleName);
    if (url == assetUrl.end()) {
        Log::Warning("Vek_Asset.DownloadAssetBundle: \"" + assetBundleName + "\" has no url registered");
        if (errorAction) {
            errorAction();
        }
        return;
    }
    Vek_AssetBundleLoader* loader = assetBundleLoader.Get();
    if (!loader) {
        // Initialize never ran (or its scene is gone): nothing can download.
        Log::Error("Vek_Asset: downloading " + assetBundleName + " failed");
        if (errorAction) {
            errorAction();
        }
        return;
    }
    downloadRoutineList.push_back(loader->StartRoutine(
        loader->LoadAssetBundleFromWWW(assetBundleName, url->second, std::move(loadingAction),
                                       std::move(successAction), std::move(errorAction), version)));
}

bool Vek_Asset::IsDownLoaded(const std::string& assetBundleName) {
    Vek_AssetBundleLoader* loader = assetBundleLoader.Get();
    return loader && loader->IsDownLoaded(assetBundleName);
}

void Vek_Asset::ReInitialize() {
    for (Routine& routine : downloadRoutineList) {
        routine.Stop();
    }
    downloadRoutineList.clear();
}

void Vek_Asset::Reset() {
    ReInitialize();
    assetBundleLoader.Reset();
    types.clear();
    targets.clear();
    fileNames.clear();
    assetUrl.clear();
    typeofs.clear();
    isInitialized = false;
    multiSpriteCache.clear();
}

}  // namespace pushfold
