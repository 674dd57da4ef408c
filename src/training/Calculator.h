#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace pushfold {

// The power-number calculator's rules, without its screen: the inputs under
// their stored names, how a step moves each within its bounds, and the M
// point the inputs give. Chip mode ("Live") takes the blinds from a level
// table and counts the antes as one big blind; BB mode ("Custom") holds pot
// and stack in tenths of a big blind.
class Calculator {
public:
    enum class Input { BackCount, Level, LiveSB, LiveBB, LiveStack, CustomPot, CustomStack };
    // What a step past an end does: the arrows wrap the players behind
    // around, a swipe stops there. Every other input stops either way.
    enum class Ends { Wrap, Stop };

    struct Blind {
        int32_t sb = 0;
        int32_t bb = 0;
    };
    // Blind levels 1..36 (index level - 1).
    static const std::array<Blind, 36> kBlinds;
    // The level's blinds, or none outside 1..36.
    static std::optional<Blind> FindBlind(int32_t level);

    static constexpr int32_t kChipLimit = 1000000;
    static constexpr int32_t kPotLimit = 100;  // 10 BB in tenths
    // The pot before the action holds both blinds at least: 0.5 + 1 BB.
    static constexpr int32_t kPotFloor = 15;
    static constexpr int32_t kStackLimit = 1000;  // 100 BB in tenths
    static constexpr int32_t kMaxBackCount = 8;

    int32_t backCount = 1;
    int32_t live_selectBrind = 1;
    int32_t live_SB = 0;
    int32_t live_BB = 0;
    int32_t live_stack = 0;
    int32_t live_unit = 0;
    int32_t custom_unit = 0;
    int32_t custom_pot = 0;
    int32_t custom_stack = 0;

    // The inputs as stored (UserData applies the defaults).
    static Calculator Load();
    // Stores what a step of `input` changes (a level also sets both blinds).
    void Store(Input input) const;

    // Moves `input` by `steps` (times the unit for chips and tenths) and keeps
    // it in bounds. True when a pot step asked for less than the blinds and
    // was held at them, which the screen explains.
    bool Step(Input input, int steps, Ends ends = Ends::Wrap);
    // Sets both blinds from the stored level; a level outside the table takes
    // the nearest one and returns false.
    bool TakeLevelBlinds();
    // A stored pot below the blinds (kept before the floor was) is raised to
    // them; true when it was.
    bool RaiseOldPot();

    // Chip mode's pot: small blind, big blind and one big blind of antes.
    int64_t LivePot() const { return int64_t{live_SB} + live_BB + live_BB; }
    // Chip mode's stack in tenths of a big blind, none without a big blind.
    std::optional<int64_t> LiveStackTenths() const;
    // The M points the inputs give; none for a pot of no chips (or past 32 bits).
    std::optional<float> LiveMPoint() const;
    std::optional<float> CustomMPoint() const;
    // M times the players still to act behind.
    float EffectiveM(float mPoint) const;
    // The power-number verdict the chart shades: a push at this effective M.
    static bool Pushes(int32_t powerNumber, float effectiveM);
};

}  // namespace pushfold
