#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "AppTestSupport.h"
#include "app/App.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_LayoutController.h"
#include "framework/Vek_SystemLayout.h"
#include "screens/AssetList.h"
#include "support/TempDir.h"
#include "table/SceneTraining.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

using test::HeadlessApp;

// The camera fits the design area now; scaling the framework as well would
// shrink a narrow window's screens twice.
TEST(StartupFit, FourByThreeWindowLeavesTheFrameworkNodesAtScaleOne) {
    HeadlessApp app({960, 720});
    ASSERT_TRUE(app.Loaded());
    app.Run("frames 1\n");
    Node& root = app.engine.GetScene().Root();
    for (const char* name : {"Vek_LayoutController", "Vek_SystemLayout"}) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(root.Find(name).GetLocalScale().x, 1.0f);
    }
}

TEST(Startup, TheFirstFrameShowsTheTitleWithNoFade) {
    HeadlessApp app;
    ASSERT_TRUE(app.Loaded());
    // Before any frame is drawn: the boot counted, the title open, no
    // black-out over it, no time gone.
    EXPECT_EQ(app.engine.GetClock().Time(), 0.0);
    auto first = app.Run("pref int BootCount\nlayout\nshown /Vek_SystemLayout/BlackOut\n"
                         "children /Vek_LayoutController\n");
    EXPECT_EQ(first.out, "1\nLayout_Title\nfalse\nLayout_Title\n");
    // A later change still fades.
    EXPECT_EQ(app.Run("frames 1\nshown /Vek_SystemLayout/BlackOut\n").out, "false\n");
    Vek_LayoutController::ChangeLayout("Layout_Title");
    EXPECT_EQ(app.Run("frames 1\nshown /Vek_SystemLayout/BlackOut\n").out, "true\n");
    EXPECT_EQ(Vek_SystemLayout::self->GetNode()->FindChild("FPS"), nullptr);
}

// The training state belongs to the run: a second start in one process
// begins from the start-up values, whatever the first left.
TEST(Startup, EachStartHoldsAFreshTrainingState) {
    {
        HeadlessApp first;
        ASSERT_TRUE(first.Loaded());
        Training& training = SceneTraining(first.engine.GetScene());
        EXPECT_EQ(&training, &SceneTraining(first.engine.GetScene())) << "one object, reached again";
        training.setting.minStackBB = 99;
        training.trophyFlag.getTrophy = 3;
        training.resultList.InsertFront({});
    }
    HeadlessApp second;
    ASSERT_TRUE(second.Loaded());
    const Training& fresh = SceneTraining(second.engine.GetScene());
    EXPECT_EQ(fresh.setting.minStackBB, 10);
    EXPECT_EQ(fresh.trophyFlag.getTrophy, 0);
    EXPECT_TRUE(fresh.resultList.result().empty());
}

TEST(Startup, CalculatorModeOpensTheCalculatorFirst) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Layout/Calculator");
    std::ofstream(dir / "Layout/Calculator/Layout_Calculator.json")
        << R"({"components": [{"type": "Vek_LayoutBase"}]})";
    Store::Install(std::make_unique<MemoryStore>());
    UserData::SetCalculatorMode(true);
    HeadlessApp app({}, dir.Path(), HeadlessApp::StoreSetup::Keep);
    EXPECT_EQ(app.Run("wait 0.5\nlayout\npref int BootCount\n").out, "Layout_Calculator\n1\n");
}

struct AssetKeys : ::testing::Test {
    Scene scene;
};

TEST_F(AssetKeys, EveryKeyIsRegisteredUnderItsFolder) {
    AssetList::Initialize(scene);
    struct Case {
        const char* key;
        const char* path;
    };
    for (const Case& c :
         {Case{"Layout_Title", "Layout/Title/Layout_Title"},
          Case{"Layout_PreFlopTrainingResult", "Layout/PreFlopTraining/Layout_PreFlopTrainingResult"},
          Case{"Layout_4Answer", "Layout/4Answer/Layout_4Answer"},
          Case{"audiostock_146239", "Sound/audiostock_146239"}, Case{"Right", "Sound/Right"},
          Case{"Wrong", "Sound/Wrong"}, Case{"Trophy", "Sound/Trophy"}, Case{"Deal", "Sound/Deal"},
          Case{"Ura", "CardImage/Ura"},
          Case{"2c", "CardImage/2c"}, Case{"Ts", "CardImage/Ts"}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(Vek_Asset::IsAdded(c.key));
        EXPECT_EQ(Vek_Asset::ResourcePath(c.key), c.path);
    }
    // 10 layouts, the five clips, the back and 52 faces.
    EXPECT_EQ(Vek_Asset::GetAddedList().size(), 10u + 5 + 1 + 52);
}

TEST_F(AssetKeys, CardFacesFollowTheColourSettingButTheBackDoesNot) {
    struct Case {
        const char* setting;
        const char* ah;
    };
    for (const Case& c : {Case{"4Color", "CardImage/4Color/Ah"}, Case{"2Color", "CardImage/Ah"},
                          Case{"4color", "CardImage/Ah"}}) {
        SCOPED_TRACE(c.setting);
        UserData::SetCardColorSetting(c.setting);
        AssetList::Initialize(scene);
        EXPECT_EQ(Vek_Asset::ResourcePath("Ah"), c.ah);
        EXPECT_EQ(Vek_Asset::ResourcePath("Ura"), "CardImage/Ura");
    }
    // A change later re-registers the faces in place.
    UserData::SetCardColorSetting("4Color");
    AssetList::SetCardColor();
    EXPECT_EQ(Vek_Asset::ResourcePath("Kd"), "CardImage/4Color/Kd");
    EXPECT_EQ(Vek_Asset::GetAddedList().size(), 68u);
}

TEST(StartupScene, MissingFrameworkNodeIsOneErrorNotACrash) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Scene");
    std::ofstream(dir / "Scene/Startup.json")
        << R"({"children": [{"name": "I", "components": [{"type": "Initializer"}]}]})";
    HeadlessApp app({}, dir.Path());
    ASSERT_TRUE(app.Loaded());
    auto result = app.Run("wait 0.5\nlayout\n");
    EXPECT_EQ(result.status, 0);
    std::string log;
    for (const LogLine& line : app.LoadLog()) {
        log += (line.level == LogLevel::Error ? "error\t" : "other\t") + line.text + "\n";
    }
    EXPECT_NE(log.find("error\t"), std::string::npos) << log;
    EXPECT_NE(log.find("Vek_LayoutController"), std::string::npos) << log;
}

TEST(StartupChecks, MissingAssetsAreOneLineAndStatusOne) {
    test::TempDir empty;
    test::TempDir onlyTemplates;
    std::filesystem::create_directories(onlyTemplates / "Scene");
    std::ofstream(onlyTemplates / "Scene/Startup.json") << "{}";
    struct Case {
        const test::TempDir* root;
        const char* says;
    };
    const auto saved = Resources::Global().GetRoots();
    for (const Case& c :
         {Case{&empty, "pushfold: the asset folder is missing: no Scene/Startup (template) under "},
          Case{&onlyTemplates, "pushfold: the generated art (build pushfold_assets) is missing"}}) {
        Resources::Global().SetRoots({c.root->Path()});
        AppOptions options;
        options.mode = RunMode::Headless;
        std::istringstream in("layout\n");
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(App::Run(options, in, out, err), 1);
        const std::string said = err.str();
        EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
        EXPECT_EQ(out.str(), "");
    }
    Resources::Global().SetRoots(saved);
}

}  // namespace
}  // namespace pushfold
