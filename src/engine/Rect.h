/*
 * Holds a rectangle as two corners, for hit boxes and for joining bounds; results are right only
 * while min is not above max.
 */
#pragma once

#include <algorithm>

#include "engine/Vector3.h"

namespace pushfold {

// An axis-aligned rectangle in some node's local units.
struct Rect {
    Vector2 min;
    Vector2 max;

    static Rect Centered(const Vector2& center, const Vector2& size) {
        return {{center.x - size.x * 0.5f, center.y - size.y * 0.5f},
                {center.x + size.x * 0.5f, center.y + size.y * 0.5f}};
    }
    Vector2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    Vector2 Size() const { return {max.x - min.x, max.y - min.y}; }
    // A rectangle with no width or no height is empty, and the negated test makes NaN corners
    // empty too.
    bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }
    // Edges count as inside, so adjacent boxes leave no gap.
    bool Contains(const Vector2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    Rect Union(const Rect& o) const {
        // An empty side is ignored, so joining (0,0)-(2,2) with the point (5,5)-(5,5) stays
        // (0,0)-(2,2).
        if (IsEmpty()) {
            return o;
        }
        if (o.IsEmpty()) {
            return *this;
        }
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
                {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace pushfold
