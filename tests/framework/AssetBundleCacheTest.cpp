/*
 * Runs an archive cache against a local HTTP server whose replies come from Route, and checks what
 * ends up on disk. The cache tests start a fetch, poll it until it is done, then take its bundle
 * or read its error. They tell a cached answer from a new download by counting the requests the
 * server received. A second fixture puts the same cache behind the Vek_Asset registry, where scene
 * frames drive the download and callbacks report the outcome.
 */
#include "framework/AssetBundleCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Scene.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_AssetBundleLoader.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "support/TempDir.h"
#include "support/TestArchive.h"
#include "support/TestHttpServer.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::TestHttpRequest;
using test::TestHttpResponse;
using test::TestHttpServer;

using Format = test::ArchiveFormat;
using test::MakeArchive;

fs::path EntriesOf(fs::path folder) {
    // The += of a path appends text without a separator, so a/b becomes a/b.entries, a sibling of
    // the folder. With / the list would land among the unpacked files.
    folder += ".entries";
    return folder;
}

// Gold stands before Blue, so a result sorted by name would not match the order the tests expect.
// The JSON entry is no sprite, which leaves two names in each sprite list.
const std::vector<test::ArchiveEntry> kPack = {test::ArchiveFile("Chips/Gold.png", "gold"),
                                               test::ArchiveFile("Chips/Blue.png", "blue"),
                                               test::ArchiveFile("Layout/Extra.json", "{}")};

TestHttpResponse Route(const TestHttpRequest& request) {
    if (request.target == "/pack.tar.gz") {
        return {200, MakeArchive(Format::TarGz, kPack), {}, false};
    }
    if (request.target == "/pack.zip") {
        return {200, MakeArchive(Format::Zip, kPack), {}, false};
    }
    if (request.target == "/escape.tar.gz") {
        // One harmless entry and one that climbs two levels. A version folder lies two levels
        // below the cache root, so the second would land directly in the root.
        return {200,
                MakeArchive(Format::TarGz,
                            {test::ArchiveFile("ok.png", "x"), test::ArchiveFile("../../escaped.png", "x")}),
                {},
                false};
    }
    if (request.target == "/text") {
        // The status is 200, so this fetch can fail only once the body is treated as an archive.
        return {200, "<html>not an archive</html>", {}, false};
    }
    if (request.target == "/hang") {
        // The sole route with the last field set to true. The re-initialize test needs this
        // download to stay unfinished during its first five frames.
        return {200, "", {}, true};
    }
    // Every other target ends here, and the failure test looks for this status in the error text.
    return {404, "missing", {}, false};
}

struct CacheFixture : ::testing::Test {
    // The order of these members matters: root needs dir, and cache needs root and client.
    // Destruction runs in reverse, so the cache goes first, while its folder, client and server
    // still exist.
    TestHttpServer server{Route};
    HttpClient client;
    test::TempDir dir;
    fs::path root = dir / "cache";
    AssetBundleCache cache{root, client};

    void SetUp() override {}
    // Polls as the loader does, once a "frame", in real time.
    static bool Settle(Vek_AssetBundleSource::Fetch& fetch) {
        // The limit turns a stuck fetch into a failed expectation instead of a hanging run.
        const auto limit = std::chrono::steady_clock::now() + 20s;
        while (!fetch.IsDone()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    // For downloads that must succeed; a test that wants an error calls cache.Start itself. The
    // checks are EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<Vek_AssetBundle> Fetch(const std::string& path, int version = 1) {
        auto fetch = cache.Start("pack", server.Url(path), version);
        EXPECT_TRUE(Settle(*fetch));
        EXPECT_EQ(fetch->Error(), "");
        return fetch->TakeBundle();
    }
    // Keeps the order of AllSprites. Resource paths carry no extension, so Chips/Gold.png appears
    // as Chips/Gold.
    std::vector<std::string> SpriteNames(const Vek_AssetBundle& bundle) const {
        std::vector<std::string> names;
        for (const Vek_AssetObject& sprite : bundle.AllSprites()) {
            names.push_back(sprite.resourcePath);
        }
        return names;
    }
    using Names = std::vector<std::string>;
};

using AssetBundleCacheDownload = CacheFixture;

TEST_F(AssetBundleCacheDownload, TarAndZipUnpackIntoTheVersionFolderInArchiveOrder) {
    // The two URLs map to different version folders, so the zip pass cannot be answered from what
    // the tar pass unpacked.
    for (const char* path : {"/pack.tar.gz", "/pack.zip"}) {
        SCOPED_TRACE(path);
        std::shared_ptr<Vek_AssetBundle> bundle = Fetch(path);
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->GetFolder(), cache.VersionFolder("pack", server.Url(path), 1));
        EXPECT_EQ(SpriteNames(*bundle), (Names{"Chips/Gold", "Chips/Blue"}));
        auto gold = bundle->Find("Chips/Gold", ResourceType::Sprite);
        ASSERT_TRUE(gold);
        std::ifstream in(gold->file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "gold");
        // Asking for no particular type finds the JSON file, which the sprite list leaves out.
        EXPECT_TRUE(bundle->Find("Layout/Extra", std::nullopt));
    }
}

