#include "framework/PointerDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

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

double PointerDrag::StepPixels() {
    Engine* engine = Engine::Current();
    const float perMm = engine ? engine->GetScene().GetScreen().pixelsPerMm : Screen::kReferencePixelsPerMm;
    return std::max(1.0, static_cast<double>(kStepMm) * (perMm > 0 ? perMm : Screen::kReferencePixelsPerMm));
}

int PointerDrag::TakeSteps(double stepPixels) {
    const double y = ScreenPosition().y;
    const double steps = std::trunc((y - anchorY_) / stepPixels);
    if (!(std::abs(steps) >= 1)) {
        return 0;
    }
    const double taken = std::clamp(steps, -kMaxSteps, kMaxSteps);
    // Far off screen the anchor jumps: a bounded step count cannot carry it.
    anchorY_ = taken == steps ? anchorY_ + taken * stepPixels : y;
    return static_cast<int>(taken);
}

}  // namespace pushfold
