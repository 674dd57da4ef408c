#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/PointerHandler.h"
#include "engine/Weak.h"

namespace pushfold {

class ScrollController;

// Makes its node a handle of the list around it: each time the node becomes
// active it looks for a ScrollController on its ancestors and forwards its
// pointer presses and releases there, so the list drags from anywhere on it;
// the wheel over it scrolls the list as well.
class ScrollTrigger : public ComponentOf<ScrollTrigger>, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "ScrollTrigger";

    // How far up the controller may sit.
    static constexpr int kMaxAncestors = 5;
    // The frames to wait so the surrounding nodes are created and placed.
    static constexpr int kSettleFrames = 4;

    Weak<ScrollController> scrollController;

    Coroutine SetEvent();
    void OnPointerScroll(const PointerEvent& event) override;

protected:
    void OnEnable() override;
};

}  // namespace pushfold
