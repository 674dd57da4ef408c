#include "framework/Vek_LayoutController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/ComponentRegistry.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "framework/FrameworkComponents.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_LayoutBase.h"
#include "framework/Vek_PopupBase.h"
#include "framework/Vek_SystemLayout.h"
#include "platform/KeyValueStore.h"
#include "support/TempDir.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;

// What the test layouts saw when they were made active.
struct Seen {
    std::vector<std::string> layouts;      // node name at OnActiveLayout
    std::vector<std::string> previousKey;  // activeLayoutName at that moment
    std::vector<bool> overlayActive;
    std::vector<std::string> popups;
};
Seen seen;

class TestLayout : public ComponentOf<TestLayout, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "TestLayout";
    void OnActiveLayout() override {
        seen.layouts.push_back(GetNode()->GetName());
        seen.previousKey.push_back(Vek_LayoutController::activeLayoutName);
        Sprite* overlay = Vek_SystemLayout::blackOutSR.Get();
        seen.overlayActive.push_back(overlay && overlay->GetNode()->IsActiveInHierarchy());
    }
};

class ThrowingLayout : public ComponentOf<ThrowingLayout, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "ThrowingLayout";
    void OnActiveLayout() override { GetNode()->Find("No/Such/Node"); }
};

class TestPopup : public ComponentOf<TestPopup, Vek_PopupBase> {
public:
    static constexpr std::string_view kTypeName = "TestPopup";
    void OnActivePopup() override { seen.popups.push_back(GetNode()->GetName()); }
};

// A headless engine with the two framework nodes and a private asset folder.
struct LayoutFixture : ::testing::Test {
    test::TempDir dir;
    std::vector<fs::path> savedRoots = Resources::Global().GetRoots();
    Engine engine{HeadlessBackend::Make(), BuildKind::Release};
    Driver driver{engine};
    Node* controllerNode = nullptr;

    void SetUp() override {
        seen = {};
        Resources::Global().SetRoots({dir.Path()});
        auto& registry = ComponentRegistry::Global();
        RegisterFrameworkComponents(registry);
        registry.Register<TestLayout>();
        registry.Register<ThrowingLayout>();
        registry.Register<TestPopup>();
        Node& root = engine.GetScene().Root();
        controllerNode = root.CreateChild("Vek_LayoutController");
        // A leftover of the scene template, cleared by Initialize.
        controllerNode->CreateChild("Leftover");
        controllerNode->AddComponent<Vek_LayoutController>()->Initialize();
        root.CreateChild("Vek_SystemLayout")->AddComponent<Vek_SystemLayout>()->Initialize();
        Vek_Asset::Initialize(engine.GetScene());
        Write("Layout/A/Layout_A",
              R"({"components": [{"type": "TestLayout"}], "children": [{"name": "Inside"}]})");
        Write("Layout/B/Layout_B", R"({"components": [{"type": "TestLayout"}]})");
        Write("Layout/Bad/Layout_Bad", R"({"components": [{"type": "ThrowingLayout"}]})");
        Write("Layout/Plain/Layout_Plain", R"({"name": "Plain"})");
        Write("Layout/A/Popup_Help", R"({"components": [{"type": "TestPopup"}]})");
        Vek_Asset::Add("Layout_A", Vek_Asset::AssetType::Resources, "Layout/A");
        Vek_Asset::Add("Layout_Bad", Vek_Asset::AssetType::Resources, "Layout/Bad");
        Vek_Asset::Add("Layout_Plain", Vek_Asset::AssetType::Resources, "Layout/Plain");
        Vek_Asset::Add("Layout_Gone", Vek_Asset::AssetType::Resources, "Layout/Gone");
        Log::ClearCaptured();
    }
    void TearDown() override { Resources::Global().SetRoots(savedRoots); }
    void Write(const std::string& resourcePath, const std::string& text) {
        const fs::path file = dir / (resourcePath + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (const auto& child : controllerNode->GetChildren()) {
            names.push_back(child->GetName());
        }
        return names;
    }
    Node& Overlay() { return *Vek_SystemLayout::blackOutSR->GetNode(); }
    float Alpha() { return Vek_SystemLayout::blackOutSR->GetColor().a; }
    // A switch is over after 0.2 s out, one black frame, the switch, 0.2 s in.
    void FinishSwitch() { driver.Seconds(0.5); }
    static std::vector<std::string> Lines(LogLevel level) {
        std::vector<std::string> out;
        for (const LogLine& line : Log::TakeCaptured()) {
            if (line.level == level) {
                out.push_back(line.text);
            }
        }
        return out;
    }
};

using LayoutSwitch = LayoutFixture;

TEST_F(LayoutSwitch, InitializeClearsWhatTheSceneLeft) {
    driver.Frames(1);
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(Vek_LayoutController::TF.Get(), controllerNode);
    EXPECT_EQ(Vek_LayoutController::activeLayoutName, "");
}

// Crossing the compact line builds the shown layout again in the new form;
// a resize that stays on one side builds nothing.
TEST_F(LayoutSwitch, CrossingTheCompactLineRebuildsTheShownLayout) {
    Write("Layout/A/Layout_A", R"({"components": [{"type": "TestLayout"}],
                                   "children": [{"name": "Inside", "compact": {"position": [0, -100]}}]})");
    Vek_LayoutController::ChangeLayout("Layout_A");
    FinishSwitch();
    EXPECT_EQ(Vek_LayoutController::ActiveLayoutRoot()->Find("Inside").GetLocalPosition().y, 0);
    HeadlessWindow& window = HeadlessBackend::Window(engine);
    struct Step {
        const char* name;
        int width, height;
        std::size_t built;  // layouts built so far
        float insideY;
    };
    // 360 reference pixels are 95 mm: compact; 400 are 106 mm.
    for (const Step& step : {Step{"wider, still regular", 1600, 720, 1, 0},
                             Step{"small window", 640, 360, 2, -100},
                             Step{"turned, still compact", 360, 640, 2, -100},
                             Step{"large again", 1280, 720, 3, 0}}) {
        SCOPED_TRACE(step.name);
        window.Resize(step.width, step.height);
        FinishSwitch();
        EXPECT_EQ(seen.layouts.size(), step.built);
        ASSERT_EQ(Children(), std::vector<std::string>{"Layout_A"});
        EXPECT_EQ(Vek_LayoutController::ActiveLayoutRoot()->Find("Inside").GetLocalPosition().y, step.insideY);
        EXPECT_FALSE(Overlay().IsActiveSelf()) << "the fade came back in";
    }
}

