#pragma once

namespace pushfold {

class ComponentRegistry;

// Makes the screens' controllers known to templates by class name. Each
// screen adds its Register line here; the app calls it once at start-up.
void RegisterScreenComponents(ComponentRegistry& registry);

}  // namespace pushfold
