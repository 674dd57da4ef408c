#include "screens/ScreenComponents.h"

#include "engine/ComponentRegistry.h"

namespace pushfold {

void RegisterScreenComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace pushfold
