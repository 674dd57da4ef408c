#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "training/Drill.h"
#include "training/Reference.h"

namespace pushfold {

// Every stored preset trophy of both drills, read into one grid per drill for
// the title's overview. The store keeps only each record's level, not the
// score that earned it, so the best score is the share the best level needs.
class TrophyOverview {
public:
    // Rows in table order, as the seat picker shows them: UTG first, the
    // blinds last, then the rotating seat (0).
    static constexpr std::array<int32_t, 9> kSeats = {4, 5, 6, 7, 8, 9, 1, 2, 0};
    static constexpr std::size_t kStacks = 5;  // Setting::stackChoices, in order
    // What the four-hand drill's trophy keys start with ("4Answer_0_Fix_10BB").
    static constexpr std::string_view kFourHandPrefix = "4Answer_";
    // The call drill's keys: "Call_3_Fix_10BB".
    static constexpr std::string_view kCallPrefix = "Call_";

    using Grid = std::array<std::array<int32_t, kStacks>, kSeats.size()>;
    using LevelReader = std::function<int32_t(std::string_view trophyName)>;

    Grid single{};
    Grid four{};

    // The record a preset run counts toward under `reference`
    // ("4Answer_4_Fix_10BB_NashChip"); only Single and FourHands earn any.
    static std::string TrophyName(Drill drill, int32_t seat, std::string_view stackKey, Reference reference);
    // Reads every cell; a stored level outside 1..4 reads as none.
    static TrophyOverview Read(Reference reference, const LevelReader& read);

    const Grid& Of(Drill drill) const { return drill == Drill::FourHands ? four : single; }
    // The highest level of any cell of either drill, 0 for none.
    int32_t BestLevel() const;
    // How many cells of either drill hold a trophy.
    int32_t EarnedCount() const;
    // The lowest share right that BestLevel needs, 0 for none.
    int32_t BestScorePercent() const;
};

}  // namespace pushfold
