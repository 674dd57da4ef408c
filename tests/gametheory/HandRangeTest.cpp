#include <gtest/gtest.h>

#include <string>

#include "gametheory/HandRange.h"

namespace pushfold::gametheory {
namespace {

double At(const ClassFrequencies& range, const char* name) {
    return range[static_cast<size_t>(ParseClass(name))];
}

TEST(HandRange, CanonicalTextsRoundTrip) {
    const char* texts[] = {
        "",
        "AA",
        "22+",
        "88-55",
        "TT+, 66-44, 22",
        "22+, A2s+, K9s+, A2o+, K9o+",
        "AKs, AQo",
        "K5s-K2s",
        "QJs, Q9s-Q8s, Q5s",
        "77+, A5s-A2s, KQo",
        "22+, AKs:0.5, 72o:0.25",
    };
    for (const char* text : texts) {
        EXPECT_EQ(FormatRange(ParseRange(text)), text);
    }
    // Every class is the whole grid.
    ClassFrequencies all;
    all.fill(1);
    const std::string written = FormatRange(all);
    EXPECT_EQ(written.substr(0, 17), "22+, A2s+, K2s+, ");
    EXPECT_EQ(ParseRange(written), all);
    EXPECT_DOUBLE_EQ(RangeShare(all), 1.0);
}

TEST(HandRange, ReadsEachForm) {
    const ClassFrequencies range = ParseRange(" AK , T9s+ ,K5s-K3s, 88-66:0.4, A2o:1 ");
    EXPECT_EQ(At(range, "AKs"), 1);
    EXPECT_EQ(At(range, "AKo"), 1);
    EXPECT_EQ(At(range, "T9s"), 1);
    EXPECT_EQ(At(range, "T8s"), 0);
    EXPECT_EQ(At(range, "K5s"), 1);
    EXPECT_EQ(At(range, "K3s"), 1);
    EXPECT_EQ(At(range, "K2s"), 0);
    EXPECT_EQ(At(range, "K6s"), 0);
    EXPECT_EQ(At(range, "77"), 0.4);
    EXPECT_EQ(At(range, "99"), 0);
    EXPECT_EQ(At(range, "A2o"), 1);
    // A run written low first is the same run; a later piece wins.
    EXPECT_EQ(ParseRange("K2s-K5s"), ParseRange("K5s-K2s"));
    EXPECT_EQ(At(ParseRange("22+, 55:0"), "55"), 0);
}

TEST(HandRange, ShareCountsHoldings) {
    EXPECT_DOUBLE_EQ(RangeShare(ParseRange("22+")), 78.0 / 1326);
    EXPECT_DOUBLE_EQ(RangeShare(ParseRange("AKs, AKo")), 16.0 / 1326);
    EXPECT_DOUBLE_EQ(RangeShare(ParseRange("AA:0.5")), 3.0 / 1326);
    EXPECT_DOUBLE_EQ(RangeShare(ParseRange("")), 0.0);
}

TEST(HandRange, MixedClassesCarryTheirWeight) {
    ClassFrequencies range{};
    range[static_cast<size_t>(ParseClass("AA"))] = 0.999;  // as always
    range[static_cast<size_t>(ParseClass("KK"))] = 0.004;  // as never
    range[static_cast<size_t>(ParseClass("K9o"))] = 0.4512;
    EXPECT_EQ(FormatRange(range), "AA, K9o:0.45");
}

TEST(HandRange, RefusesWhatItCannotRead) {
    const char* bad[] = {
        "AKx", "KAs",  "AKs-QJs", "A2s-K2s", "AKo-AQs", "22-AKs", "AA:2",  "AA:-0.1",
        "AA:", "AA:x", "AK,,QQ",  ",",       "A",       "AAA",    "AKs+o", "1Ks",
    };
    for (const char* text : bad) {
        EXPECT_THROW(ParseRange(text), RangeTextError) << text;
    }
}

}  // namespace
}  // namespace pushfold::gametheory
