#pragma once

namespace pushfold {

class ComponentRegistry;

// Every component a template of the app may name: the engine's, the
// framework's, the screens' and the app's own. Calling it again is harmless.
void RegisterAppComponents(ComponentRegistry& registry);

}  // namespace pushfold
