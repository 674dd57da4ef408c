#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/Vek_Text.h"

namespace pushfold {
namespace {

TEST(Vek_Text, NumberFormatGroupsInThrees) {
    struct Case {
        int64_t number;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-50000, "-50,000"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vek_Text::NumberFormat(c.number), c.expected);
    }
}

TEST(Vek_Text, NumberFormatOfAFloat) {
    struct Case {
        float number;
        int32_t rightCount;
        const char* expected;
    };
    const Case cases[] = {
        {12345.9f, 0, "12,345"}, {-2.5f, 0, "-2"},
        {-2.5f, -3, "-2"},       {12345.75f, 2, "12,345.75"},
        {-2.75f, 1, "-2.7"},  // decimals are cut
        {-0.5f, 2, "-0.50"},  // the sign survives a zero integer part
        {3.0f, 3, "3.000"},      {1e30f, 0, "9,223,372,036,854,775,807"},  // clamped, not overflowed
        {std::nanf(""), 0, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vek_Text::NumberFormat(c.number, c.rightCount), c.expected) << c.expected;
    }
}

TEST(Vek_Text, TimeText) {
    struct Case {
        int32_t seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0秒"},
        {59, "59秒"},
        {60, "1分0秒"},
        {3600, "1時間0分0秒"},
        {3661, "1時間1分1秒"},
        {86400, "1日0時間0分0秒"},
        {90061, "1日1時間1分1秒"},
        {-61, "-1分1秒"},
        {std::numeric_limits<int32_t>::min(), "-24855日3時間14分8秒"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vek_Text::TimeText(c.seconds), c.expected) << c.seconds;
    }
}

TEST(Vek_Text, ZeroFill) {
    EXPECT_EQ(Vek_Text::ZeroFill(7, 3), "007");
    EXPECT_EQ(Vek_Text::ZeroFill(1234, 2), "1234");
    EXPECT_EQ(Vek_Text::ZeroFill(-5, 3), "-005");
    EXPECT_EQ(Vek_Text::ZeroFill(0, 0), "0");
    EXPECT_EQ(Vek_Text::ZeroFill(5, -2), "5");
    EXPECT_EQ(Vek_Text::ZeroFill(std::numeric_limits<int32_t>::min(), 12), "-002147483648");
}

TEST(Vek_Text, MeterScale) {
    struct Case {
        float meter;
        float max;
        float expected;
    };
    const Case cases[] = {
        {5, 10, 0.5f}, {15, 10, 1}, {-1, 10, 0}, {3, -1, 1}, {3, 0, 1}, {0, 0, 0}, {std::nanf(""), 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Vek_Text::MeterScale(c.meter, c.max), c.expected) << c.meter << "/" << c.max;
    }
}

}  // namespace
}  // namespace pushfold
