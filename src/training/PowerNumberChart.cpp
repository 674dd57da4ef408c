#include "training/PowerNumberChart.h"

namespace pushfold {

namespace {

std::optional<int32_t> RankIndex(char letter) {
    size_t index = PowerNumberChart::kRanks.find(letter);
    if (index == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<int32_t>(index);
}

}  // namespace

std::string PowerNumberChart::ShownPower(int32_t power) {
    if (power == kInfinity) {
        return "∞";
    }
    return power < kLowestShown ? "-" : std::to_string(power);
}

std::string PowerNumberChart::PlainPower(int32_t power) {
    return power == kInfinity ? "inf" : ShownPower(power);
}

std::optional<std::string> PowerNumberChart::NormalizeHandName(std::string_view typed) {
    std::string name;
    for (size_t i = 0; i < typed.size(); ++i) {
        char c = typed[i];
        if (c == '1' && i + 1 < typed.size() && typed[i + 1] == '0') {
            name += 'T';
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            name += static_cast<char>(c - 'a' + 'A');
        } else {
            name += c;
        }
    }
    if (name.size() == 3) {
        name[2] = name[2] == 'S' ? 's' : name[2] == 'O' ? 'o' : name[2];
    }
    if (!IndexOf(name)) {
        return std::nullopt;
    }
    return name;
}

std::string PowerNumberChart::HandNameAt(int32_t row, int32_t column) {
    static constexpr PowerNumberChart chart;
    return std::string(chart.Cell(row, column).handName);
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
