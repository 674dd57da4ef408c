#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Weak.h"

namespace pushfold {

// The root of the live tree. Nodes under Root() are "in the scene": only they
// become active in hierarchy. The frame loop calls RunPendingStarts at the
// start of a frame and FlushDestroyed at its end.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& Root() { return *root_; }
    const Node& Root() const { return *root_; }

    // Start for every component enabled since the last call that is still
    // enabled; one that was disabled again waits for its next OnEnable.
    void RunPendingStarts();
    // Frees what Destroy queued (see Node::FlushDestroyed).
    void FlushDestroyed();

private:
    friend class Component;
    void QueueStart(Component& component);

    std::unique_ptr<Node> root_;
    std::vector<Weak<Component>> pendingStarts_;
};

}  // namespace pushfold
