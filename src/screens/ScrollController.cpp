/*
 * Moves a list's local y from three sources: a held pointer, the wheel, and an animated glide or
 * spring-back. Press starts a routine that feeds the pointer's steps to Move once a frame; Release
 * ends it, turns the last steps into a speed and hands that to OnReleaseDisplay, which chooses
 * between a glide and BoundReturn. Position changes go through SetLocalY, so the indicator follows
 * them. A new press or wheel turn clears the running animations first, or two writers would pull
 * at the same y.
 */
#include "screens/ScrollController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/PointerDrag.h"
#include "framework/Vek_Easing.h"
#include "platform/Log.h"
#include "text/FloatText.h"

namespace pushfold {

namespace {

constexpr const char* kSlipTag = "SlipY";
constexpr const char* kBoundReturnTag = "BoundReturn";

float Distance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

ScrollController::ScrollController(const ScrollController& other)
    : ComponentOf(other),
      minY(other.minY),
      maxY(other.maxY),
      isOldSystemMode(other.isOldSystemMode),
      indicator(other.indicator),
      indicatorTravel(other.indicatorTravel) {}

void ScrollController::Start() {
    TF = GetNode();
    Scene* scene = GetScene();
    targetCamera = scene ? &scene->GetCamera() : nullptr;
    if (minY > maxY) {
        Log::Warning("ScrollController on \"" + TF->GetName() + "\": minY " + FloatToText(minY) +
                     " is above maxY " + FloatToText(maxY));
    }
    ShowIndicator();
}

void ScrollController::OnDisable() {
    const float y = LocalY();
    if (y > maxY) {
        SetLocalY(maxY);
    } else if (y < minY) {
        SetLocalY(minY);
    }
}

Node& ScrollController::Target() {
    // A press may come before Start on the frame the list appears.
    if (!TF) {
        TF = GetNode();
    }
    return *TF;
}

float ScrollController::LocalY() {
    return Target().GetLocalPosition().y;
}

bool ScrollController::OutOfLimits() {
    const float y = LocalY();
    return y > maxY || y < minY;
}

void ScrollController::SetLocalY(float y) {
    Node& node = Target();
    Vector3 p = node.GetLocalPosition();
    p.y = y;
    node.SetLocalPosition(p);
    ShowIndicator();
}

// Looks the bar up again on each change of position; a list without a parent, bar or thumb simply
// goes without.
void ScrollController::ShowIndicator() {
    Node* parent = indicator.empty() ? nullptr : Target().GetParent();
    Node* bar = parent ? parent->TryFind(indicator) : nullptr;
    if (bar == nullptr) {
        return;
    }
    // Equal limits leave nothing to scroll. The early return below then also keeps the division by
    // maxY - minY from being one by zero.
    const bool scrolls = maxY > minY;
    bar->SetActive(scrolls);
    Node* thumb = bar->TryFind("Thumb");
    if (!scrolls || thumb == nullptr) {
        return;
    }
    // From the top of its travel at minY to the bottom at maxY; past a limit
    // (a pull, a spring-back) it stays at the end.
    const float t = std::clamp((LocalY() - minY) / (maxY - minY), 0.0f, 1.0f);
    Vector3 p = thumb->GetLocalPosition();
    // With a travel of 100 the thumb stands at 50 for t = 0, at 0 for t = 0.5 and at -50 for t =
    // 1.
    p.y = indicatorTravel * (0.5f - t);
    thumb->SetLocalPosition(p);
}

void ScrollController::Wheel(float notches) {
    // A finger on the list has it.
    if (tapping.IsRunning() || !std::isfinite(notches) || minY > maxY) {
        return;
    }
    TaskAllClear();
    // A positive count lowers y towards minY, the top. From y 100 with minY 0, two notches give
    // 20; a third would give -20 and is clamped to 0.
    SetLocalY(std::clamp(LocalY() - notches * kWheelStep, minY, maxY));
}

float ScrollController::PointerWorldY() const {
    Scene* scene = GetScene();
    if (!scene) {
        return 0;
    }
    // targetCamera is null until Start has run, and a press can come earlier.
    return PointerDrag::WorldY(*scene, targetCamera ? *targetCamera : scene->GetCamera());
}

void ScrollController::Press() {
    if (tapping.IsRunning()) {
        return;
    }
    // A press catches a gliding or springing list where it is.
    TaskAllClear();
    // Must be down before the routine starts, since its loop ends on a raised flag.
    releaseFlag = false;
    // The mark is shared, so this also clears what a drag of another list left behind.
    isScrolled = false;
    firstPosition = Target().GetLocalPosition();
    tapping = StartRoutine(GetNowPosition());
}

Coroutine ScrollController::GetNowPosition() {
    beforePosition = PointerWorldY();
    before2Position = beforePosition;
    for (;;) {
        if (releaseFlag) {
            co_return;
        }
        // Released, whether or not the release reached this list.
        if (!PointerDrag::Held()) {
            Release();
            co_return;
        }
        const float now = PointerWorldY();
        // The step is old minus new, so it is negative when the finger goes up; Move subtracts it
        // and the list goes up too.
        Move(beforePosition - now);
        before2Position = beforePosition;
        beforePosition = now;
        co_await NextFrame{};
    }
}

void ScrollController::Move(float moveY) {
    if (isOldSystemMode) {
        moveY *= kOldSystemScale;
    }
    float a = LocalY() - moveY;
    // Past either limit the list moves at half the finger's speed.
    if (a >= maxY) {
        a += moveY * 0.5f;
    }
    if (a <= minY) {
        a += moveY * 0.5f;
    }
    afterMoveYPostion = a;
    SetLocalY(a);
    if (isOldSystemMode && !isScrolled && (moveY > 3 || moveY < -3)) {
        isScrolled = true;
    }
    if (!isScrolled && Distance(firstPosition, Target().GetLocalPosition()) > kScrolledDistance) {
        isScrolled = true;
    }
}

void ScrollController::Release() {
    if (!tapping.IsRunning()) {
        return;
    }
    // Both a trigger and the routine's own poll can report the release. Clearing the routine here
    // makes the later report return at the check above.
    tapping.Stop();
    tapping = Routine{};
    releaseFlag = true;
    const float now = PointerWorldY();
    const float a = beforePosition - now;
    const float b = before2Position - now;
    // The larger of the last step and the last two together, so one slow final frame does not kill
    // a flick. Samples 10, 16 and 18 give a = -2 and b = -8; b wins and the speed is -16.64.
    const float distanse = (a * a < b * b ? b : a) * kReleaseGain;
    OnReleaseDisplay(distanse);
}

void ScrollController::OnReleaseDisplay(float distanse) {
    const float threshold = isOldSystemMode ? kOldSystemGlideThreshold : kGlideThreshold;
    if (distanse * distanse < threshold) {
        BoundReturn();
        return;
    }
    if (!isScrolled) {
        // A short pull past a limit is no scroll yet, but must not stay there.
        BoundReturn();
        return;
    }
    // The old mode's threshold is 0, which no square is below, so a zero speed passes the first
    // test and is caught here.
    if (isOldSystemMode && distanse == 0) {
        BoundReturn();
        return;
    }
    if (OutOfLimits()) {
        BoundReturn();
        return;
    }
    struct Glide {
        float previous = 0;
        bool overshoot = false;
        float overRestTime = kOverRestSeconds;
    };
    const float y0 = LocalY();
    // Shared ownership lets copies of the callback work on one state.
    auto glide = std::make_shared<Glide>();
    glide->previous = y0;
    // The speed was measured in unscaled units, so the old mode's factor is 2 times
    // kOldSystemScale, 720.
    const float end = y0 - (isOldSystemMode ? 720 * distanse : 2 * distanse);
    AddAnimationTask(
        kSlipTag, kAnimationSeconds, 0, 0, y0, end, Vek_Easing::QuinticOut, {}, {},
        [this, glide](float r) {
            // Steps are added instead of setting y to r, because past a limit they are scaled
            // down: by 0.6 with 0.3 s left, by 0.4 with 0.2 s left. Without a clock the time
            // stands still and the end callback does the spring-back.
            float delta = r - glide->previous;
            if (glide->overshoot) {
                delta *= 2 * glide->overRestTime;
            }
            SetLocalY(LocalY() + delta);
            glide->previous = r;
            if (OutOfLimits()) {
                glide->overshoot = true;
            }
            if (glide->overshoot) {
                const Clock* clock = GetClock();
                glide->overRestTime -= clock ? static_cast<float>(clock->DeltaTime()) : 0.0f;
                if (glide->overRestTime < 0) {
                    BoundReturn();
                }
            }
        },
        [this] { BoundReturn(); });
}

void ScrollController::BoundReturn() {
    const float y = LocalY();
    // Within the limits nothing is cleared, so a glide that is still running goes on.
    if (minY <= y && y <= maxY) {
        return;
    }
    // Also ends a running glide, even from inside its own step.
    TaskAllClear();
    AddAnimationTask(kBoundReturnTag, kAnimationSeconds, 0, 0, y, y > maxY ? maxY : minY,
                     Vek_Easing::QuinticOut, {}, {}, [this](float value) { SetLocalY(value); });
}

}  // namespace pushfold
