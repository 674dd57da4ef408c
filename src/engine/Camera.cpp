#include "engine/Camera.h"

#include <algorithm>

namespace pushfold {

float Camera::UnitsPerPixel(const Screen& screen) const {
    if (screen.width <= 0 || screen.height <= 0) {
        return 1.0f;
    }
    // The tighter of the two fits, so neither side of the area is cut.
    return std::max(worldHeight / static_cast<float>(screen.height),
                    worldWidth / static_cast<float>(screen.width));
}

Vector2 Camera::ScreenToWorld(const Vector2& pixels, const Screen& screen) const {
    const float k = UnitsPerPixel(screen);
    return {center.x + (pixels.x - static_cast<float>(screen.width) * 0.5f) * k,
            center.y + (pixels.y - static_cast<float>(screen.height) * 0.5f) * k};
}

Vector2 Camera::WorldToScreen(const Vector2& world, const Screen& screen) const {
    const float k = UnitsPerPixel(screen);
    return {(world.x - center.x) / k + static_cast<float>(screen.width) * 0.5f,
            (world.y - center.y) / k + static_cast<float>(screen.height) * 0.5f};
}

Vector2 Camera::HalfExtent(const Screen& screen) const {
    const float k = UnitsPerPixel(screen);
    return {static_cast<float>(screen.width) * 0.5f * k, static_cast<float>(screen.height) * 0.5f * k};
}

Rect Camera::Visible(const Screen& screen) const {
    const Vector2 half = HalfExtent(screen);
    return {{center.x - half.x, center.y - half.y}, {center.x + half.x, center.y + half.y}};
}

}  // namespace pushfold
