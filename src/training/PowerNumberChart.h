#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pushfold {

// A hand name that is not one of the 169 starting-hand classes.
class UnknownHandError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The power number of every starting-hand class, in the 13 x 13 grid's
// order: rows and columns run A, K, Q … 2; the diagonal holds the pairs,
// right of it the suited hands (row rank first), left of it the offsuit
// hands (column rank first). Iterating visits "AA", "AKs", … "22".
class PowerNumberChart {
public:
    static constexpr int32_t kSide = 13;
    static constexpr int32_t kSize = kSide * kSide;
    static constexpr std::string_view kRanks = "AKQJT98765432";
    // The power number that stands for "always all in" (shown as ∞).
    static constexpr int32_t kInfinity = 999;

    struct Entry {
        std::string_view handName;  // views into static storage: valid for the whole run
        int32_t power = 0;
    };

    // Built at compile time, so the chart is ready before any other static.
    constexpr PowerNumberChart();

    // The power number; throws UnknownHandError for a name outside the chart.
    int32_t at(std::string_view handName) const;
    std::optional<int32_t> Find(std::string_view handName) const;
    bool contains(std::string_view handName) const { return IndexOf(handName).has_value(); }

    const Entry& Cell(int32_t row, int32_t column) const;        // throws std::out_of_range
    static std::string HandNameAt(int32_t row, int32_t column);  // throws std::out_of_range

    // Below this the chart shows no number: the hand has no power number.
    static constexpr int32_t kLowestShown = 3;
    // A power number as the player reads it, the same on every screen: "∞",
    // "-" for a hand with no power number (below kLowestShown), else the number.
    static std::string ShownPower(int32_t power);
    // The same for plain text: "inf" for ∞.
    static std::string PlainPower(int32_t power);

    // A hand name as people type it, in any case and with "10" for "T"
    // ("a10S", "kto"), in the chart's spelling ("ATs", "KTo"); nullopt when it
    // is not one of the chart's hands.
    static std::optional<std::string> NormalizeHandName(std::string_view typed);

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    static constexpr size_t size() { return kSize; }

private:
    static std::optional<size_t> IndexOf(std::string_view handName);

    std::array<Entry, kSize> entries_{};
};

namespace detail {

// clang-format off
inline constexpr std::array<int32_t, PowerNumberChart::kSize> kPowerGrid = {
//   A    K    Q    J    T    9    8    7    6    5    4    3    2
    999, 999, 999, 999, 999,  50,  37,  32,  28,  31,  27,  26,  24,  // A
    999, 999, 999,  75,  66,  44,  17,  15,  14,  13,  11,  10,   9,  // K
    999,  48, 999,  75,  58,  38,  16,  11,  10,   8,   8,   8,   8,  // Q
     50,  31,  26, 999,  58,  39,  21,  12,   7,   7,   7,   7,   5,  // J
     36,  19,  17,  22, 999,  43,  26,  15,  10,   9,   7,   5,   4,  // T
     27,  12,   9,   9,  11, 999,  31,  17,  10,   9,   3,   3,   0,  // 9
     24,  10,   8,   8,  10,  10,  66,  19,  15,  10,   5,   0,   0,  // 8
     22,   9,   6,   5,   6,   7,  10,  58,  15,  10,   9,   0,   0,  // 7
     18,   9,   6,   4,   3,   3,   4,   7,  51,  11,  10,   4,   0,  // 6
     21,   9,   6,   4,   0,   0,   0,   0,   0,  44,  11,   8,   0,  // 5
     18,   8,   5,   3,   0,   0,   0,   0,   0,   0,  39,   6,   0,  // 4
     16,   8,   5,   3,   0,   0,   0,   0,   0,   0,   0,  33,   0,  // 3
     15,   7,   4,   3,   0,   0,   0,   0,   0,   0,   0,   0,  28,  // 2
};
// clang-format on

// Every cell's hand name, three characters with a trailing '\0' for pairs.
inline constexpr auto kHandNames = [] {
    std::array<std::array<char, 3>, PowerNumberChart::kSize> names{};
    constexpr std::string_view ranks = PowerNumberChart::kRanks;
    for (int32_t row = 0; row < PowerNumberChart::kSide; ++row) {
        for (int32_t column = 0; column < PowerNumberChart::kSide; ++column) {
            auto& name = names[static_cast<size_t>(row * PowerNumberChart::kSide + column)];
            char rowRank = ranks[static_cast<size_t>(row)];
            char columnRank = ranks[static_cast<size_t>(column)];
            if (row == column) {
                name = {rowRank, columnRank, '\0'};
            } else if (row < column) {
                name = {rowRank, columnRank, 's'};
            } else {
                name = {columnRank, rowRank, 'o'};
            }
        }
    }
    return names;
}();

}  // namespace detail

constexpr PowerNumberChart::PowerNumberChart() {
    for (size_t i = 0; i < static_cast<size_t>(kSize); ++i) {
        const auto& name = detail::kHandNames[i];
        entries_[i] = {std::string_view(name.data(), name[2] == '\0' ? 2 : 3), detail::kPowerGrid[i]};
    }
}

}  // namespace pushfold
