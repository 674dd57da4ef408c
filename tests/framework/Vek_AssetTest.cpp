#include "framework/Vek_Asset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/TemplateLoader.h"
#include "platform/Log.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;
using Type = Vek_Asset::AssetType;
using Texts = std::vector<std::string>;

// A private asset folder as the only resource root, and a fresh registry.
struct AssetFixture : ::testing::Test {
    fs::path dir;
    std::vector<fs::path> savedRoots;
    Scene scene;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("vek_asset_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        savedRoots = Resources::Global().GetRoots();
        Resources::Global().SetRoots({dir});
        Vek_Asset::Initialize(scene);
        Log::ClearCaptured();
    }
    void TearDown() override {
        Resources::Global().SetRoots(savedRoots);
        fs::remove_all(dir);
    }
    void Write(const std::string& relative, const std::string& text = "x") {
        const fs::path file = dir / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static Texts Lines(LogLevel level) {
        Texts out;
        for (const LogLine& line : Log::TakeCaptured()) {
            if (line.level == level) {
                out.push_back(line.text);
            }
        }
        return out;
    }
};

using AssetRegistry = AssetFixture;

TEST_F(AssetRegistry, RegistersKindsAndLocations) {
    struct Case {
        const char* key;
        Type type;
        const char* target;
        const char* fileName;
        const char* wantTarget;
        const char* wantFile;
        const char* wantPath;
    };
    const Case cases[] = {
        {"Layout_Title", Type::Resources, "Layout/Title", "", "Layout/Title", "Layout_Title",
         "Layout/Title/Layout_Title"},
        {"x", Type::Resources, "Sound/", "", "Sound/", "x", "Sound/x"},  // no doubled slash
        {"named", Type::Resources, "Art", "Other", "Art", "Other", "Art/Other"},
        {"a", Type::AssetBundle, "pack/sub/dir", "file", "pack", "file", "pack/file"},
        {"b", Type::AssetBundle, "pack", "", "pack", "b", "pack/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Vek_Asset::Add(c.key, c.type, c.target, c.fileName);
        EXPECT_TRUE(Vek_Asset::IsAdded(c.key));
        EXPECT_EQ(Vek_Asset::GetAddedList().at(c.key), c.type);
        EXPECT_EQ(Vek_Asset::targets.at(c.key), c.wantTarget);
        EXPECT_EQ(Vek_Asset::fileNames.at(c.key), c.wantFile);
        EXPECT_EQ(Vek_Asset::ResourcePath(c.key), c.wantPath);
    }
    EXPECT_FALSE(Vek_Asset::IsAdded("never"));
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(AssetRegistry, ReRegisteringMovesTheKeyAndKeepsAnEarlierType) {
    Write("CardImage/Ah.png");
    Write("CardImage/4Color/Ah.png");
    Vek_Asset::Add("Ah", Type::Resources, "CardImage", "", ResourceType::Sprite);
    EXPECT_EQ(Vek_Asset::LoadSprite("Ah"), "CardImage/Ah");
    Vek_Asset::Add("Ah", Type::Resources, "CardImage/4Color");
    EXPECT_EQ(Vek_Asset::LoadSprite("Ah"), "CardImage/4Color/Ah");
    EXPECT_EQ(Vek_Asset::typeofs.at("Ah"), ResourceType::Sprite);
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(AssetRegistry, InitializeMakesOneLoaderNode) {
    Vek_Asset::Initialize(scene);
    ASSERT_TRUE(Vek_Asset::isInitialized);
    Node* node = scene.Root().FindChild("Vek_AssetBundleLoader");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetComponent<Vek_AssetBundleLoader>(), Vek_Asset::assetBundleLoader.Get());
    EXPECT_EQ(scene.Root().GetChildCount(), 1u);
}

using AssetLoading = AssetFixture;

TEST_F(AssetLoading, InstantiateBuildsTheTemplateAtTheResourcePath) {
    Write("Layout/Title/Layout_Title.json", R"({"children": [{"name": "UI"}]})");
    Vek_Asset::Add("Layout_Title", Type::Resources, "Layout/Title");
    std::unique_ptr<Node> node = Vek_Asset::Instantiate("Layout_Title");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetName(), "Layout_Title");
    EXPECT_NE(node->TryFind("UI"), nullptr);
    EXPECT_EQ(node->GetParent(), nullptr);  // the caller places it
    EXPECT_NE(Vek_Asset::LoadTemplate("Layout_Title"), nullptr);
}

TEST_F(AssetLoading, InstantiateOfUnknownMissingOrArchiveKeys) {
    try {
        (void)Vek_Asset::Instantiate("Layout_None");
        FAIL() << "no error";
    } catch (const AssetNotAddedError& e) {
        EXPECT_STREQ(e.what(), "Vek_Asset : [Layout_None] is not added!");
    }
    Vek_Asset::Add("Layout_Gone", Type::Resources, "Layout/Gone");
    EXPECT_EQ(Vek_Asset::Instantiate("Layout_Gone"), nullptr);
    EXPECT_EQ(Lines(LogLevel::Warning), (Texts{"Vek_Asset: \"Layout_Gone\": TemplateLoader::Instantiate( "
                                               "Layout/Gone/Layout_Gone ) gave nothing"}));
    Vek_Asset::Add("Packed", Type::AssetBundle, "pack");
    EXPECT_EQ(Vek_Asset::Instantiate("Packed"), nullptr);
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(AssetLoading, BrokenTemplateIsReportedAndGivesNothing) {
    Write("Layout/Bad/Layout_Bad.json", R"({"children": [)");
    Vek_Asset::Add("Layout_Bad", Type::Resources, "Layout/Bad");
    EXPECT_EQ(Vek_Asset::Instantiate("Layout_Bad"), nullptr);
    EXPECT_EQ(Lines(LogLevel::Error).size(), 1u);
}

TEST_F(AssetLoading, LoadFailuresAreLoggedAndGiveNothing) {
    EXPECT_EQ(Vek_Asset::LoadSprite("Zz"), std::nullopt);
    EXPECT_EQ(Lines(LogLevel::Error), (Texts{"Vek_Asset: \"Zz\" was never added"}));
    EXPECT_FALSE(Vek_Asset::IsAdded("Zz"));

    Vek_Asset::Add("Qs", Type::Resources, "CardImage");
    EXPECT_EQ(Vek_Asset::LoadSprite("Qs"), std::nullopt);
    EXPECT_EQ(Lines(LogLevel::Warning),
              (Texts{"Vek_Asset: \"Qs\": Resources::Find( CardImage/Qs ) gave nothing"}));

    // A location that would leave the asset folders is refused, not read.
    Vek_Asset::Add("escape", Type::Resources, "../outside");
    EXPECT_EQ(Vek_Asset::Load("escape"), std::nullopt);
    EXPECT_EQ(Vek_Asset::LoadAllSprite("escape"), std::nullopt);
    EXPECT_EQ(Lines(LogLevel::Error).size(), 2u);

    Vek_Asset::Add("packed", Type::AssetBundle, "pack/x");
    EXPECT_EQ(Vek_Asset::LoadSprite("packed"), std::nullopt);
    EXPECT_EQ(Lines(LogLevel::Warning), (Texts{"Vek_Asset: \"pack\" is not downloaded"}));
}

TEST_F(AssetLoading, LoadPicksTheRegisteredTypeElseAnyKind) {
    Write("Sound/x.wav");
    Write("Mixed/m.png");
    Write("Mixed/m.wav");
    Vek_Asset::Add("x", Type::Resources, "Sound/");
    Vek_Asset::Add("m", Type::Resources, "Mixed");
    EXPECT_EQ(Vek_Asset::LoadAudioClip("x"), "Sound/x");
    EXPECT_EQ(Vek_Asset::Load("m")->type, ResourceType::Sprite);
    Vek_Asset::Add("m", Type::Resources, "Mixed", "", ResourceType::AudioClip);
    const auto clip = Vek_Asset::Load("m");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->type, ResourceType::AudioClip);
    EXPECT_EQ(clip->file, dir / "Mixed/m.wav");
    EXPECT_EQ(Vek_Asset::LoadSprite("x"), std::nullopt);  // a clip is no sprite
}

TEST_F(AssetLoading, AllSpritesOfAFolderOrOneImage) {
    Write("Marks/Marks/b.png");
    Write("Marks/Marks/a.svg");
    Write("Marks/Marks/notes.txt");
    Write("Single/One.png");
    Vek_Asset::Add("Marks", Type::Resources, "Marks", "ignored");
    Vek_Asset::Add("One", Type::Resources, "Single");
    const auto marks = Vek_Asset::LoadAllSprite("Marks");
    ASSERT_TRUE(marks);
    ASSERT_EQ(marks->size(), 2u);
    EXPECT_EQ((*marks)[0].resourcePath, "Marks/Marks/a");
    EXPECT_EQ((*marks)[1].resourcePath, "Marks/Marks/b");
    const auto one = Vek_Asset::LoadAllSprite("One");
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ((*one)[0].resourcePath, "Single/One");
    Vek_Asset::Add("None", Type::Resources, "Nowhere");
    EXPECT_EQ(Vek_Asset::LoadAllSprite("None"), std::nullopt);
    EXPECT_EQ(Lines(LogLevel::Warning),
              (Texts{"Vek_Asset: \"None\": Resources::FindAll( Nowhere/None ) gave nothing"}));
}

TEST_F(AssetLoading, MultipleSpriteIsCachedOnceAndLeavesNoEntryWhenEmpty) {
    Write("Sheet/Chips/gold.png");
    Write("Sheet/Chips/red.png");
    Vek_Asset::Add("Chips", Type::Resources, "Sheet");
    Vek_Asset::Add("Empty", Type::Resources, "Nowhere");
    EXPECT_EQ(Vek_Asset::LoadMultipleSprite("Chips", "red")->resourcePath, "Sheet/Chips/red");
    EXPECT_EQ(Vek_Asset::LoadMultipleSprite("Chips", "blue"), std::nullopt);
    // Built once: a sprite added later is not seen.
    Write("Sheet/Chips/blue.png");
    EXPECT_EQ(Vek_Asset::LoadMultipleSprite("Chips", "blue"), std::nullopt);
    EXPECT_EQ(Vek_Asset::LoadMultipleSprite("Empty", "x"), std::nullopt);
    EXPECT_EQ(Vek_Asset::LoadMultipleSprite("Unknown", "x"), std::nullopt);
    EXPECT_EQ(Vek_Asset::multiSpriteCache.size(), 1u);
}

// A download source whose fetches finish when told.
struct FakeSource : Vek_AssetBundleSource {
    struct FakeFetch : Fetch {
        FakeSource* owner;
        explicit FakeFetch(FakeSource* o) : owner(o) { ++owner->open; }
        ~FakeFetch() override { --owner->open; }
        bool IsDone() const override { return owner->done; }
        std::string Error() const override { return owner->error; }
        std::shared_ptr<Vek_AssetBundle> TakeBundle() override { return owner->bundle; }
    };
    bool ready = true;
    bool done = false;
    std::string error;
    std::shared_ptr<Vek_AssetBundle> bundle;
    int open = 0;
    int started = 0;
    int lastVersion = 0;
    bool IsReady() const override { return ready; }
    std::unique_ptr<Fetch> Start(const std::string&, const std::string&, int version) override {
        ++started;
        lastVersion = version;
        return std::make_unique<FakeFetch>(this);
    }
};

struct AssetDownload : AssetFixture {
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    int loading = 0, success = 0, failure = 0;
    void SetUp() override {
        AssetFixture::SetUp();
        Vek_Asset::assetBundleLoader->SetSource(source);
    }
    void Download(const std::string& name, int version = 1) {
        Vek_Asset::DownloadAssetBundle(
            name, [this] { ++loading; }, [this] { ++success; }, [this] { ++failure; }, version);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.AdvanceFrame(1.0 / 60.0);
        }
    }
};

TEST_F(AssetDownload, WithoutAUrlTheErrorCallbackRunsBeforeReturning) {
    Download("pack");
    EXPECT_EQ(failure, 1);
    EXPECT_EQ(Lines(LogLevel::Warning),
              (Texts{"Vek_Asset.DownloadAssetBundle: \"pack\" has no url registered"}));
    EXPECT_EQ(source->started, 0);
}

TEST_F(AssetDownload, UrlRegisteredTwiceIsOverwrittenWithAWarning) {
    Vek_Asset::AddAssetBundleUrl("pack", "https://a.example/pack");
    Vek_Asset::AddAssetBundleUrl("pack", "https://b.example/pack");
    EXPECT_EQ(Vek_Asset::assetUrl.at("pack"), "https://b.example/pack");
    EXPECT_EQ(Lines(LogLevel::Warning),
              (Texts{"Vek_Asset.AddAssetBundleUrl: \"pack\" is already registered; its url is replaced by "
                     "\"https://b.example/pack\""}));
    EXPECT_EQ(Vek_Asset::MultiPlatformAssetUrl("https://a.example/"), "https://a.example/");
}

TEST_F(AssetDownload, SuccessfulDownloadPollsEachFrameThenServesTheArchive) {
    Write("unpacked/Chips/gold.png");
    source->ready = false;
    source->bundle = std::make_shared<Vek_AssetBundle>("pack", dir / "unpacked",
                                                       std::vector<std::string>{"Chips/", "Chips/gold.png"});
    Vek_Asset::AddAssetBundleUrl("pack", "https://a.example/pack");
    Vek_Asset::Add("gold", Type::AssetBundle, "pack/Chips", "Chips/gold");
    Download("pack", 7);
    Frames(2);
    EXPECT_EQ(source->started, 0);  // the cache is not ready yet
    source->ready = true;
    Frames(1);
    EXPECT_EQ(source->lastVersion, 1);  // every download uses version 1
    Frames(2);
    EXPECT_EQ(loading, 3);
    source->done = true;
    Frames(1);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(source->open, 0);
    EXPECT_TRUE(Vek_Asset::IsDownLoaded("pack"));
    EXPECT_EQ(Lines(LogLevel::Info), (Texts{"Vek_Asset: downloading pack finished"}));
    const auto gold = Vek_Asset::LoadSprite("gold");
    EXPECT_EQ(gold, "Chips/gold");
    const auto all = Vek_Asset::LoadAllSprite("gold");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 1u);
    // Already held: a second download succeeds at once without fetching.
    Download("pack");
    EXPECT_EQ(success, 2);
    EXPECT_EQ(source->started, 1);
}