TEST_F(AssetBundleCacheDownload, ACachedVersionIsServedAtOnceWithoutTheNetworkEvenAfterARestart) {
    ASSERT_TRUE(Fetch("/pack.tar.gz"));
    const std::size_t requests = server.Received().size();

    // A new cache object on the same root shares only the disk with the first, so the entry order
    // it reports must have been stored there.
    AssetBundleCache restarted(root, client);
    auto fetch = restarted.Start("pack", server.Url("/pack.tar.gz"), 1);
    // Checked without any polling: a cached fetch is done as soon as Start returns.
    ASSERT_TRUE(fetch->IsDone());
    std::shared_ptr<Vek_AssetBundle> bundle = fetch->TakeBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(SpriteNames(*bundle), (Names{"Chips/Gold", "Chips/Blue"})) << "order kept across runs";
    EXPECT_EQ(server.Received().size(), requests);

    ASSERT_TRUE(Fetch("/pack.tar.gz", 2)) << "another version is fetched anew";
    EXPECT_EQ(server.Received().size(), requests + 1);
    EXPECT_NE(cache.VersionFolder("pack", server.Url("/pack.tar.gz"), 2),
              cache.VersionFolder("pack", server.Url("/pack.tar.gz"), 1));
    EXPECT_NE(cache.VersionFolder("pack", server.Url("/pack.zip"), 1),
              cache.VersionFolder("pack", server.Url("/pack.tar.gz"), 1))
        << "the URL is part of the key";
}

TEST_F(AssetBundleCacheDownload, AFolderLeftWithoutItsEntryListIsFetchedAgain) {
    const fs::path folder = cache.VersionFolder("pack", server.Url("/pack.tar.gz"), 1);
    fs::create_directories(folder / "Chips");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // fetch. Its name is not in the archive, so unpacking over the folder would leave it there;
    // its absence shows that the old folder was cleared.
    std::ofstream(folder / "Chips" / "Stale.png") << "half";
    std::shared_ptr<Vek_AssetBundle> bundle = Fetch("/pack.tar.gz");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(SpriteNames(*bundle), (Names{"Chips/Gold", "Chips/Blue"}));
    EXPECT_FALSE(fs::exists(folder / "Chips" / "Stale.png"));
    EXPECT_EQ(server.Received().size(), 1u);
}

TEST_F(AssetBundleCacheDownload, ANameThatIsNoPathPieceStaysInsideTheCache) {
    // Joined to the root as it stands, this name would climb out of the cache. The result must lie
    // two levels below the root, with the name reduced to one path piece.
    const fs::path folder = cache.VersionFolder("../../up/and out", server.Url("/pack.zip"), 1);
    EXPECT_EQ(folder.parent_path().parent_path(), root);
    EXPECT_EQ(folder.parent_path().filename().string().find('/'), std::string::npos);
}

struct FailureCase {
    const char* path;
    const char* reason;  // part of the error text
};

TEST_F(AssetBundleCacheDownload, FailuresReportAnErrorAndLeaveNothingCached) {
    const FailureCase cases[] = {
        {"/missing", "404"},
        {"/text", ""},
        {"/escape.tar.gz", ""},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.path);
        auto fetch = cache.Start("pack", server.Url(c.path), 1);
        ASSERT_TRUE(Settle(*fetch));
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(fetch->Error().rfind("asset archive pack: ", 0), 0u) << fetch->Error();
        EXPECT_NE(fetch->Error().find(c.reason), std::string::npos) << fetch->Error();
        EXPECT_FALSE(fetch->TakeBundle());
        // Neither half of a cached version may remain, since the folder and its entry list are
        // what a later run would be served from.
        EXPECT_FALSE(fs::exists(cache.VersionFolder("pack", server.Url(c.path), 1)));
        EXPECT_FALSE(fs::exists(EntriesOf(cache.VersionFolder("pack", server.Url(c.path), 1))));
    }
    // The root is where two steps up from the version folder lead; dir is one level higher.
    EXPECT_FALSE(fs::exists(dir / "escaped.png"));
    EXPECT_FALSE(fs::exists(root / "escaped.png"));
}

