#include "framework/Vek_ClickEventBase.h"

#include "platform/Log.h"

namespace pushfold {

Vek_ClickEventBase::Vek_ClickEventBase(const Vek_ClickEventBase& other)
    : Component(other), PointerHandler(other), enableChainClick(other.enableChainClick) {}

void Vek_ClickEventBase::MainAction(const PointerEvent&) {
    if (firstClickWait) {
        Log::Warning("tap dropped: first-tap wait");
        return;
    }
    if (antiChainClick) {
        Log::Warning("tap dropped: repeated tap");
        return;
    }
    if (antiHighSpeedClick) {
        Log::Warning("tap dropped: too quick");
        return;
    }
    // The locks go on before any callback runs, so a callback that hides or
    // destroys the node takes them down with it.
    if (!enableChainClick) {
        antiChainClickRoutine = StartRoutine(AntiChainClick());
    }
    antiHighSpeedClickRoutine = StartRoutine(AntiHighSpeedClick());
    // A snapshot: callbacks may rebind, replace or add callbacks here.
    const std::map<int, Action> snapshot = action;
    for (const auto& [id, callback] : snapshot) {
        if (callback) {
            callback();
        }
    }
}

void Vek_ClickEventBase::OnEnable() {
    firstClickWaitRoutine = StartRoutine(FirstClickWait());
}

void Vek_ClickEventBase::OnDisable() {
    antiChainClickRoutine.Stop();
    antiHighSpeedClickRoutine.Stop();
    firstClickWaitRoutine.Stop();
    firstClickWait = false;
    antiChainClick = false;
    antiHighSpeedClick = false;
}

Coroutine Vek_ClickEventBase::AntiChainClick() {
    antiChainClick = true;
    co_await Seconds{antiChainClickWait};
    antiChainClick = false;
}

Coroutine Vek_ClickEventBase::AntiHighSpeedClick() {
    antiHighSpeedClick = true;
    for (int i = 0; i < 3; ++i) {
        co_await NextFrame{};
    }
    antiHighSpeedClick = false;
}

Coroutine Vek_ClickEventBase::FirstClickWait() {
    firstClickWait = true;
    co_await Seconds{firstClickWaitWait};
    firstClickWait = false;
}

}  // namespace pushfold
