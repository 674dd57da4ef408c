#include "screens/ScrollTrigger.h"

#include "engine/Node.h"
#include "framework/Vek_ClickEvent.h"
#include "platform/Log.h"
#include "screens/ScrollController.h"

namespace pushfold {

void ScrollTrigger::OnEnable() {
    StartRoutine(SetEvent());
}

Coroutine ScrollTrigger::SetEvent() {
    for (int i = 0; i < kSettleFrames; ++i) {
        co_await NextFrame{};
    }
    Node* node = GetNode();
    ScrollController* found = nullptr;
    Node* ancestor = node->GetParent();
    for (int i = 0; i < kMaxAncestors && ancestor && !found; ++i) {
        found = ancestor->GetComponent<ScrollController>();
        ancestor = ancestor->GetParent();
    }
    if (!found) {
        Log::Warning("ScrollControllerが見つかりません！");
        co_return;
    }
    scrollController = found;
    // The list may go before its triggers; a handle checked on each event.
    const Weak<ScrollController> target = scrollController;
    Vek_ClickEvent::SetOnPressEvent(
        *node,
        [target] {
            if (ScrollController* list = target.Get()) {
                list->Press();
            }
        },
        Vek_ClickEvent::ChainClick::Allowed);
    Vek_ClickEvent::SetOnReleaseEvent(
        *node,
        [target] {
            if (ScrollController* list = target.Get()) {
                list->Release();
            }
        },
        Vek_ClickEvent::ChainClick::Allowed);
}

}  // namespace pushfold