TEST_F(LayoutSwitch, OldLayoutStaysUntilBlackThenNewOneFadesIn) {
    Vek_LayoutController::ChangeLayout("Layout_A");
    FinishSwitch();
    ASSERT_EQ(Children(), std::vector<std::string>{"Layout_A"});
    seen = {};

    Vek_LayoutController::ChangeLayout("Layout_B");
    EXPECT_TRUE(Overlay().IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    driver.Frames(6);  // 0.1 s: half dark, linear
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
    driver.Frames(6);  // 0.2 s: full black, the old layout still there
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_EQ(Children(), std::vector<std::string>{"Layout_A"});
    EXPECT_TRUE(seen.layouts.empty());
    driver.Frames(1);  // one black frame later the old one is gone
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(seen.layouts.empty());
    driver.Frames(1);  // and in the next the new one is there
    EXPECT_EQ(Children(), std::vector<std::string>{"Layout_B"});
    EXPECT_EQ(seen.layouts, std::vector<std::string>{"Layout_B"});
    EXPECT_EQ(seen.previousKey, std::vector<std::string>{"Layout_A"});
    EXPECT_EQ(seen.overlayActive, std::vector<bool>{true});
    EXPECT_EQ(Vek_LayoutController::activeLayoutName, "Layout_B");
    EXPECT_EQ(Vek_LayoutController::ActiveLayoutRoot(), controllerNode->GetChild(0));
    driver.Frames(6);
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
    driver.Frames(7);
    EXPECT_FALSE(Overlay().IsActiveInHierarchy());
}

TEST_F(LayoutSwitch, FirstLayoutSeesAnEmptyPreviousKeyAndIsPlacedAtTheOrigin) {
    Vek_LayoutController::ChangeLayout("Layout_A");
    FinishSwitch();
    ASSERT_EQ(seen.previousKey, std::vector<std::string>{""});
    Node& layout = *controllerNode->GetChild(0);
    EXPECT_EQ(layout.GetLocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(layout.GetLocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(layout.FindChild("Inside")->IsActiveInHierarchy());
}

TEST_F(LayoutSwitch, UnregisteredKeyLoadsByTheNamingRuleWithAWarning) {
    Vek_LayoutController::ChangeLayout("Layout_B");
    FinishSwitch();
    EXPECT_EQ(seen.layouts, std::vector<std::string>{"Layout_B"});
    EXPECT_EQ(Lines(LogLevel::Warning),
              std::vector<std::string>{
                  "Layout_Bは Vek_Asset に Add されていません。命名規則によるロードをします。"});
}

// Neither the registry nor the naming rule yields a template: the screen
// must come back on what was there, not stay black.
TEST_F(LayoutSwitch, UnresolvableTemplateKeepsTheOldLayoutAndFadesBackIn) {
    Vek_LayoutController::ChangeLayout("Layout_A");
    FinishSwitch();
    Log::ClearCaptured();
    struct Case {
        const char* key;
        const char* mentions;
    };
    for (const Case& c : {Case{"Layout_Gone", "Layout/Gone/Layout_Gone.json"},
                          Case{"Layout_Nowhere", "Layout/Nowhere/Layout_Nowhere.json"},
                          Case{"NoUnderscore", "NoUnderscore"}}) {
        SCOPED_TRACE(c.key);
        Vek_LayoutController::ChangeLayout(c.key);
        FinishSwitch();
        EXPECT_EQ(Children(), std::vector<std::string>{"Layout_A"});
        EXPECT_EQ(Vek_LayoutController::activeLayoutName, "Layout_A");
        EXPECT_FALSE(Overlay().IsActiveInHierarchy());
        const auto errors = Lines(LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find(c.key), std::string::npos) << errors.back();
        EXPECT_NE(errors.back().find(c.mentions), std::string::npos) << errors.back();
    }
}

// The miss is told once, in the language the player chose, with the files
// the loader tried.
TEST_F(LayoutSwitch, AMissIsOneLineInTheChosenLanguage) {
    Vek_LayoutController::ChangeLayout("Layout_A");
    FinishSwitch();
    struct Case {
        const char* language;
        const char* says;
    };
    for (const Case& c : {Case{"English", "cannot build the template of \"Layout_Gone\"; tried: "},
                          Case{"Japanese", "「Layout_Gone」のテンプレートを作れません。試したパス: "}}) {
        Store::Get().SetText("LocalizeSetting", c.language);
        Log::ClearCaptured();
        Vek_LayoutController::ChangeLayout("Layout_Gone");
        FinishSwitch();
        const auto errors = Lines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.language;
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("Layout/Gone/Layout_Gone.json"), std::string::npos) << errors[0];
    }
}

TEST_F(LayoutSwitch, FailingSetUpOrMissingControllerStillFadesBackIn) {
    for (const char* key : {"Layout_Bad", "Layout_Plain"}) {
        SCOPED_TRACE(key);
        Vek_LayoutController::ChangeLayout(key);
        FinishSwitch();
        EXPECT_EQ(Vek_LayoutController::activeLayoutName, key);
        EXPECT_FALSE(Overlay().IsActiveInHierarchy());
        EXPECT_EQ(Lines(LogLevel::Error).size(), 1u);
    }
}

// No guard against a second switch: each runs its own fade and switch.
TEST_F(LayoutSwitch, SecondCallDuringAFadeSwitchesAgain) {
    Vek_LayoutController::ChangeLayout("Layout_A");
    driver.Frames(3);
    Vek_LayoutController::ChangeLayout("Layout_B");
    FinishSwitch();
    EXPECT_EQ(seen.layouts, (std::vector<std::string>{"Layout_A", "Layout_B"}));
    EXPECT_EQ(Children(), std::vector<std::string>{"Layout_B"});
    EXPECT_FALSE(Overlay().IsActiveInHierarchy());
}

TEST_F(LayoutSwitch, WithoutASystemLayerTheSwitchHappensAtOnce) {
    Vek_SystemLayout::Reset();
    Vek_LayoutController::ChangeLayout("Layout_A");
    EXPECT_EQ(Children(), std::vector<std::string>{"Layout_A"});
}

using Popups = LayoutFixture;

TEST_F(Popups, OpenInFrontAndGoWithTheNextSwitch) {
    Vek_LayoutController::ChangeLayout("Layout_A");
    FinishSwitch();
    Log::ClearCaptured();
    Vek_LayoutController::OpenPopup("Popup_Help");  // unregistered: Layout/A/Popup_Help
    EXPECT_EQ(seen.popups, std::vector<std::string>{"Popup_Help"});
    EXPECT_EQ(Children(), (std::vector<std::string>{"Layout_A", "Popup_Help"}));
    EXPECT_EQ(controllerNode->GetChild(1)->GetLocalPosition(), Vector3(0, 0, -1000));
    EXPECT_EQ(Lines(LogLevel::Warning),
              std::vector<std::string>{
                  "Popup_Helpは Vek_Asset に Add されていません。命名規則によるロードをします。"});

    Vek_LayoutController::ChangeLayout("Layout_B");
    FinishSwitch();
    EXPECT_EQ(Children(), std::vector<std::string>{"Layout_B"});
}

TEST_F(Popups, ClosePopupDestroysOnlyThePopup) {
    Vek_LayoutController::ChangeLayout("Layout_A");
    FinishSwitch();
    Vek_LayoutController::OpenPopup("Popup_Help");
    controllerNode->GetChild(1)->GetComponent<Vek_PopupBase>()->ClosePopup();
    driver.Frames(1);
    EXPECT_EQ(Children(), std::vector<std::string>{"Layout_A"});
}

TEST_F(Popups, MissingPopupIsOneErrorAndChangesNothing) {
    Vek_LayoutController::ChangeLayout("Layout_A");
    FinishSwitch();
    Log::ClearCaptured();
    Vek_LayoutController::OpenPopup("Popup_None");
    EXPECT_EQ(Children(), std::vector<std::string>{"Layout_A"});
    EXPECT_EQ(Lines(LogLevel::Error).size(), 1u);
}

struct SystemLayer : ::testing::Test {
    void SetUp() override { Vek_SystemLayout::Reset(); }
    void TearDown() override { Vek_SystemLayout::Reset(); }
    static Node& Build(Engine& engine) {
        Node* node = engine.GetScene().Root().CreateChild("Vek_SystemLayout");
        node->AddComponent<Vek_SystemLayout>()->Initialize();
        return *node;
    }
};

// No bars: the window shows world to its edges, and the fade's overlay
// covers all of it on any shape from 1:2 to 32:9.
TEST_F(SystemLayer, TheOverlayCoversEveryShownShapeAndNoBarsAreLeft) {
    Engine engine(HeadlessBackend::Make(), BuildKind::Release);
    Node& layer = Build(engine);
    EXPECT_EQ(layer.FindChild("topBlack"), nullptr);
    EXPECT_EQ(layer.FindChild("bottomBlack"), nullptr);
    Node& node = layer.Find("BlackOut");
    const auto* sprite = node.GetComponent<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetImage(), "Vek/WhiteRect");
    EXPECT_EQ(sprite->GetColor(), Color::Clear());
    EXPECT_FALSE(node.IsActiveSelf());
    const Vector2 half{sprite->ResolvedSize().x * node.GetLocalScale().x / 2,
                       sprite->ResolvedSize().y * node.GetLocalScale().y / 2};
    for (const Screen& screen : {Screen{720, 1440}, Screen{3200, 900}, Screen{960, 720}}) {
        const Vector2 shown = engine.GetScene().GetCamera().HalfExtent(screen);
        EXPECT_GE(half.x, shown.x) << screen.width << "x" << screen.height;
        EXPECT_GE(half.y, shown.y) << screen.width << "x" << screen.height;
    }
    EXPECT_EQ(layer.FindChild("FPS"), nullptr);
}

TEST_F(SystemLayer, DevelopmentBuildCountsFramesOfTheLastSecond) {
    Engine engine(HeadlessBackend::Make(), BuildKind::Development);
    Node& layer = Build(engine);
    Node* fps = layer.FindChild("FPS");
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->GetLocalPosition(), Vector3(-934, 520, -1));
    const auto* label = fps->GetComponent<TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "0");
    EXPECT_EQ(label->GetColor(), (Color{1, 0, 0, 1}));
    Driver driver(engine);
    driver.Seconds(2.1);
    // One less than the frame rate.
    EXPECT_EQ(label->GetText(), "59");
}

}  // namespace
}  // namespace pushfold
