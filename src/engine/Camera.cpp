#include "engine/Camera.h"

namespace pushfold {

float Camera::UnitsPerPixel(const Screen& screen) const {
    return screen.height > 0 ? worldHeight / static_cast<float>(screen.height) : 1.0f;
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

}  // namespace pushfold
