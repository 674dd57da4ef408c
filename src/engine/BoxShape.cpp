#include "engine/BoxShape.h"

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"

namespace pushfold {

Rect BoxShape::LocalRect() const {
    if (size_.x != 0 || size_.y != 0) {
        return Rect::Centered(offset_, size_);
    }
    const Node* node = GetNode();
    if (!node) {
        return {};
    }
    Rect r = VisibleBounds(*node);
    r.min = r.min + offset_;
    r.max = r.max + offset_;
    return r;
}

Rect BoxShape::VisibleBounds(const Node& node) {
    Rect bounds;
    for (const auto& c : node.GetComponentList()) {
        if (const auto* sprite = dynamic_cast<const Sprite*>(c.get())) {
            bounds = bounds.Union(sprite->LocalBounds());
        } else if (const auto* label = dynamic_cast<const TextLabel*>(c.get())) {
            if (!label->GetText().empty()) {
                bounds = bounds.Union(label->LocalBounds());
            }
        }
    }
    return bounds;
}

}  // namespace pushfold
