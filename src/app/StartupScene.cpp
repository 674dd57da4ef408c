#include "app/StartupScene.h"

#include <memory>
#include <vector>

#include "app/AppComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/Scene.h"
#include "engine/TemplateLoader.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_LayoutController.h"
#include "framework/Vek_Sound.h"
#include "framework/Vek_SystemLayout.h"
#include "tablerules/Training.h"

namespace pushfold {

bool StartupScene::Load(Scene& scene) {
    RegisterAppComponents(ComponentRegistry::Global());
    // One training state for the whole run, before any screen reads it.
    scene.Hold(std::make_unique<Training>());
    std::unique_ptr<Node> tree = TemplateLoader::Global().Instantiate(kResourcePath);
    if (!tree) {
        return false;
    }
    // The template's top node is only a holder: its children go to the root
    // so that scripts reach them as "/Vek_SystemLayout/...".
    while (tree->GetChildCount() > 0) {
        scene.Root().AddChild(tree->GetChild(0)->DetachFromParent());
    }
    // The first screen before the first frame is drawn, so that the first
    // frame a player sees shows it: the start-up routine opens it a frame
    // in, and its components start in the frame after. No time passes.
    for (int frame = 0; frame < kSettleFrames && !Vek_LayoutController::ActiveLayoutRoot(); ++frame) {
        scene.AdvanceFrame(0);
    }
    if (Vek_LayoutController::ActiveLayoutRoot()) {
        scene.AdvanceFrame(0);
    }
    return true;
}

void StartupScene::ResetClassState() {
    Vek_LayoutController::Reset();
    Vek_SystemLayout::Reset();
    Vek_Asset::Reset();
    Vek_Sound::Reset();
}

}  // namespace pushfold
