#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "framework/FrameworkComponents.h"
#include "framework/Vek_LayoutBase.h"
#include "framework/Vek_LayoutController.h"
#include "framework/Vek_SystemLayout.h"
#include "platform/Log.h"
#include "screens/AssetList.h"
#include "screens/ScreenComponents.h"
#include "support/HeadlessEngine.h"
#include "support/Waits.h"
#include "table/SceneTraining.h"

namespace pushfold::test {

// Stands in for the layouts a screen switches to, so a test sees the switch
// without starting a game.
class StubLayout : public ComponentOf<StubLayout, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Test_StubLayout";
};

// The layout controller and system layer on a headless engine, with the
// real screen templates, as start-up leaves them. The layouts named in
// `standIns` are stubs (by default the game, calculator and settings), so a
// test sees a switch to one without starting it. `setup` gives another
// window (Phone() for a phone's, where templates take their compact form).
// 844 x 390 CSS pixels at scale 3, a CSS pixel 0.166 mm.
inline HeadlessSetup Phone() {
    HeadlessSetup setup;
    setup.backend.width = 2532;
    setup.backend.height = 1170;
    setup.backend.pixelsPerMm = 3 / 0.166f;
    return setup;
}

class ScreenApp : public HeadlessEngine {
public:
    explicit ScreenApp(std::initializer_list<std::string_view> standIns = {
                           "Layout_Game", "Layout_4Answer", "Layout_Calculator", "Layout_Setting"},
                       const HeadlessSetup& setup = {})
        : HeadlessEngine(setup) {
        for (std::string_view key : standIns) {
            // "Layout_Title" lives at "Layout/Title/Layout_Title".
            const std::string piece(key.substr(std::string_view("Layout_").size()));
            StandIn("Layout/" + piece + "/" + std::string(key), StubLayout::kTypeName);
        }
        RegisterFrameworkComponents(ComponentRegistry::Global());
        RegisterScreenComponents(ComponentRegistry::Global());
        ComponentRegistry::Global().Register<StubLayout>();

        Node& root = engine.GetScene().Root();
        root.CreateChild("Vek_LayoutController")->AddComponent<Vek_LayoutController>()->Initialize();
        root.CreateChild("Vek_SystemLayout")->AddComponent<Vek_SystemLayout>()->Initialize();
        AssetList::Initialize(engine.GetScene());
        Log::ClearCaptured();
    }

    // Switches and waits out the change.
    void Open(const std::string& layout) {
        Vek_LayoutController::ChangeLayout(layout);
        Settle();
    }
    // Past a layout change; the paths follow whichever layout is active by
    // then.
    void Settle() {
        driver.Seconds(kPastLayoutChange);
        driver.SetBase(Vek_LayoutController::ActiveLayoutRoot());
    }
    // Past the first-tap wait of a panel the tap shows (which also outlasts
    // the tapped button's three-frame lock).
    void Tap(const std::string& path) {
        driver.Tap(path);
        driver.Seconds(kPastPanelWait);
    }

    Node& Layout() { return *Vek_LayoutController::ActiveLayoutRoot(); }
    // The scene's training state, fresh for each app.
    Training& training() { return SceneTraining(engine.GetScene()); }
    const std::string& LayoutName() const { return Vek_LayoutController::activeLayoutName; }

private:
    // Just more than the first-tap wait, counted from the frame after the tap.
    static constexpr double kPastPanelWait = 0.4;
};

}  // namespace pushfold::test
