/*
 * Queues key presses and offers each one to the scene's key handlers until one takes it. The
 * handler list is gathered afresh for each press, so a node opened by one key can hear the next
 * key of the same frame.
 */
#include "engine/KeyInput.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/KeyHandler.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

// Parents come before their children, and an inactive node cuts off its whole subtree.
void Collect(Node& node, std::vector<Weak<Component>>& out) {
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    for (const auto& c : node.GetComponentList()) {
        if (c->IsEnabled() && dynamic_cast<KeyHandler*>(c.get()) != nullptr) {
            out.emplace_back(c.get());
        }
    }
    for (const auto& child : node.GetChildren()) {
        Collect(*child, out);
    }
}

// Whether a handler took the key. Handlers may destroy nodes, so the list
// is of weak handles, each checked again before its call.
bool Send(Scene& scene, const KeyEvent& event) {
    std::vector<Weak<Component>> handlers;
    Collect(scene.Root(), handlers);
    for (auto& weak : handlers) {
        Component* c = weak.Get();
        // An earlier handler for this same key may have destroyed, disabled or hidden this one
        // since the list was made.
        if (c == nullptr || !c->IsEnabled() || !c->GetNode()->IsActiveInHierarchy()) {
            continue;
        }
        try {
            if (dynamic_cast<KeyHandler*>(c)->OnKeyDown(event)) {
                return true;
            }
        } catch (const std::exception& e) {
            Log::Error("key " + event.key + " handler on \"" + c->GetNode()->GetName() +
                       "\" failed: " + e.what());
        } catch (...) {
            Log::Error("key " + event.key + " handler on \"" + c->GetNode()->GetName() + "\" failed");
        }
    }
    return false;
}

}  // namespace

void KeyInput::Queue(const InputEvent& event) {
    if (event.type == InputEventType::KeyDown && !event.key.empty()) {
        queue_.push_back(event);
    }
}

void KeyInput::Deliver(Scene& scene) {
    // Emptying the queue first means a key queued by a handler waits for the next Deliver and
    // cannot disturb this loop.
    std::vector<InputEvent> events = std::exchange(queue_, {});
    for (const auto& event : events) {
        Send(scene, KeyEvent{event.key});
    }
}

}  // namespace pushfold
