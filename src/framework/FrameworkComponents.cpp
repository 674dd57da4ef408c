#include "framework/FrameworkComponents.h"

#include "engine/ComponentRegistry.h"
#include "framework/Vek_AssetBundleLoader.h"
#include "framework/Vek_LayoutBase.h"
#include "framework/Vek_LayoutController.h"
#include "framework/Vek_OnPointerClick.h"
#include "framework/Vek_OnPointerEnter.h"
#include "framework/Vek_OnPointerExit.h"
#include "framework/Vek_OnPointerPress.h"
#include "framework/Vek_OnPointerUp.h"
#include "framework/Vek_PopupBase.h"
#include "framework/Vek_SystemLayout.h"
#include "framework/Vek_TaskHost.h"

namespace pushfold {

namespace {

// A handler placed by a template has no callbacks until code binds one; only
// its chain setting can be written there.
template <class Handler>
void RegisterHandler(ComponentRegistry& registry) {
    registry.Register<Handler>([](Handler& handler, ComponentFields& fields) {
        fields.Read("enableChainClick", handler.enableChainClick);
    });
}

}  // namespace

void RegisterFrameworkComponents(ComponentRegistry& registry) {
    registry.Register<Vek_TaskHost>();
    registry.Register<Vek_AssetBundleLoader>();
    RegisterHandler<Vek_OnPointerClick>(registry);
    RegisterHandler<Vek_OnPointerEnter>(registry);
    RegisterHandler<Vek_OnPointerExit>(registry);
    RegisterHandler<Vek_OnPointerPress>(registry);
    RegisterHandler<Vek_OnPointerUp>(registry);
    registry.Register<Vek_LayoutController>();
    registry.Register<Vek_SystemLayout>();
    registry.Register<Vek_LayoutBase>();
    registry.Register<Vek_PopupBase>();
}

}  // namespace pushfold
