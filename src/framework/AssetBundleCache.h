#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "framework/Vek_AssetBundleSource.h"
#include "platform/HttpRequest.h"

namespace pushfold {

class HttpClient;

// The cache-or-download facility behind Vek_AssetBundleLoader: an archive
// (tar, plain or compressed, or zip) fetched once per URL and version and
// unpacked into a folder of the cache; later fetches of that URL and version
// are served from the folder without touching the network.
//
// Layout: <root>/<name>-<url hash>/<version>/ holds the unpacked files, and
// <version>.entries beside it lists them in the archive's order. The list is
// written last, so a folder without one (a run that died mid-way) counts as
// absent and is fetched again. Unpacking is all or nothing and refuses names
// that would leave the folder.
class AssetBundleCache : public Vek_AssetBundleSource {
public:
    // Nothing is created on disk until the first download.
    AssetBundleCache(std::filesystem::path root, HttpClient& client, HttpOptions options = DefaultOptions());

    // The default timeout allows for a large archive on a slow line.
    static HttpOptions DefaultOptions();
    // Over DefaultCacheDirectory() and the shared HTTP client.
    static std::shared_ptr<AssetBundleCache> Shared();

    bool IsReady() const override { return true; }
    std::unique_ptr<Fetch> Start(const std::string& name, const std::string& url, int version) override;

    // Where that version of that URL's archive is unpacked.
    std::filesystem::path VersionFolder(const std::string& name, const std::string& url, int version) const;

private:
    std::filesystem::path root_;
    HttpClient& client_;
    HttpOptions options_;
};

}  // namespace pushfold
