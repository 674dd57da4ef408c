#include "gametheory/HandClass.h"

#include <array>
#include <vector>

namespace pushfold::gametheory {

namespace {

void CheckClass(int handClass) {
    if (handClass < 0 || handClass >= kClassCount) {
        throw CardTextError("no hand class has index " + std::to_string(handClass));
    }
}

// Grid rows and columns count from the ace down.
int RankOfLine(int line) {
    return 12 - line;
}

struct ComboLists {
    std::array<std::vector<HoleCards>, kClassCount> byClass;
    std::array<HoleCards, kComboCount> byIndex;
};

const ComboLists& Combos() {
    static const ComboLists lists = [] {
        ComboLists made;
        for (CardIndex high = 1; high < kCardCount; ++high) {
            for (CardIndex low = 0; low < high; ++low) {
                const HoleCards hand(high, low);
                made.byClass[static_cast<size_t>(ClassOf(hand))].push_back(hand);
                made.byIndex[static_cast<size_t>(ComboIndex(hand))] = hand;
            }
        }
        return made;
    }();
    return lists;
}

}  // namespace

int ParseClass(std::string_view name) {
    auto refuse = [name] {
        return CardTextError("malformed hand class \"" + std::string(name) +
                             "\" (classes are written AKs, T9o, 77)");
    };
    if (name.size() < 2 || name.size() > 3) {
        throw refuse();
    }
    const int high = RankOfLetter(name[0]);
    const int low = RankOfLetter(name[1]);
    if (high < 0 || low < 0 || low > high) {
        throw refuse();
    }
    if (high == low) {
        if (name.size() != 2) {
            throw refuse();
        }
        return ClassAt(12 - high, 12 - high);
    }
    if (name.size() != 3 || (name[2] != 's' && name[2] != 'o')) {
        throw refuse();
    }
    const int highLine = 12 - high;
    const int lowLine = 12 - low;
    return name[2] == 's' ? ClassAt(highLine, lowLine) : ClassAt(lowLine, highLine);
}

std::string ClassName(int handClass) {
    CheckClass(handClass);
    const int row = handClass / 13;
    const int col = handClass % 13;
    const int high = RankOfLine(std::min(row, col));
    const int low = RankOfLine(std::max(row, col));
    std::string name = {RankLetter(high), RankLetter(low)};
    if (row != col) {
        name += row < col ? 's' : 'o';
    }
    return name;
}

int ClassOf(HoleCards hand) {
    const int highLine = 12 - RankOf(hand.high);
    const int lowLine = 12 - RankOf(hand.low);
    if (highLine == lowLine) {
        return ClassAt(highLine, highLine);
    }
    return SuitOf(hand.high) == SuitOf(hand.low) ? ClassAt(highLine, lowLine) : ClassAt(lowLine, highLine);
}

std::span<const HoleCards> CombosOf(int handClass) {
    CheckClass(handClass);
    return Combos().byClass[static_cast<size_t>(handClass)];
}

HoleCards ComboAt(int comboIndex) {
    if (comboIndex < 0 || comboIndex >= kComboCount) {
        throw CardTextError("no holding has index " + std::to_string(comboIndex));
    }
    return Combos().byIndex[static_cast<size_t>(comboIndex)];
}

}  // namespace pushfold::gametheory
