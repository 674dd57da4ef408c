#include "app/Initializer.h"

#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_LayoutController.h"
#include "framework/Vek_Sound.h"
#include "framework/Vek_SystemLayout.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "screens/AssetList.h"
#include "table/SceneTraining.h"
#include "tablerules/SavedRun.h"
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
    Vek_LayoutController::ChangeLayout(FirstLayout(scene));
}

std::string Initializer::FirstLayout(Scene& scene) {
    if (UserData::IsCalculatorMode()) {
        return "Layout_Calculator";
    }
    // A run left in progress (the tab discarded, the app closed) goes on where it was.
    KeyValueStore& store = Store::Get();
    Result<SavedRun> saved = SavedRun::Read(store);
    if (saved) {
        saved.value().Restore(SceneTraining(scene));
        return saved.value().run.layoutName;
    }
    if (saved.failure().kind != Failure::Kind::NotFound) {
        Log::Warning("saved run discarded, the title opens instead: " + saved.failure().what);
        SavedRun::Clear(store);
    }
    return "Layout_Title";
}

}  // namespace pushfold
