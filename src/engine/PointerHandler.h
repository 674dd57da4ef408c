#pragma once

#include "engine/Vector3.h"

namespace pushfold {

class Node;

struct PointerEvent {
    Vector2 screenPosition;  // pixels, y up
    Vector2 worldPosition;
    Node* target = nullptr;  // the node the event is for
    float scroll = 0;        // OnPointerScroll: wheel notches, positive away from the user
};

// Mix into a Component to receive pointer events for its node; the node
// needs an enabled BoxShape to be hit. Events go to the hit node only, not to
// its parents:
//   OnPointerEnter / OnPointerExit  the pointer came over / left the node
//   OnPointerDown                   pressed on the node
//   OnPointerUp                     released after a press on the node (wherever)
//   OnPointerClick                  released over the node it was pressed on
//                                   (or tapped through PointerInput::Tap)
//   OnPointerScroll                 the wheel turned over the node
// A handler that throws is logged as one error line; the others still run.
//
//   class Button : public ComponentOf<Button>, public PointerHandler {
//       void OnPointerClick(const PointerEvent&) override { ... }
//   };
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerScroll(const PointerEvent&) {}
};

}  // namespace pushfold
