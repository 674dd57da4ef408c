#pragma once

#include <cassert>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/DeleteQueue.h"
#include "engine/Devices.h"
#include "engine/DrawList.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Weak.h"

namespace pushfold {

class ScreenFollower;

// The root of the live tree with the clock, the routine scheduler and the
// queue of what was destroyed in it. Nodes under Root() are "in the scene":
// only they become active in hierarchy. The Engine runs the full frame
// around Step; AdvanceFrame is the same frame without input and drawing,
// for tests that need neither.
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

    // State the app leaves with the scene for the components above the
    // engine to reach (the training state), one object per type. It is freed
    // after the tree, so a component's OnDestroy may still use it.
    template <class T>
    T& Hold(std::unique_ptr<T> object) {
        assert(object != nullptr);
        T& held = *object;
        std::shared_ptr<void> erased(std::move(object));
        for (auto& entry : held_) {
            if (entry.first == typeid(T)) {
                entry.second = std::move(erased);
                return held;
            }
        }
        held_.emplace_back(typeid(T), std::move(erased));
        return held;
    }
    // The held object of type T, null when there is none.
    template <class T>
    T* Held() const {
        for (const auto& entry : held_) {
            if (entry.first == typeid(T)) {
                return static_cast<T*>(entry.second.get());
            }
        }
        return nullptr;
    }

    // This frame's drawing, back to front (see DrawList); `out` is reused.
    void BuildDrawList(DrawList& out) const;

    // The scene's part of a frame, once the clock moved and input was
    // delivered: pending starts, due routines, then the free.
    void Step();
    // Clock by `seconds` (unscaled), then Step.
    void AdvanceFrame(double seconds);

    // After the screen changed its size or density: OnScreenChanged on every
    // enabled follower, in the order they first followed.
    void ScreenChanged();
    // Called by a follower on its OnEnable; a second call changes nothing.
    void FollowScreen(ScreenFollower& follower);

    // Start for every component enabled since the last call that is still
    // enabled; one that was disabled again waits for its next OnEnable.
    void RunPendingStarts();
    // Frees every node and component destroyed in this scene so far.
    void FlushDestroyed();

private:
    friend class Component;
    friend class Node;
    void QueueStart(Component& component);
    static void CollectDrawItems(const Node& node, DrawList& out);

    Clock clock_;
    Scheduler scheduler_{clock_};
    Screen screen_;
    Camera camera_;
    Devices devices_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> held_;
    // Before the root, so it outlives the tree's teardown.
    DeleteQueue deleteQueue_;
    std::unique_ptr<Node> root_;
    std::vector<Weak<Component>> pendingStarts_;
    std::vector<Weak<ScreenFollower>> followers_;
};

}  // namespace pushfold
