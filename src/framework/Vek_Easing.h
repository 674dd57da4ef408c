#pragma once

namespace pushfold {

// The easing curves of timed animations. Every curve takes the time since the
// start t, the start value b, the change c (end minus start) and the duration
// d, all in single precision, and gives b at t = 0. The fields are constant
// function pointers, so a task can hold one without allocating.
class Vek_Easing {
public:
    using Function = float (*)(float currentTime, float startValue, float changeInValue, float duration);

    Vek_Easing() = delete;

private:
    static float EmptyCurve(float t, float b, float c, float d);
    static float LinearCurve(float t, float b, float c, float d);
    static float QuadraticInCurve(float t, float b, float c, float d);
    static float QuadraticOutCurve(float t, float b, float c, float d);
    static float QuadraticInOutCurve(float t, float b, float c, float d);
    static float QuarticInCurve(float t, float b, float c, float d);
    static float QuarticOutCurve(float t, float b, float c, float d);
    static float QuinticInCurve(float t, float b, float c, float d);
    static float QuinticOutCurve(float t, float b, float c, float d);
    static float QuinticJumpCurve(float t, float b, float c, float d);

public:
    // Stands still at the start value.
    static constexpr Function Empty = &EmptyCurve;
    static constexpr Function Linear = &LinearCurve;
    static constexpr Function QuadraticIn = &QuadraticInCurve;
    static constexpr Function QuadraticOut = &QuadraticOutCurve;
    static constexpr Function QuadraticInOut = &QuadraticInOutCurve;
    static constexpr Function QuarticIn = &QuarticInCurve;
    static constexpr Function QuarticOut = &QuarticOutCurve;
    static constexpr Function QuinticIn = &QuinticInCurve;
    static constexpr Function QuinticOut = &QuinticOutCurve;
    // Rises to b + 31/32 c at d/2 and falls back to b at d.
    static constexpr Function QuinticJump = &QuinticJumpCurve;
};

}  // namespace pushfold
