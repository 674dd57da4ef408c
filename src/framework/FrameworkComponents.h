#pragma once

namespace pushfold {

class ComponentRegistry;

// Makes the framework's components known to templates by class name
// ("Vek_TaskHost", "Vek_OnPointerClick", ...). The app calls it once at
// start-up, before the first template loads; calling it again is harmless.
void RegisterFrameworkComponents(ComponentRegistry& registry);

}  // namespace pushfold
