#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "framework/Vek_AssetBundleLoader.h"
#include "framework/Vek_AssetObject.h"

namespace pushfold {

class Scene;

// Instantiate of a key that was never added.
class AssetNotAddedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The asset registry: code asks for templates, sprites and sounds by a short
// key ("Layout_Title", "Ah"), never by path. Each key is added once with its
// kind and location; a resource-folder key lies at its folder + "/" + its file
// name (the key itself unless given). Registrations last for the whole run.
//
// Missing keys and files are logged and give nothing back, except
// Instantiate of an unknown key, which throws: callers check IsAdded first.
class Vek_Asset {
public:
    enum class AssetType { Resources = 0, AssetBundle = 1 };
    using Action = std::function<void()>;

    Vek_Asset() = delete;

    static inline Weak<Vek_AssetBundleLoader> assetBundleLoader;
    static inline std::map<std::string, AssetType> types;
    static inline std::map<std::string, std::string> targets;
    static inline std::map<std::string, std::string> fileNames;
    static inline std::map<std::string, std::string> assetUrl;
    static inline std::map<std::string, ResourceType> typeofs;
    static inline std::vector<Routine> downloadRoutineList;
    static inline bool isInitialized = false;
    // Sprite name -> the sprite, per key; built once per key, never refreshed.
    static inline std::map<std::string, std::map<std::string, Vek_AssetObject>> multiSpriteCache;

    // Once per scene: the loader node "Vek_AssetBundleLoader" under the scene
    // root, outside every layout, so it survives layout switches.
    static void Initialize(Scene& scene);
    // Registers or re-registers a key. For an archive the target's first
    // "/"-separated piece is the archive's name.
    static void Add(const std::string& assetName, AssetType assetType, std::string target,
                    std::string fileName = "", std::optional<ResourceType> type = std::nullopt);
    static bool IsAdded(const std::string& assetName);
    static const std::map<std::string, AssetType>& GetAddedList() { return types; }
    // The key's folder (or archive) + "/" (unless it ends in one) + file name.
    static std::string ResourcePath(const std::string& assetName);

    // A new inert tree from the key's template; the caller adds it under its
    // parent. Null (with a warning) when the file is missing, and for archive
    // keys. Throws AssetNotAddedError for an unknown key.
    static std::unique_ptr<Node> Instantiate(const std::string& fileName);
    // Loads as the key's registered type, else as any kind.
    static std::optional<Vek_AssetObject> Load(const std::string& fileName);
    static std::optional<Vek_AssetObject> Load(const std::string& fileName,
                                               std::optional<ResourceType> loadType);
    // The name to hand to Sprite::SetImage / AudioSource::SetClip.
    static std::optional<std::string> LoadSprite(const std::string& fileName);
    static std::optional<std::string> LoadAudioClip(const std::string& fileName);
    // The cached template tree (copy it with Clone, never change it).
    static const Node* LoadTemplate(const std::string& fileName);
    // Every sprite at the key's folder + "/" + key: the images of that folder
    // (by name), or the one image of that name.
    static std::optional<std::vector<Vek_AssetObject>> LoadAllSprite(const std::string& fileName);
    // One named sprite of the key's sprite set; null when the key, the set or
    // the name is missing (and no cache entry is kept for an empty set).
    static std::optional<Vek_AssetObject> LoadMultipleSprite(const std::string& fileName,
                                                             const std::string& spriteName);

    static void AddAssetBundleUrl(const std::string& assetBundleName, const std::string& url);
    // Calls errorAction at once when no URL is registered for the archive.
    static void DownloadAssetBundle(const std::string& assetBundleName, Action loadingAction,
                                    Action successAction, Action errorAction, int version = 1);
    static bool IsDownLoaded(const std::string& assetBundleName);
    static std::string MultiPlatformAssetUrl(const std::string& baseUrl) { return baseUrl; }
    // Stops every running download; registrations, archives and caches stay.
    static void ReInitialize();

    // Forgets everything, as at start-up. For tests and a second engine.
    static void Reset();

private:
    static void LogNotAdded(const std::string& key);
    static void LogNull(const std::string& key, const std::string& call);
    static void LogBadPath(const std::string& key, const BadResourcePathError& error);
    // The loader that holds the downloaded archive; null (logged) if none.
    static Vek_AssetBundleLoader* DownloadedLoader(const std::string& archive);
    static std::optional<std::vector<Vek_AssetObject>> FindAllSprites(const std::string& resourcePath);
};

}  // namespace pushfold
