#pragma once

#include "engine/Vector3.h"

namespace pushfold {

struct Camera;
class Scene;

// The pointer as a routine that follows a drag reads it, once a frame.
//
// A drag lasts while the pointer is held, whatever its release handler saw:
// the tap guard (Vek_ClickEventBase) may drop a quick release, and a drag
// that outlived its finger would turn the next tap into a jump. So every drag
// loop asks Held() each frame and ends when it is false.
//
// With no engine there is no pointer: nothing is held, so a drag ends on its
// first check, and the pointer sits at the origin.
//
// A swipe edit counts whole steps of vertical movement, each kStepMm on the
// glass (the same finger move on every screen and device scale), however
// many move events the finger made:
//
//   PointerDrag drag;                 // anchored where the pointer is now
//   co_await NextFrame{};
//   while (PointerDrag::Held()) {
//       if (int steps = drag.TakeSteps()) { Edit(steps); }
//       co_await NextFrame{};
//   }
class PointerDrag {
public:
    PointerDrag();

    static bool Held();
    // Screen pixels, y up.
    static Vector2 ScreenPosition();
    // The pointer's world y as `camera` sees the scene's screen.
    static float WorldY(const Scene& scene, const Camera& camera);

    static constexpr float kStepMm = 2.0f;
    // A step in screen pixels: kStepMm on the current engine's screen.
    static double StepPixels();

    // Whole steps (up positive) the pointer moved from the anchor; the
    // anchor moves by the steps taken, so the remainder counts towards the
    // next one. Bounded, so that a pointer far off screen converts, and
    // steps past any value's range clamp alike.
    int TakeSteps() { return TakeSteps(StepPixels()); }
    int TakeSteps(double stepPixels);

private:
    double anchorY_;
};

}  // namespace pushfold
