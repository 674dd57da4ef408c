#include "screens/ScrollTrigger.h"

#include "engine/Node.h"
#include "framework/GuardedClick.h"
#include "platform/Log.h"
#include "screens/ScrollController.h"

namespace pushfold {

void ScrollTrigger::OnEnable() {
    StartRoutine(SetEvent());
}

void ScrollTrigger::OnPointerScroll(const PointerEvent& event) {
    if (ScrollController* list = scrollController.Get()) {
        list->Wheel(event.scroll);
    }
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
        Log::Warning("ScrollTrigger: no ScrollController above it");
        co_return;
    }
    scrollController = found;
    // The list may go before its triggers: each event finds it again.
    GuardedClick::PressAndRelease(
        *found, *node, [](ScrollController& list) { list.Press(); },
        [](ScrollController& list) { list.Release(); });
}

}  // namespace pushfold
