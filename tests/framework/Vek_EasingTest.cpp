/*
 * Compares the easing curves with hand-worked values. A curve takes elapsed time t, start b,
 * change c and duration d and returns the value at t. A table drives one shared loop for the plain
 * cases, while separate tests cover falling values and the turning point of the jump curve.
 */
#include "framework/Vek_Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pushfold {
namespace {

// One table row. The start has no column because every curve must return b at t = 0. The end needs
// one because not all finish at b + c: Empty and QuinticJump end on b.
struct Curve {
    const char* name;
    Vek_Easing::Function function;
    float atQuarter;  // value at t = d/4, with b = 2, c = 10
    float atHalf;
    float atThreeQuarters;
    float atEnd;
};

// Hand-computed from the curve definitions with b = 2, c = 10, d = 4.
const Curve kCurves[] = {
    {"Empty", Vek_Easing::Empty, 2.0f, 2.0f, 2.0f, 2.0f},
    {"Linear", Vek_Easing::Linear, 4.5f, 7.0f, 9.5f, 12.0f},
    {"QuadraticIn", Vek_Easing::QuadraticIn, 2.625f, 4.5f, 7.625f, 12.0f},
    {"QuadraticOut", Vek_Easing::QuadraticOut, 6.375f, 9.5f, 11.375f, 12.0f},
    {"QuadraticInOut", Vek_Easing::QuadraticInOut, 3.25f, 7.0f, 10.75f, 12.0f},
    {"QuarticIn", Vek_Easing::QuarticIn, 2.0390625f, 2.625f, 5.1640625f, 12.0f},
    {"QuarticOut", Vek_Easing::QuarticOut, 8.8359375f, 11.375f, 11.9609375f, 12.0f},
    {"QuinticIn", Vek_Easing::QuinticIn, 2.009765625f, 2.3125f, 4.373046875f, 12.0f},
    {"QuinticOut", Vek_Easing::QuinticOut, 9.626953125f, 11.6875f, 11.990234375f, 12.0f},
    {"QuinticJump", Vek_Easing::QuinticJump, 9.626953125f, 11.6875f, 9.626953125f, 2.0f},
};

TEST(Vek_Easing, CurvesMatchTheirDefinitions) {
    constexpr float b = 2.0f, c = 10.0f, d = 4.0f;
    for (const Curve& curve : kCurves) {
        SCOPED_TRACE(curve.name);
        EXPECT_FLOAT_EQ(curve.function(0.0f, b, c, d), b);
        // With d = 4, t = 1 is a quarter of the way: QuinticOut gives 2 + 10 * (1 - 0.75^5) =
        // 9.626953125.
        EXPECT_FLOAT_EQ(curve.function(1.0f, b, c, d), curve.atQuarter);
        EXPECT_FLOAT_EQ(curve.function(2.0f, b, c, d), curve.atHalf);
        EXPECT_FLOAT_EQ(curve.function(3.0f, b, c, d), curve.atThreeQuarters);
        EXPECT_FLOAT_EQ(curve.function(4.0f, b, c, d), curve.atEnd);
    }
}

TEST(Vek_Easing, CurvesRunDownwardForANegativeChange) {
    // Fades run from 1 to 0; the curves must not assume c > 0.
    EXPECT_FLOAT_EQ(Vek_Easing::Linear(0.075f, 1.0f, -1.0f, 0.3f), 0.75f);
    // Halfway, 1 - 0.5^5 = 31/32 of the change is done, so a fade from 1 stands at 1/32.
    EXPECT_FLOAT_EQ(Vek_Easing::QuinticOut(0.5f, 1.0f, -1.0f, 1.0f), 1.0f - 31.0f / 32.0f);
    EXPECT_FLOAT_EQ(Vek_Easing::Linear(0.3f, 1.0f, -1.0f, 0.3f), 0.0f);
}

TEST(Vek_Easing, QuinticJumpIsContinuousAtItsTopAndNeverReachesTheEnd) {
    EXPECT_FLOAT_EQ(Vek_Easing::QuinticJump(0.0f, 0.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Vek_Easing::QuinticJump(0.5f, 0.0f, 1.0f, 1.0f), 31.0f / 32.0f);
    EXPECT_FLOAT_EQ(Vek_Easing::QuinticJump(1.0f, 0.0f, 1.0f, 1.0f), 0.0f);
    // The largest float below 0.5 falls on the rising side, so a gap between the two halves would
    // show here.
    const float justBefore = Vek_Easing::QuinticJump(std::nextafter(0.5f, 0.0f), 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(justBefore, 31.0f / 32.0f, 1e-6f);
    for (int i = 0; i <= 100; ++i) {
        EXPECT_LT(Vek_Easing::QuinticJump(i / 100.0f, 0.0f, 1.0f, 1.0f), 1.0f) << i;
    }
}

}  // namespace
}  // namespace pushfold
