#pragma once

#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Devices.h"
#include "engine/DrawList.h"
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
    const Clock& GetClock() const { return clock_; }
    Scheduler& GetScheduler() { return scheduler_; }
    Screen& GetScreen() { return screen_; }
    const Screen& GetScreen() const { return screen_; }
    Camera& GetCamera() { return camera_; }
    const Camera& GetCamera() const { return camera_; }
    const Devices& GetDevices() const { return devices_; }
    void SetDevices(const Devices& devices) { devices_ = devices; }

    // This frame's drawing, back to front (see DrawList); `out` is reused.
    void BuildDrawList(DrawList& out) const;

    // Clock by `seconds` (unscaled), pending starts, due routines, free.
    void AdvanceFrame(double seconds);

    // Start for every component enabled since the last call that is still
    // enabled; one that was disabled again waits for its next OnEnable.
    void RunPendingStarts();
    // Frees what Destroy queued (see Node::FlushDestroyed).
    void FlushDestroyed();

private:
    friend class Component;
    void QueueStart(Component& component);
    static void CollectDrawItems(const Node& node, DrawList& out);

    Clock clock_;
    Scheduler scheduler_{clock_};
    Screen screen_;
    Camera camera_;
    Devices devices_;
    std::unique_ptr<Node> root_;
    std::vector<Weak<Component>> pendingStarts_;
};

}  // namespace pushfold
