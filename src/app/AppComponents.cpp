/*
 * Fills the given registry through the framework's and the screens' registration functions, then
 * adds the app's own component, Initializer.
 */
#include "app/AppComponents.h"

#include "app/Initializer.h"
#include "engine/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "screens/ScreenComponents.h"

namespace pushfold {

void RegisterAppComponents(ComponentRegistry& registry) {
    RegisterFrameworkComponents(registry);
    RegisterScreenComponents(registry);
    registry.Register<Initializer>();
}

}  // namespace pushfold
