#include "framework/Vek_CloneMaker.h"

#include <stdexcept>

#include "engine/Component.h"
#include "engine/Node.h"

namespace pushfold {

namespace {

// Layouts rotate about z only, where world rotation is the sum of the local
// ones along the chain.
Vector3 WorldRotation(const Node* node) {
    Vector3 sum;
    for (; node != nullptr; node = node->GetParent()) {
        sum = sum + node->GetLocalRotation();
    }
    return sum;
}

}  // namespace

Node& Vek_CloneMaker::Make(const Node& baseGO, Node& parentTF) {
    Node& copy = *parentTF.AddChild(baseGO.Clone());
    copy.SetLocalScale(baseGO.GetLocalScale());
    copy.SetLocalPosition(baseGO.GetLocalPosition());
    copy.SetLocalRotation(WorldRotation(&baseGO) - WorldRotation(&parentTF));
    return copy;
}

Node& Vek_CloneMaker::Make(const Component& baseGO, Node& parentTF) {
    const Node* node = baseGO.GetNode();
    if (node == nullptr) {
        throw std::invalid_argument("Vek_CloneMaker: the component is not on a node");
    }
    return Make(*node, parentTF);
}

}  // namespace pushfold
