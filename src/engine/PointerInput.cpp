/*
 * Turns queued window events into handler calls on the node under the pointer. Queue stores
 * events, and Deliver passes them in order to Handle, which converts the position to world space,
 * hit-tests the tree, updates the hover and then sends press, release or click. Send makes the
 * actual calls, for Tap as well. The position, the press and the weak handles to the hovered and
 * pressed nodes carry over from one event to the next.
 */
#include "engine/PointerInput.h"

#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/BoxShape.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

// A new kind needs a case both in KindName, which otherwise answers "?", and in Send, which
// otherwise calls nothing.
enum class Kind { Enter, Exit, Down, Up, Click, Scroll };

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Enter:
            return "enter";
        case Kind::Exit:
            return "exit";
        case Kind::Down:
            return "down";
        case Kind::Up:
            return "up";
        case Kind::Click:
            return "click";
        case Kind::Scroll:
            return "scroll";
    }
    return "?";
}

// Calls each handler of the node; one that throws is logged and the rest go
// on. Handlers may destroy the node, so walk weak handles.
void Send(Node* node, Kind kind, PointerEvent event) {
    if (!node) {
        return;
    }
    // The event is this call's own copy, so the caller can send the same base to several nodes.
    event.target = node;
    Weak<Node> weakNode(node);
    for (auto& weak : WeakSnapshot(node->GetComponentList())) {
        Component* c = weak.Get();
        // Tested at each step, so a handler that disables a later component or destroys the node
        // keeps the event from those still to come.
        if (!weakNode || !c || !c->IsEnabled()) {
            continue;
        }
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (!handler) {
            continue;
        }
        // Copied before the call, since the handler may destroy or rename the node and the error
        // line still needs the name.
        const std::string name = node->GetName();
        try {
            switch (kind) {
                case Kind::Enter:
                    handler->OnPointerEnter(event);
                    break;
                case Kind::Exit:
                    handler->OnPointerExit(event);
                    break;
                case Kind::Down:
                    handler->OnPointerDown(event);
                    break;
                case Kind::Up:
                    handler->OnPointerUp(event);
                    break;
                case Kind::Click:
                    handler->OnPointerClick(event);
                    break;
                case Kind::Scroll:
                    handler->OnPointerScroll(event);
                    break;
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("pointer ") + KindName(kind) + " handler on \"" + name +
                       "\" failed: " + e.what());
        } catch (...) {
            Log::Error(std::string("pointer ") + KindName(kind) + " handler on \"" + name + "\" failed");
        }
    }
}

// The depth starts at infinity, so the first box that holds the point wins at any finite z.
struct Best {
    Node* node = nullptr;
    float z = std::numeric_limits<float>::infinity();
};

bool Holds(const BoxShape& box, const Affine& world, const Vector2& point) {
    const Rect rect = box.LocalRect();
    // Contains counts edges as inside, so without this a box of no size would still be hit at its
    // one point.
    if (rect.IsEmpty()) {
        return false;
    }
    Vector2 local;
    // Without rotation or skew in x and y, each axis is solved alone: with scale 2 and offset 10,
    // world x 14 is local x 2. Zero scales are kept out of the division. As the test is in local
    // units, a negative scale needs no swapped edges.
    const bool axisAligned = world.m[0][1] == 0 && world.m[1][0] == 0;
    if (axisAligned && world.m[0][0] != 0 && world.m[1][1] != 0) {
        local = {(point.x - world.t.x) / world.m[0][0], (point.y - world.t.y) / world.m[1][1]};
    } else {
        // Solve for the local point on the node's plane (local z = 0).
        const Vector3 p = world.Inverse().Apply({point.x, point.y, world.t.z});
        local = {p.x, p.y};
    }
    return rect.Contains(local);
}

void Search(const Node& node, const Vector2& point, Best& best) {
    // Nothing below an inactive node can be active, so the whole subtree is skipped.
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    const Affine& world = node.GetWorldTransform();
    for (const auto& c : node.GetComponentList()) {
        const BoxShape* box = c->IsEnabled() ? c->AsHitShape() : nullptr;
        // <= : a later node at the same depth is drawn later, so it is in front.
        if (box && world.t.z <= best.z && Holds(*box, world, point)) {
            best.node = const_cast<Node*>(&node);
            best.z = world.t.z;
            // The node's other boxes share its depth and could not change the result.
            break;
        }
    }
    // Children are searched even when this node's box misses, since they may lie outside it.
    for (const auto& child : node.GetChildren()) {
        Search(*child, point, best);
    }
}

}  // namespace

