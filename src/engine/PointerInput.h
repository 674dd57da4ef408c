#pragma once

#include <vector>

#include "engine/InputEvent.h"
#include "engine/PointerHandler.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

namespace pushfold {

class Node;
class Scene;

// The one pointer: queued window events, delivered once per frame with a
// hit-test at delivery, so whatever is in front at that moment gets them.
//
// Hit-testing: among nodes active in hierarchy with an enabled BoxShape whose
// rectangle holds the point, the front-most (smallest world z) wins; equal z
// goes to the one later in tree order, that is, drawn last.
class PointerInput {
public:
    void Queue(const InputEvent& event);
    // Sends the queued pointer events to their nodes, in order.
    void Deliver(Scene& scene);

    // Where the pointer is, in screen pixels with y up, as of the last
    // delivered event; and whether it is held down.
    const Vector2& Position() const { return position_; }
    bool IsPressed() const { return pressed_; }
    // The node under a screen point now, or null.
    static Node* HitTest(const Scene& scene, const Vector2& screenPixels);
    static Node* HitTestWorld(const Scene& scene, const Vector2& worldPoint);
    // Clicks the node as a tap at the centre of its box would, and only if
    // that tap would reach it now (active, an enabled box, nothing in front
    // there): what a key bound to a button runs, so a key never does what a
    // tap could not. The pointer itself does not move. Whether it clicked.
    static bool Tap(Scene& scene, Node& node);

private:
    void Handle(Scene& scene, const InputEvent& event);
    void SetHovered(Node* node, const PointerEvent& base);

    std::vector<InputEvent> queue_;
    Vector2 position_;
    bool pressed_ = false;
    Weak<Node> pressedNode_;
    Weak<Node> hoveredNode_;
};

}  // namespace pushfold
