#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gametheory/HandClass.h"

namespace pushfold::gametheory {
namespace {

TEST(HandClass, GridPlacesPairsSuitedAndOffsuit) {
    struct Case {
        const char* name;
        int row;
        int col;
    };
    const Case cases[] = {{"AA", 0, 0},  {"AKs", 0, 1}, {"AKo", 1, 0},   {"22", 12, 12},
                          {"T9o", 5, 4}, {"T9s", 4, 5}, {"32s", 11, 12}, {"A2o", 12, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseClass(c.name), ClassAt(c.row, c.col)) << c.name;
        EXPECT_EQ(ClassName(ClassAt(c.row, c.col)), c.name);
    }
    for (int handClass = 0; handClass < kClassCount; ++handClass) {
        EXPECT_EQ(ParseClass(ClassName(handClass)), handClass);
    }
}

TEST(HandClass, RefusesOtherNames) {
    for (const char* name : {"", "A", "AK", "KAs", "AKx", "AAs", "AAo", "aks", "AKss", "1Ks", "77o"}) {
        EXPECT_THROW(ParseClass(name), CardTextError) << name;
    }
    EXPECT_THROW(ClassName(169), CardTextError);
    EXPECT_THROW(CombosOf(-1), CardTextError);
    EXPECT_THROW(ComboAt(1326), CardTextError);
}

TEST(HandClass, CombosCoverEveryHoldingOnce) {
    std::set<int> seen;
    for (int handClass = 0; handClass < kClassCount; ++handClass) {
        const auto combos = CombosOf(handClass);
        EXPECT_EQ(static_cast<int>(combos.size()), ComboCountOf(handClass)) << ClassName(handClass);
        EXPECT_EQ(combos.size(), IsPairClass(handClass) ? 6u : IsSuitedClass(handClass) ? 4u : 12u);
        for (const HoleCards& hand : combos) {
            EXPECT_EQ(ClassOf(hand), handClass);
            EXPECT_TRUE(seen.insert(ComboIndex(hand)).second);
            EXPECT_EQ(ComboAt(ComboIndex(hand)), hand);
        }
    }
    EXPECT_EQ(seen.size(), 1326u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), kComboCount - 1);
    EXPECT_EQ(ClassOf(ParseHoleCards("KdAs")), ParseClass("AKo"));
    EXPECT_EQ(ClassOf(ParseHoleCards("2h7h")), ParseClass("72s"));
}

}  // namespace
}  // namespace pushfold::gametheory