void PointerInput::Queue(const InputEvent& event) {
    if (event.type == InputEventType::PointerDown || event.type == InputEventType::PointerUp ||
        event.type == InputEventType::PointerMove || event.type == InputEventType::Scroll) {
        queue_.push_back(event);
    }
}

void PointerInput::Deliver(Scene& scene) {
    // Handlers may queue more (the driver does); those wait for next frame.
    std::vector<InputEvent> events = std::exchange(queue_, {});
    // Each event is hit-tested on its own turn, so it sees what handlers of earlier events in the
    // batch have moved or hidden.
    for (const auto& event : events) {
        Handle(scene, event);
    }
}

Node* PointerInput::HitTestWorld(const Scene& scene, const Vector2& worldPoint) {
    Best best;
    Search(scene.Root(), worldPoint, best);
    return best.node;
}

Node* PointerInput::HitTest(const Scene& scene, const Vector2& screenPixels) {
    return HitTestWorld(scene, scene.GetCamera().ScreenToWorld(screenPixels, scene.GetScreen()));
}

bool PointerInput::Tap(Scene& scene, Node& node) {
    if (!node.IsActiveInHierarchy()) {
        return false;
    }
    const BoxShape* box = nullptr;
    for (const auto& c : node.GetComponentList()) {
        if ((box = c->IsEnabled() ? c->AsHitShape() : nullptr) != nullptr) {
            break;
        }
    }
    if (box == nullptr || box->LocalRect().IsEmpty()) {
        return false;
    }
    const Vector2 centre = box->LocalRect().Center();
    const Vector3 world = node.GetWorldTransform().Apply({centre.x, centre.y, 0});
    PointerEvent event;
    event.worldPosition = {world.x, world.y};
    event.screenPosition = scene.GetCamera().WorldToScreen(event.worldPosition, scene.GetScreen());
    // A child with its own enabled box over the centre at the same depth comes later in the tree,
    // so it wins and the tap fails. On success only the click is sent, without enter, down or up.
    if (HitTestWorld(scene, event.worldPosition) != &node) {
        return false;
    }
    Send(&node, Kind::Click, event);
    return true;
}

void PointerInput::SetHovered(Node* node, const PointerEvent& base) {
    // A hovered node destroyed since the last event reads as null here, so it is sent no exit.
    Node* previous = hoveredNode_.Get();
    if (previous == node) {
        return;
    }
    hoveredNode_ = node;
    Send(previous, Kind::Exit, base);
    Send(node, Kind::Enter, base);
}

void PointerInput::Handle(Scene& scene, const InputEvent& event) {
    if (event.type == InputEventType::Scroll) {
        // The wheel turns wherever the pointer is.
        PointerEvent at;
        // The wheel uses the stored position, not one from its own event, and leaves the hover as
        // it is.
        at.screenPosition = position_;
        at.worldPosition = scene.GetCamera().ScreenToWorld(position_, scene.GetScreen());
        at.scroll = event.scroll;
        Send(HitTestWorld(scene, at.worldPosition), Kind::Scroll, at);
        return;
    }
    position_ = event.position;
    PointerEvent base;
    base.screenPosition = event.position;
    base.worldPosition = scene.GetCamera().ScreenToWorld(event.position, scene.GetScreen());
    Node* hit = HitTestWorld(scene, base.worldPosition);
    // Hover changes before the press is sent, so a touch with no move before it still gives enter,
    // then down.
    SetHovered(hit, base);
    switch (event.type) {
        case InputEventType::PointerDown:
            // A press over empty space counts too: the pointer is held, with no pressed node.
            pressed_ = true;
            pressedNode_ = hit;
            Send(hit, Kind::Down, base);
            break;
        case InputEventType::PointerUp: {
            if (!pressed_) {
                break;
            }
            // The press is cleared before the handlers run, so an up handler already sees
            // IsPressed() false.
            pressed_ = false;
            Node* pressedOn = pressedNode_.Get();
            pressedNode_.Reset();
            // Pressed on A and released over B: A exits, B enters, A gets the up, and neither gets
            // a click.
            Send(pressedOn, Kind::Up, base);
            // The release's own hit decides; an up handler that destroyed or
            // hid the node cancels the click.
            if (pressedOn && hit == pressedOn && Weak<Node>(pressedOn) && pressedOn->IsActiveInHierarchy()) {
                Send(pressedOn, Kind::Click, base);
            }
            break;
        }
        // Only moves get here, and the position and hover updates above were all they needed.
        default:
            break;
    }
}

}  // namespace pushfold
