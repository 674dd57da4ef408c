#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/Component.h"
#include "engine/PointerHandler.h"
#include "engine/Routine.h"

namespace pushfold {

// The guarded dispatch shared by the five pointer handler components. An
// event runs the callbacks only when none of three locks is on:
//   firstClickWait      0.3 s after each activation of the node
//   antiChainClick      1 s after an accepted event, unless chained taps are on
//   antiHighSpeedClick  the three frames after every accepted event
// Each handler component has its own set of locks.
class Vek_ClickEventBase : public Component, public PointerHandler {
public:
    using Action = std::function<void()>;

    static constexpr double antiChainClickWait = 1.0;
    static constexpr double firstClickWaitWait = 0.3;

    std::map<int, Action> action;
    bool enableChainClick = false;
    bool antiChainClick = false;
    bool antiHighSpeedClick = false;
    bool firstClickWait = false;
    Routine antiChainClickRoutine;
    Routine antiHighSpeedClickRoutine;
    Routine firstClickWaitRoutine;

    // Runs the callbacks unless a lock drops the event (with a warning).
    void MainAction(const PointerEvent& eventData);

protected:
    Vek_ClickEventBase() = default;
    // A copy keeps enableChainClick only: callbacks were bound for the
    // original node and its locks are the original's.
    Vek_ClickEventBase(const Vek_ClickEventBase& other);

    void OnEnable() override;
    void OnDisable() override;

private:
    Coroutine AntiChainClick();
    Coroutine AntiHighSpeedClick();
    Coroutine FirstClickWait();
};

}  // namespace pushfold
