#include "table/SceneTraining.h"

#include <memory>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace pushfold {

Training& SceneTraining(Scene& scene) {
    if (Training* training = scene.Held<Training>()) {
        return *training;
    }
    return scene.Hold(std::make_unique<Training>());
}

Training& SceneTraining(const Component& component) {
    Scene* scene = component.GetScene();
    if (scene == nullptr) {
        throw std::logic_error("the training state is reached from a component outside any scene");
    }
    return SceneTraining(*scene);
}

}  // namespace pushfold
