#pragma once

#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Weak.h"

namespace pushfold {

// The root of the live tree with the clock and the routine scheduler. Nodes
// under Root() are "in the scene": only they become active in hierarchy.
// The Engine runs the full frame; AdvanceFrame is the same frame without
// input and drawing, for tests that need neither.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& Root() { return *root_; }
    const Node& Root() const { return *root_; }

    Clock& GetClock() { return clock_; }
    Scheduler& GetScheduler() { return scheduler_; }
    Screen& GetScreen() { return screen_; }
    const Screen& GetScreen() const { return screen_; }

    // Clock by `seconds` (unscaled), pending starts, due routines, free.
    void AdvanceFrame(double seconds);
    // Frames of `step` seconds until `seconds` more of scaled time passed.
    void AdvanceSeconds(double seconds, double step = 1.0 / 60.0);

    // Start for every component enabled since the last call that is still
    // enabled; one that was disabled again waits for its next OnEnable.
    void RunPendingStarts();
    // Frees what Destroy queued (see Node::FlushDestroyed).
    void FlushDestroyed();

private:
    friend class Component;
    void QueueStart(Component& component);

    Clock clock_;
    Scheduler scheduler_{clock_};
    Screen screen_;
    std::unique_ptr<Node> root_;
    std::vector<Weak<Component>> pendingStarts_;
};

}  // namespace pushfold
