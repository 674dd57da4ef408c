#pragma once

#include "tablerules/Training.h"

namespace pushfold {

class Component;
class Scene;

// The training state the scene holds: the one the app left there at
// start-up, or a fresh one for a scene built without it (tests, benches).
Training& SceneTraining(Scene& scene);
// The training state of the scene `component` is in; throws
// std::logic_error for a component outside any scene.
Training& SceneTraining(const Component& component);

}  // namespace pushfold
