#include <gtest/gtest.h>

#include <limits>

#include "text/FloatText.h"

namespace pushfold {
namespace {

TEST(FloatToText, ShortestFormOfTheFloat) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {4.16f, "4.16"},
        {12.48f, "12.48"},
        {33.28f, "33.28"},
        {4.16f * 8, "33.28"},  // the product as the games compute it
        {10.0f, "10"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.5f, "0.5"},
        {-2.5f, "-2.5"},
        {9.99f, "9.99"},
        {3.95f, "3.95"},
        {100000.0f, "100000"},  // whole numbers stay plain below 1e7
        {1234567.0f, "1234567"},
        {0.1f + 0.2f, "0.3"},        // 0.3000000119 cut to seven digits
        {1.0f / 3.0f, "0.3333333"},  // nine round-trip digits cut to seven
        {2.0f / 3.0f, "0.6666667"},  // and rounded, not cut
        {9.9999999f, "10"},          // rounding carries into a new digit
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {12345678.0f, "1.234568E+07"},  // more than seven whole digits
        {1e10f, "1E+10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToText(c.value), c.expected) << c.expected;
    }
}

TEST(FloatToText, NonFiniteValues) {
    EXPECT_EQ(FloatToText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(FloatToText(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(FloatToText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

}  // namespace
}  // namespace pushfold
