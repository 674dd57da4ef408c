#pragma once

#include <functional>

namespace pushfold {

class Component;
class Node;

// One call binds a callback to a pointer event of a node: the node gets a
// hit box fitted to what it shows (unless it has a hit shape already) and
// the handler component of that event, which guards the callback (see
// Vek_ClickEventBase). Binding again under the same id replaces the callback;
// other ids run side by side, in id order. The chain setting applies to the
// whole handler component; the last call wins.
//
// Each operation also takes any component of the node instead of the node.
class Vek_ClickEvent {
public:
    using Action = std::function<void()>;
    // Allowed: no one-second lock after a tap (the three-frame lock stays).
    enum class ChainClick { Prevented, Allowed };

    Vek_ClickEvent() = delete;

    static void SetOnClickEvent(Node& node, Action action, ChainClick chain = ChainClick::Prevented,
                                int uniqueId = 0);
    static void SetOnEnterEvent(Node& node, Action action, ChainClick chain = ChainClick::Prevented,
                                int uniqueId = 0);
    static void SetOnExitEvent(Node& node, Action action, ChainClick chain = ChainClick::Prevented,
                               int uniqueId = 0);
    static void SetOnPressEvent(Node& node, Action action, ChainClick chain = ChainClick::Prevented,
                                int uniqueId = 0);
    static void SetOnReleaseEvent(Node& node, Action action, ChainClick chain = ChainClick::Prevented,
                                  int uniqueId = 0);

    static void SetOnClickEvent(Component& placement, Action action, ChainClick chain = ChainClick::Prevented,
                                int uniqueId = 0);
    static void SetOnEnterEvent(Component& placement, Action action, ChainClick chain = ChainClick::Prevented,
                                int uniqueId = 0);
    static void SetOnExitEvent(Component& placement, Action action, ChainClick chain = ChainClick::Prevented,
                               int uniqueId = 0);
    static void SetOnPressEvent(Component& placement, Action action, ChainClick chain = ChainClick::Prevented,
                                int uniqueId = 0);
    static void SetOnReleaseEvent(Component& placement, Action action,
                                  ChainClick chain = ChainClick::Prevented, int uniqueId = 0);

private:
    template <class Handler>
    static void Attach(Node& node, Action action, ChainClick chain, int uniqueId);
    static Node& NodeOf(Component& placement);
};

}  // namespace pushfold