// The whole road: registry, loader routine, this cache and the local server.
struct AssetBundleCacheInRegistry : CacheFixture {
    Scene scene;
    int loading = 0, success = 0, failure = 0;

    void SetUp() override {
        CacheFixture::SetUp();
        // The registry is static and shared by all tests in the process, so keys and URLs of an
        // earlier test are dropped first.
        Vek_Asset::Reset();
        Vek_Asset::Initialize(scene);
        // The cache is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing. TearDown resets the registry while cache and scene are still alive.
        Vek_Asset::assetBundleLoader->SetSource(std::shared_ptr<AssetBundleCache>(&cache, [](auto*) {}));
    }
    void TearDown() override { Vek_Asset::Reset(); }
    // Returns true on success and on failure alike, so callers check the counters. These are not
    // reset here: a second call in one test would return before advancing a frame.
    bool Download(const std::string& name) {
        Vek_Asset::DownloadAssetBundle(
            name, [this] { ++loading; }, [this] { ++success; }, [this] { ++failure; });
        const auto limit = std::chrono::steady_clock::now() + 20s;
        while (success + failure == 0) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            scene.AdvanceFrame(1.0 / 60.0);
            // Scene time is simulated but the transfer takes real time, so each frame gives the
            // network a moment.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
};

TEST_F(AssetBundleCacheInRegistry, ADownloadedArchiveServesItsKeys) {
    Vek_Asset::AddAssetBundleUrl("pack", server.Url("/pack.tar.gz"));
    // Only pack, the part before the slash, names the archive; Chips/Gold is the path inside it.
    Vek_Asset::Add("Gold", Vek_Asset::AssetType::AssetBundle, "pack/Chips", "Chips/Gold");
    ASSERT_TRUE(Download("pack"));
    EXPECT_EQ(success, 1);
    EXPECT_EQ(failure, 0);
    EXPECT_GE(loading, 1);
    EXPECT_TRUE(Vek_Asset::IsDownLoaded("pack"));
    auto gold = Vek_Asset::Load("Gold", ResourceType::Sprite);
    ASSERT_TRUE(gold);
    EXPECT_TRUE(fs::exists(gold->file));
    auto all = Vek_Asset::LoadAllSprite("Gold");
    ASSERT_TRUE(all);
    // Both pictures of the archive come back, although the key names one.
    EXPECT_EQ(all->size(), 2u);
}

TEST_F(AssetBundleCacheInRegistry, AFailedDownloadCallsTheErrorOnceAndLogsIt) {
    Vek_Asset::AddAssetBundleUrl("pack", server.Url("/missing"));
    ASSERT_TRUE(Download("pack"));
    // One more frame would expose a routine that reports the failure twice.
    scene.AdvanceFrame(1.0 / 60.0);
    EXPECT_EQ(failure, 1);
    EXPECT_EQ(success, 0);
    EXPECT_FALSE(Vek_Asset::IsDownLoaded("pack"));
    bool logged = false;
    for (const LogLine& line : Log::PeekCaptured()) {
        logged |= line.text == "Vek_Asset: downloading pack failed";
    }
    EXPECT_TRUE(logged);
}

TEST_F(AssetBundleCacheInRegistry, ReInitializeMidDownloadEndsItWithoutACallback) {
    Vek_Asset::AddAssetBundleUrl("pack", server.Url("/hang"));
    Vek_Asset::DownloadAssetBundle(
        "pack", [this] { ++loading; }, [this] { ++success; }, [this] { ++failure; });
    for (int i = 0; i < 5; ++i) {
        scene.AdvanceFrame(1.0 / 60.0);
    }
    Vek_Asset::ReInitialize();
    // A routine that survived would go on calling the loading callback, so the count must stand
    // still over the next five frames.
    const int loadingBefore = loading;
    for (int i = 0; i < 5; ++i) {
        scene.AdvanceFrame(1.0 / 60.0);
    }
    EXPECT_EQ(loading, loadingBefore);
    EXPECT_EQ(success + failure, 0);
    EXPECT_FALSE(fs::exists(cache.VersionFolder("pack", server.Url("/hang"), 1)));
}

}  // namespace
}  // namespace pushfold
