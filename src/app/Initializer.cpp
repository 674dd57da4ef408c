#include "app/Initializer.h"

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_LayoutController.h"
#include "framework/Vek_Sound.h"
#include "framework/Vek_SystemLayout.h"
#include "screens/AssetList.h"
#include "training/UserData.h"

namespace pushfold {

void Initializer::Start() {
    Scene* scene = GetScene();
    scene->GetClock().SetTimeScale(1);
    scene->GetClock().SetTargetFrameRate(60);

    StartRoutine(StartUp());
}

Coroutine Initializer::StartUp() {
    Scene& scene = *GetScene();
    Vek_Sound::Initialize(scene);
    AssetList::Initialize(scene);
    // The start-up scene's framework nodes sit at the scene root.
    SceneAccess::ComponentAt<Vek_LayoutController>(scene.Root(), "Vek_LayoutController").Initialize();
    SceneAccess::ComponentAt<Vek_SystemLayout>(scene.Root(), "Vek_SystemLayout").Initialize();
    // The engine's pointer input is built in and hit-tests box shapes from
    // the main camera; these nodes mark where that lives in the scene.
    scene.Root().CreateChild("EventSystem");
    scene.Root().Find("Cameras/Default");

    co_await NextFrame{};
    UserData::BootCountUp();
    Vek_LayoutController::ChangeLayout(UserData::IsCalculatorMode() ? "Layout_Calculator" : "Layout_Title");
}

}  // namespace pushfold
