#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "training/Calculator.h"

namespace pushfold {
namespace {

using Input = Calculator::Input;
using Ends = Calculator::Ends;

Calculator Chips(int32_t unit, int32_t sb, int32_t bb, int32_t stack = 10000) {
    Calculator calc;
    calc.live_unit = unit;
    calc.live_SB = sb;
    calc.live_BB = bb;
    calc.live_stack = stack;
    return calc;
}

Calculator Tenths(int32_t unit, int32_t pot, int32_t stack = 150) {
    Calculator calc;
    calc.custom_unit = unit;
    calc.custom_pot = pot;
    calc.custom_stack = stack;
    return calc;
}

Calculator Behind(int32_t count) {
    Calculator calc;
    calc.backCount = count;
    return calc;
}

Calculator Level(int32_t level) {
    Calculator calc;
    calc.live_selectBrind = level;
    return calc;
}

TEST(Calculator, StepsKeepEachInputInItsBounds) {
    struct Case {
        const char* name;
        Calculator start;
        Input input;
        int steps;
        Ends ends;
        int32_t Calculator::*field;
        int32_t expected;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {"behind: the arrows wrap 1 down to 8", Behind(1), Input::BackCount, -1, Ends::Wrap,
         &Calculator::backCount, 8},
        {"behind: the arrows wrap 8 up to 1", Behind(8), Input::BackCount, +1, Ends::Wrap,
         &Calculator::backCount, 1},
        {"behind: a swipe stops at 8", Behind(5), Input::BackCount, 20, Ends::Stop, &Calculator::backCount,
         8},
        {"behind: a swipe stops at 1", Behind(5), Input::BackCount, -20, Ends::Stop, &Calculator::backCount,
         1},
        {"behind: inside the range", Behind(3), Input::BackCount, 4, Ends::Stop, &Calculator::backCount, 7},
        {"level: stops at 1", Level(2), Input::Level, -5, Ends::Wrap, &Calculator::live_selectBrind, 1},
        {"level: stops at 36", Level(30), Input::Level, 50, Ends::Wrap, &Calculator::live_selectBrind, 36},
        {"level: a step sets the big blind", Level(11), Input::Level, 1, Ends::Wrap, &Calculator::live_BB,
         2400},
        {"level: and the small blind", Level(11), Input::Level, 1, Ends::Wrap, &Calculator::live_SB, 1200},
        {"SB: steps by the unit", Chips(100, 1000, 2000), Input::LiveSB, 3, Ends::Wrap, &Calculator::live_SB,
         1300},
        {"SB: stops at the big blind", Chips(1000, 1500, 2000), Input::LiveSB, 1, Ends::Wrap,
         &Calculator::live_SB, 2000},
        {"SB: stops at the unit", Chips(1000, 1000, 2000), Input::LiveSB, -1, Ends::Wrap,
         &Calculator::live_SB, 1000},
        {"SB: a big blind under the unit still caps it", Chips(1000, 500, 500), Input::LiveSB, 1, Ends::Wrap,
         &Calculator::live_SB, 500},
        {"BB: at the unit falls back to the small blind", Chips(1000, 1000, 2000), Input::LiveBB, -1,
         Ends::Wrap, &Calculator::live_BB, 1000},
        {"BB: may go below the small blind", Chips(100, 1000, 1000), Input::LiveBB, -1, Ends::Wrap,
         &Calculator::live_BB, 900},
        {"BB: stops at a million", Chips(10000, 1000, 995000), Input::LiveBB, 1, Ends::Wrap,
         &Calculator::live_BB, 1000000},
        {"stack: stops at the unit", Chips(10000, 100, 200, 25000), Input::LiveStack, -3, Ends::Wrap,
         &Calculator::live_stack, 10000},
        {"stack: a stored value past 32 bits does not overflow", Chips(10000, 100, 200, kMax),
         Input::LiveStack, 1, Ends::Wrap, &Calculator::live_stack, 1000000},
        {"BB pot: stops at the blinds", Tenths(50, 25), Input::CustomPot, -1, Ends::Wrap,
         &Calculator::custom_pot, 15},
        {"BB pot: stops at 10 BB", Tenths(50, 90), Input::CustomPot, 1, Ends::Wrap, &Calculator::custom_pot,
         100},
        {"BB pot: steps by the unit", Tenths(5, 15), Input::CustomPot, 3, Ends::Stop, &Calculator::custom_pot,
         30},
        {"BB stack: stops at 0.1 BB", Tenths(10, 15, 5), Input::CustomStack, -1, Ends::Wrap,
         &Calculator::custom_stack, 1},
        {"BB stack: stops at 100 BB", Tenths(50, 15, 990), Input::CustomStack, 1, Ends::Wrap,
         &Calculator::custom_stack, 1000},
    };
    for (const Case& c : cases) {
        Calculator calc = c.start;
        calc.Step(c.input, c.steps, c.ends);
        EXPECT_EQ(calc.*c.field, c.expected) << c.name;
    }
}

TEST(Calculator, APotStepHeldAtTheBlindsSaysSo) {
    struct Case {
        int32_t unit;
        int32_t pot;
        int steps;
        bool held;
    };
    // Landing on 1.5 BB exactly is no hold; asking for less is.
    for (const Case& c : {Case{5, 20, -1, false}, Case{5, 20, -2, true}, Case{50, 100, -2, true},
                          Case{1, 15, -1, true}, Case{1, 15, 1, false}}) {
        Calculator calc = Tenths(c.unit, c.pot);
        EXPECT_EQ(calc.Step(Input::CustomPot, c.steps), c.held) << c.pot << " " << c.steps << "x" << c.unit;
        EXPECT_GE(calc.custom_pot, Calculator::kPotFloor);
    }
    Calculator other = Tenths(1, 15, 1);
    EXPECT_FALSE(other.Step(Input::CustomStack, -1)) << "only the pot has a floor to explain";
}

TEST(Calculator, AnOldPotBelowTheBlindsIsRaised) {
    Calculator calc = Tenths(1, 7);
    EXPECT_TRUE(calc.RaiseOldPot());
    EXPECT_EQ(calc.custom_pot, 15);
    EXPECT_FALSE(calc.RaiseOldPot());
    Calculator empty = Tenths(1, 0);
    EXPECT_FALSE(empty.RaiseOldPot()) << "no pot stays no pot: it shows no result";
    EXPECT_EQ(empty.custom_pot, 0);
}

TEST(Calculator, LevelsOutsideTheTableTakeTheNearest) {
    struct Case {
        int32_t level;
        bool inTable;
        int32_t sb;
        int32_t bb;
    };
    for (const Case& c : {Case{1, true, 100, 100}, Case{36, true, 300000, 600000}, Case{0, false, 100, 100},
                          Case{-4, false, 100, 100}, Case{37, false, 300000, 600000}}) {
        Calculator calc = Level(c.level);
        EXPECT_EQ(calc.TakeLevelBlinds(), c.inTable) << c.level;
        EXPECT_EQ(calc.live_SB, c.sb) << c.level;
        EXPECT_EQ(calc.live_BB, c.bb) << c.level;
        EXPECT_EQ(calc.live_selectBrind, c.level) << "the stored level itself is left alone";
    }
    EXPECT_FALSE(Calculator::FindBlind(0));
    EXPECT_FALSE(Calculator::FindBlind(37));
}

TEST(Calculator, MPointsFromEachMode) {
    // Chip mode: the antes are one big blind, so the pot is SB + 2 BB.
    Calculator chips = Chips(100, 1000, 2000, 25000);
    EXPECT_EQ(chips.LivePot(), 5000);
    EXPECT_EQ(chips.LiveMPoint(), 5.0f);
    EXPECT_EQ(chips.LiveStackTenths(), 125);
    chips.backCount = 3;
    EXPECT_FLOAT_EQ(chips.EffectiveM(*chips.LiveMPoint()), 15.0f);

    // BB mode: tenths over tenths, cut to two decimals.
    Calculator tenths = Tenths(1, 25, 123);
    EXPECT_EQ(tenths.CustomMPoint(), 4.92f);

    struct NoResult {
        const char* name;
        Calculator calc;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    for (const NoResult& c :
         {NoResult{"no blinds", Chips(100, 0, 0)}, NoResult{"negative blinds", Chips(100, -5, -5)},
          NoResult{"a pot past 32 bits", Chips(100, kMax, kMax)}}) {
        EXPECT_FALSE(c.calc.LiveMPoint()) << c.name;
    }
    EXPECT_FALSE(Chips(100, 0, 0).LiveStackTenths());
    EXPECT_FALSE(Tenths(1, 0).CustomMPoint());
    EXPECT_FALSE(Tenths(1, -5).CustomMPoint());
}

TEST(Calculator, APushIsAPowerNumberAtLeastTheEffectiveM) {
    EXPECT_TRUE(Calculator::Pushes(15, 15.0f));
    EXPECT_TRUE(Calculator::Pushes(16, 15.0f));
    EXPECT_FALSE(Calculator::Pushes(14, 15.0f));
    EXPECT_TRUE(Calculator::Pushes(999, 500.0f)) << "an infinite power number pushes at any depth";
}

}  // namespace
}  // namespace pushfold
