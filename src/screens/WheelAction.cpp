#include "screens/WheelAction.h"

#include <utility>

#include "engine/Node.h"

namespace pushfold {

void WheelAction::Bind(Node& node, Action action) {
    WheelAction* wheel = node.GetComponent<WheelAction>();
    if (wheel == nullptr) {
        wheel = node.AddComponent<WheelAction>();
    }
    wheel->action_ = std::move(action);
}

void WheelAction::OnPointerScroll(const PointerEvent& event) {
    if (action_ && event.scroll != 0) {
        action_(event.scroll);
    }
}

}  // namespace pushfold
