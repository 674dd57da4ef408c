#include "framework/PointerDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace pushfold {

namespace {

constexpr double kMaxSteps = 1.0e7;

}  // namespace

PointerDrag::PointerDrag() : anchorY_(ScreenPosition().y) {}

bool PointerDrag::Held() {
    Engine* engine = Engine::Current();
    return engine && engine->GetPointer().IsPressed();
}

Vector2 PointerDrag::ScreenPosition() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetPointer().Position() : Vector2{};
}

float PointerDrag::WorldY(const Scene& scene, const Camera& camera) {
    if (!Engine::Current()) {
        return 0;
    }
    return camera.ScreenToWorld(ScreenPosition(), scene.GetScreen()).y;
}

int PointerDrag::TakeSteps(int stepPixels) {
    const double y = ScreenPosition().y;
    // Whole pixels first: a fraction never completes a step.
    const double moved = std::trunc(y - anchorY_);
    if (!(std::abs(moved) >= stepPixels)) {
        return 0;
    }
    anchorY_ = y;
    return static_cast<int>(std::clamp(std::trunc(moved / stepPixels), -kMaxSteps, kMaxSteps));
}

}  // namespace pushfold
