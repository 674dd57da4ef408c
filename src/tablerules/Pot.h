#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pushfold {

// A pot list replaced with one that lacks the open pot, or an amount past the
// 32-bit chip range.
class PotError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The one table-wide pot state, class-level: both games reset it at the start
// of every hand. Pot 1 is the main pot; side pots get 2, 3, … as they open, and
// the highest number (the entry count) is the open pot. Blinds never enter it:
// they stay in the seats' bettingAmount.
class Pot {
public:
    using AmountList = std::map<int32_t, int32_t>;               // pot number -> chips
    using HolderList = std::map<int32_t, std::vector<int32_t>>;  // pot number -> player ids
    // Player id -> chips bet, walked in insertion order.
    using BetList = std::vector<std::pair<int32_t, int32_t>>;

    static void Initialize();
    static void Ante(int32_t price);
    static int32_t totalPotSize();

    // Moves the bets since the last collection into the pots, one side pot per
    // distinct all-in level.
    static void MakePot(const BetList& playerBetData, const std::vector<int32_t>& activePlayerList,
                        const std::vector<int32_t>& allInPlayerList = {});
    // Adds the bets to the open pot and gives the active players a claim on it.
    static void IntoPot(const BetList& playerBetData, const std::vector<int32_t>& activePlayerList);

    static const AmountList& potAmountList();
    static const HolderList& potRightHolderList();
    static void SetPotAmountList(AmountList list);
    static void SetPotRightHolderList(HolderList list);

private:
    struct State {
        AmountList amounts{{1, 0}};
        HolderList holders{{1, {}}};
    };
    static State& Shared();
};

}  // namespace pushfold
