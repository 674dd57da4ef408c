/*
 * Gives the hit rectangle, either from an explicit size or by fitting the node's visible bounds.
 */
#include "engine/BoxShape.h"

#include "engine/Node.h"

namespace pushfold {

Rect BoxShape::LocalRect() const {
    // One non-zero side is enough to count as explicit: 0 x 50 is used as given, not fitted.
    if (size_.x != 0 || size_.y != 0) {
        return Rect::Centered(offset_, size_);
    }
    const Node* node = GetNode();
    if (!node) {
        return {};
    }
    if (fittedVersion_ != node->GetBoundsVersion()) {
        fitted_ = VisibleBounds(*node);
        fittedVersion_ = node->GetBoundsVersion();
    }
    return {fitted_.min + offset_, fitted_.max + offset_};
}

Rect BoxShape::VisibleBounds(const Node& node) {
    Rect bounds;
    for (const auto& c : node.GetComponentList()) {
        bounds = bounds.Union(c->LocalVisibleBounds());
    }
    return bounds;
}

}  // namespace pushfold
