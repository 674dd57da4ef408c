#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector3.h"

namespace pushfold {

class Node;

// The pointer's hit area on a node: a rectangle in the node's local units,
// centred on `offset`. A size of 0 x 0 (the default) follows the node's
// visible bounds (its sprite and label) at every test, so a box added to a
// button fits it even when its image or text changes later.
class BoxShape : public ComponentOf<BoxShape> {
public:
    static constexpr std::string_view kTypeName = "BoxShape";

    BoxShape() = default;
    BoxShape(const Vector2& size, const Vector2& offset = {}) : size_(size), offset_(offset) {}
    // The copy fits its own node afresh.
    BoxShape(const BoxShape& other) : ComponentOf(other), size_(other.size_), offset_(other.offset_) {}

    const Vector2& GetSize() const { return size_; }
    void SetSize(const Vector2& size) { size_ = size; }
    const Vector2& GetOffset() const { return offset_; }
    void SetOffset(const Vector2& offset) { offset_ = offset; }

    Rect LocalRect() const;
    const BoxShape* AsHitShape() const override { return this; }
    // The union of the node's sprite and label bounds (empty if none).
    static Rect VisibleBounds(const Node& node);

private:
    Vector2 size_;
    Vector2 offset_;
    // The fitted rectangle and the node's bounds version it was fitted at.
    mutable Rect fitted_;
    mutable std::uint64_t fittedVersion_ = 0;
};

}  // namespace pushfold
