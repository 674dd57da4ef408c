#include "framework/Vek_ClickEvent.h"

#include <stdexcept>
#include <utility>

#include "engine/BoxShape.h"
#include "engine/Node.h"
#include "framework/Vek_OnPointerClick.h"
#include "framework/Vek_OnPointerEnter.h"
#include "framework/Vek_OnPointerExit.h"
#include "framework/Vek_OnPointerPress.h"
#include "framework/Vek_OnPointerUp.h"

namespace pushfold {

namespace {

bool HasHitShape(const Node& node) {
    for (const auto& component : node.GetComponentList()) {
        if (component->AsHitShape() != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

template <class Handler>
void Vek_ClickEvent::Attach(Node& node, Action action, ChainClick chain, int uniqueId) {
    if (!HasHitShape(node)) {
        // Size 0 x 0 follows the node's sprite and label bounds.
        node.AddComponent<BoxShape>();
    }
    auto* handler = node.GetComponent<Handler>();
    if (handler == nullptr) {
        handler = node.AddComponent<Handler>();
    }
    handler->action[uniqueId] = std::move(action);
    handler->enableChainClick = chain == ChainClick::Allowed;
}

Node& Vek_ClickEvent::NodeOf(Component& placement) {
    Node* node = placement.GetNode();
    if (node == nullptr) {
        throw std::invalid_argument("Vek_ClickEvent: the component is not on a node");
    }
    return *node;
}

void Vek_ClickEvent::SetOnClickEvent(Node& node, Action action, ChainClick chain, int uniqueId) {
    Attach<Vek_OnPointerClick>(node, std::move(action), chain, uniqueId);
}
void Vek_ClickEvent::SetOnEnterEvent(Node& node, Action action, ChainClick chain, int uniqueId) {
    Attach<Vek_OnPointerEnter>(node, std::move(action), chain, uniqueId);
}
void Vek_ClickEvent::SetOnExitEvent(Node& node, Action action, ChainClick chain, int uniqueId) {
    Attach<Vek_OnPointerExit>(node, std::move(action), chain, uniqueId);
}
void Vek_ClickEvent::SetOnPressEvent(Node& node, Action action, ChainClick chain, int uniqueId) {
    Attach<Vek_OnPointerPress>(node, std::move(action), chain, uniqueId);
}
void Vek_ClickEvent::SetOnReleaseEvent(Node& node, Action action, ChainClick chain, int uniqueId) {
    Attach<Vek_OnPointerUp>(node, std::move(action), chain, uniqueId);
}

void Vek_ClickEvent::SetOnClickEvent(Component& placement, Action action, ChainClick chain, int uniqueId) {
    SetOnClickEvent(NodeOf(placement), std::move(action), chain, uniqueId);
}
void Vek_ClickEvent::SetOnEnterEvent(Component& placement, Action action, ChainClick chain, int uniqueId) {
    SetOnEnterEvent(NodeOf(placement), std::move(action), chain, uniqueId);
}
void Vek_ClickEvent::SetOnExitEvent(Component& placement, Action action, ChainClick chain, int uniqueId) {
    SetOnExitEvent(NodeOf(placement), std::move(action), chain, uniqueId);
}
void Vek_ClickEvent::SetOnPressEvent(Component& placement, Action action, ChainClick chain, int uniqueId) {
    SetOnPressEvent(NodeOf(placement), std::move(action), chain, uniqueId);
}
void Vek_ClickEvent::SetOnReleaseEvent(Component& placement, Action action, ChainClick chain, int uniqueId) {
    SetOnReleaseEvent(NodeOf(placement), std::move(action), chain, uniqueId);
}

}  // namespace pushfold
