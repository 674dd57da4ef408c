#include "engine/Component.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace pushfold {

Component::~Component() = default;

Component::Component(const Component&) {}

Scene* Component::GetScene() const {
    return node_ ? node_->GetScene() : nullptr;
}

void Component::Destroy() {
    if (destroyed_ || !node_) {
        return;
    }
    node_->DestroyComponent(*this);
}

void Component::SetEnabledState(bool enabled) {
    if (enabled == enabled_ || destroyed_) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        if (!started_) {
            if (Scene* scene = GetScene()) {
                scene->QueueStart(*this);
            }
        }
        OnEnable();
    } else {
        OnDisable();
    }
}

}  // namespace pushfold
