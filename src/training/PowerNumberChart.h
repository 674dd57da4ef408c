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

    struct Entry {
        std::string handName;
        int32_t power = 0;
    };

    PowerNumberChart();

    // The power number; throws UnknownHandError for a name outside the chart.
    int32_t at(std::string_view handName) const;
    std::optional<int32_t> Find(std::string_view handName) const;
    bool contains(std::string_view handName) const { return IndexOf(handName).has_value(); }

    const Entry& Cell(int32_t row, int32_t column) const;  // throws std::out_of_range
    static std::string HandNameAt(int32_t row, int32_t column);

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    static constexpr size_t size() { return kSize; }

private:
    static std::optional<size_t> IndexOf(std::string_view handName);

    std::array<Entry, kSize> entries_;
};

}  // namespace pushfold
