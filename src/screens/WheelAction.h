#pragma once

#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace pushfold {

class Node;

// The wheel over its node runs an action with the notches turned (positive
// away from the user). The node needs a BoxShape to be hit.
class WheelAction : public ComponentOf<WheelAction>, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "WheelAction";
    using Action = std::function<void(float notches)>;

    // Sets the action of `node`, adding the component when it has none.
    static void Bind(Node& node, Action action);

    void OnPointerScroll(const PointerEvent& event) override;

private:
    Action action_;
};

}  // namespace pushfold
