#include "training/PowerNumberChart.h"

namespace pushfold {

namespace {

// clang-format off
constexpr std::array<int32_t, PowerNumberChart::kSize> kGrid = {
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

std::optional<int32_t> RankIndex(char letter) {
    size_t index = PowerNumberChart::kRanks.find(letter);
    if (index == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<int32_t>(index);
}

}  // namespace

PowerNumberChart::PowerNumberChart() {
    for (int32_t row = 0; row < kSide; ++row) {
        for (int32_t column = 0; column < kSide; ++column) {
            size_t index = static_cast<size_t>(row * kSide + column);
            entries_[index] = {HandNameAt(row, column), kGrid[index]};
        }
    }
}

std::string PowerNumberChart::HandNameAt(int32_t row, int32_t column) {
    if (row < 0 || row >= kSide || column < 0 || column >= kSide) {
        throw std::out_of_range("chart cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                ") is outside the 13 x 13 grid");
    }
    char rowRank = kRanks[static_cast<size_t>(row)];
    char columnRank = kRanks[static_cast<size_t>(column)];
    if (row == column) {
        return {rowRank, columnRank};
    }
    if (row < column) {
        return {rowRank, columnRank, 's'};
    }
    return {columnRank, rowRank, 'o'};
}

std::optional<size_t> PowerNumberChart::IndexOf(std::string_view handName) {
    if (handName.size() != 2 && handName.size() != 3) {
        return std::nullopt;
    }
    std::optional<int32_t> high = RankIndex(handName[0]);
    std::optional<int32_t> low = RankIndex(handName[1]);
    if (!high || !low) {
        return std::nullopt;
    }
    int32_t row = 0;
    int32_t column = 0;
    if (handName.size() == 2) {
        if (*high != *low) {
            return std::nullopt;
        }
        row = column = *high;
    } else if (*high >= *low) {
        return std::nullopt;  // "KAs" and "AAs" are no class names
    } else if (handName[2] == 's') {
        row = *high;
        column = *low;
    } else if (handName[2] == 'o') {
        row = *low;
        column = *high;
    } else {
        return std::nullopt;
    }
    return static_cast<size_t>(row * kSide + column);
}

std::optional<int32_t> PowerNumberChart::Find(std::string_view handName) const {
    std::optional<size_t> index = IndexOf(handName);
    if (!index) {
        return std::nullopt;
    }
    return entries_[*index].power;
}

int32_t PowerNumberChart::at(std::string_view handName) const {
    std::optional<int32_t> power = Find(handName);
    if (!power) {
        throw UnknownHandError("unknown hand name \"" + std::string(handName) + "\"");
    }
    return *power;
}

const PowerNumberChart::Entry& PowerNumberChart::Cell(int32_t row, int32_t column) const {
    if (row < 0 || row >= kSide || column < 0 || column >= kSide) {
        throw std::out_of_range("chart cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                ") is outside the 13 x 13 grid");
    }
    return entries_[static_cast<size_t>(row * kSide + column)];
}

}  // namespace pushfold
