#include "training/Calculator.h"

#include <algorithm>
#include <limits>

#include "training/PushFoldRule.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

// Stored values are used as stored, so sums are taken in 64 bits and only
// the final, clamped value goes back into 32.
int32_t Narrow(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t Stepped(int32_t value, int steps, int32_t unit) {
    return int64_t{value} + int64_t{steps} * unit;
}

}  // namespace

// clang-format off
const std::array<Calculator::Blind, 36> Calculator::kBlinds = {{
    {100, 100},       {100, 200},       {200, 300},       {200, 400},       {300, 500},       {300, 600},
    {400, 800},       {500, 1000},      {600, 1200},      {800, 1600},      {1000, 2000},     {1200, 2400},
    {1500, 3000},     {2000, 4000},     {2500, 5000},     {3000, 6000},     {4000, 8000},     {5000, 10000},
    {6000, 12000},    {8000, 16000},    {10000, 20000},   {12000, 24000},   {15000, 30000},   {20000, 40000},
    {25000, 50000},   {30000, 60000},   {40000, 80000},   {50000, 100000},  {60000, 120000},  {80000, 160000},
    {100000, 200000}, {120000, 240000}, {150000, 300000}, {200000, 400000}, {250000, 500000}, {300000, 600000},
}};
// clang-format on

std::optional<Calculator::Blind> Calculator::FindBlind(int32_t level) {
    if (level < 1 || level > static_cast<int32_t>(kBlinds.size())) {
        return std::nullopt;
    }
    return kBlinds[static_cast<size_t>(level - 1)];
}

Calculator Calculator::Load() {
    Calculator calc;
    calc.backCount = UserData::GetCalculator_backCount();
    calc.live_selectBrind = UserData::GetCalculator_live_selectBrind();
    calc.live_SB = UserData::GetCalculator_live_SB();
    calc.live_BB = UserData::GetCalculator_live_BB();
    calc.live_stack = UserData::GetCalculator_live_stack();
    calc.live_unit = UserData::GetCalculator_live_unit();
    calc.custom_unit = UserData::GetCalculator_custom_unit();
    calc.custom_pot = UserData::GetCalculator_custom_pot();
    calc.custom_stack = UserData::GetCalculator_custom_stack();
    return calc;
}

void Calculator::Store(Input input) const {
    switch (input) {
        case Input::BackCount:
            UserData::SetCalculator_backCount(backCount);
            return;
        case Input::Level:
            UserData::SetCalculator_live_selectBrind(live_selectBrind);
            UserData::SetCalculator_live_BB(live_BB);
            UserData::SetCalculator_live_SB(live_SB);
            return;
        case Input::LiveSB:
            UserData::SetCalculator_live_SB(live_SB);
            return;
        case Input::LiveBB:
            UserData::SetCalculator_live_BB(live_BB);
            return;
        case Input::LiveStack:
            UserData::SetCalculator_live_stack(live_stack);
            return;
        case Input::CustomPot:
            UserData::SetCalculator_custom_pot(custom_pot);
            return;
        case Input::CustomStack:
            UserData::SetCalculator_custom_stack(custom_stack);
            return;
    }
}

bool Calculator::Step(Input input, int steps, Ends ends) {
    switch (input) {
        case Input::BackCount: {
            int64_t count = int64_t{backCount} + steps;
            if (ends == Ends::Stop) {
                count = std::clamp<int64_t>(count, 1, kMaxBackCount);
            } else if (count <= 0) {
                count = kMaxBackCount;
            } else if (count > kMaxBackCount) {
                count = 1;
            }
            backCount = static_cast<int32_t>(count);
            return false;
        }
        case Input::Level: {
            const int64_t level = std::clamp<int64_t>(int64_t{live_selectBrind} + steps, 1,
                                                      static_cast<int64_t>(kBlinds.size()));
            live_selectBrind = static_cast<int32_t>(level);
            TakeLevelBlinds();
            return false;
        }
        case Input::LiveSB: {
            int64_t sb = std::max<int64_t>(Stepped(live_SB, steps, live_unit), live_unit);
            // The big blind caps it even below the unit.
            sb = std::min<int64_t>(sb, live_BB);
            live_SB = Narrow(sb);
            return false;
        }
        case Input::LiveBB: {
            int64_t bb = Stepped(live_BB, steps, live_unit);
            // The floor is the small blind, not the unit.
            if (bb <= live_unit) {
                bb = live_SB;
            }
            live_BB = Narrow(std::min<int64_t>(bb, kChipLimit));
            return false;
        }
        case Input::LiveStack:
            live_stack = Narrow(std::min<int64_t>(
                std::max<int64_t>(Stepped(live_stack, steps, live_unit), live_unit), kChipLimit));
            return false;
        case Input::CustomPot: {
            const int64_t pot = Stepped(custom_pot, steps, custom_unit);
            custom_pot = Narrow(std::clamp<int64_t>(pot, kPotFloor, kPotLimit));
            return pot < kPotFloor;
        }
        case Input::CustomStack:
            custom_stack =
                Narrow(std::clamp<int64_t>(Stepped(custom_stack, steps, custom_unit), 1, kStackLimit));
            return false;
    }
    return false;
}

bool Calculator::TakeLevelBlinds() {
    std::optional<Blind> blind = FindBlind(live_selectBrind);
    const bool inTable = blind.has_value();
    if (!inTable) {
        blind = FindBlind(live_selectBrind < 1 ? 1 : static_cast<int32_t>(kBlinds.size()));
    }
    live_BB = blind->bb;
    live_SB = blind->sb;
    return inTable;
}

bool Calculator::RaiseOldPot() {
    if (custom_pot > 0 && custom_pot < kPotFloor) {
        custom_pot = kPotFloor;
        return true;
    }
    return false;
}

std::optional<int64_t> Calculator::LiveStackTenths() const {
    if (live_BB <= 0) {
        return std::nullopt;
    }
    return int64_t{live_stack} * 10 / live_BB;
}

std::optional<float> Calculator::LiveMPoint() const {
    const int64_t pot = LivePot();
    if (pot <= 0 || pot > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return PushFoldRule::MPoint(live_stack, static_cast<int32_t>(pot));
}

std::optional<float> Calculator::CustomMPoint() const {
    if (custom_pot <= 0) {
        return std::nullopt;
    }
    // Tenths over tenths, cut to two decimals as at the table.
    return PushFoldRule::MPoint(custom_stack, custom_pot);
}

float Calculator::EffectiveM(float mPoint) const {
    return PushFoldRule::ActiveMPoint(mPoint, backCount);
}

bool Calculator::Pushes(int32_t powerNumber, float effectiveM) {
    return PushFoldRule::IsAllIn(powerNumber, effectiveM);
}

}  // namespace pushfold
