#include "framework/Vek_Easing.h"

namespace pushfold {

float Vek_Easing::EmptyCurve(float, float b, float, float) {
    return b;
}

float Vek_Easing::LinearCurve(float t, float b, float c, float d) {
    return c * t / d + b;
}

float Vek_Easing::QuadraticInCurve(float t, float b, float c, float d) {
    const float x = t / d;
    return b + x * (x * c);
}

float Vek_Easing::QuadraticOutCurve(float t, float b, float c, float d) {
    const float x = t / d;
    return b - (x * c) * (x - 2.0f);
}

float Vek_Easing::QuadraticInOutCurve(float t, float b, float c, float d) {
    const float u = t / (d * 0.5f);
    if (u < 1.0f) {
        return b + (c * 0.5f) * u * u;
    }
    const float v = u - 1.0f;
    return b + (c * -0.5f) * (v * (v - 2.0f) - 1.0f);
}

float Vek_Easing::QuarticInCurve(float t, float b, float c, float d) {
    const float x = t / d;
    return b + c * (x * x * x * x);
}

float Vek_Easing::QuarticOutCurve(float t, float b, float c, float d) {
    const float u = t / d - 1.0f;
    return b - (u * u * u * u - 1.0f) * c;
}

float Vek_Easing::QuinticInCurve(float t, float b, float c, float d) {
    const float x = t / d;
    return b + c * (x * x * x * x * x);
}

float Vek_Easing::QuinticOutCurve(float t, float b, float c, float d) {
    const float u = t / d - 1.0f;
    return b + (u * u * u * u * u + 1.0f) * c;
}

float Vek_Easing::QuinticJumpCurve(float t, float b, float c, float d) {
    // Out to the top, then the same curve mirrored back down; both halves
    // meet at b + 31/32 c.
    if (t < d * 0.5f) {
        return QuinticOutCurve(t, b, c, d);
    }
    return QuinticInCurve(t, b + c, -c, d);
}

}  // namespace pushfold