TEST_F(AssetDownload, FailedFetchOrEmptyResultCallsTheErrorOnce) {
    struct Case {
        const char* error;
        bool withBundle;
    };
    const Case cases[] = {{"timed out", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        failure = 0;
        source->done = true;
        source->error = c.error;
        source->bundle = c.withBundle
                             ? std::make_shared<Vek_AssetBundle>("pack", dir, std::vector<std::string>{})
                             : nullptr;
        Vek_Asset::AddAssetBundleUrl("pack", "https://a.example/pack");
        Log::ClearCaptured();
        Download("pack");
        Frames(3);
        EXPECT_EQ(failure, 1);
        EXPECT_EQ(Lines(LogLevel::Error), (Texts{"Vek_Asset: downloading pack failed"}));
        EXPECT_FALSE(Vek_Asset::IsDownLoaded("pack"));
    }
}

TEST_F(AssetDownload, ReInitializeStopsDownloadsAndReleasesTheirFetches) {
    Vek_Asset::AddAssetBundleUrl("pack", "https://a.example/pack");
    Download("pack");
    Frames(2);
    EXPECT_EQ(source->open, 1);
    Vek_Asset::ReInitialize();
    EXPECT_EQ(source->open, 0);
    source->done = true;
    Frames(3);
    EXPECT_EQ(success + failure, 0);
    EXPECT_TRUE(Vek_Asset::downloadRoutineList.empty());
    EXPECT_EQ(Vek_Asset::assetUrl.size(), 1u);
}

TEST_F(AssetDownload, WithoutASourceTheDownloadFailsAtOnce) {
    Vek_Asset::assetBundleLoader->SetSource(nullptr);
    Vek_Asset::AddAssetBundleUrl("pack", "https://a.example/pack");
    Download("pack");
    EXPECT_EQ(failure, 1);
    EXPECT_EQ(Lines(LogLevel::Error), (Texts{"Vek_Asset: downloading pack failed"}));
}

}  // namespace
}  // namespace pushfold
