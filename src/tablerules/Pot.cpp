#include "tablerules/Pot.h"

#include <algorithm>
#include <string>

namespace pushfold {

namespace {

int32_t AddChips(int32_t a, int32_t b) {
    int32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        throw PotError("pot amount past the chip range: " + std::to_string(a) + " + " + std::to_string(b));
    }
    return sum;
}

int32_t SubtractChips(int32_t a, int32_t b) {
    int32_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        throw PotError("bet past the chip range: " + std::to_string(a) + " - " + std::to_string(b));
    }
    return difference;
}

bool Contains(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

int32_t OpenPotNumber(const Pot::AmountList& amounts) {
    return static_cast<int32_t>(amounts.size());
}

}  // namespace

// Starts as if Initialize had run, so an ante before the first hand has a pot.
Pot::State& Pot::Shared() {
    static State state;
    return state;
}

void Pot::Initialize() {
    Shared() = State{};
}

void Pot::Ante(int32_t price) {
    auto it = Shared().amounts.find(1);
    if (it == Shared().amounts.end()) {
        throw PotError("no main pot (pot 1) to take the ante");
    }
    it->second = AddChips(it->second, price);
}

int32_t Pot::totalPotSize() {
    int32_t total = 0;
    for (const auto& [number, amount] : Shared().amounts) {
        total = AddChips(total, amount);
    }
    return total;
}

void Pot::IntoPot(const BetList& playerBetData, const std::vector<int32_t>& activePlayerList) {
    State& state = Shared();
    int32_t open = OpenPotNumber(state.amounts);
    auto amount = state.amounts.find(open);
    auto holders = state.holders.find(open);
    if (amount == state.amounts.end() || holders == state.holders.end()) {
        throw PotError("the open pot " + std::to_string(open) + " is missing from the pot lists");
    }
    // Sum first so that an overflow leaves the pot untouched.
    int32_t added = amount->second;
    for (const auto& [id, bet] : playerBetData) {
        added = AddChips(added, bet);
    }
    amount->second = added;
    for (int32_t id : activePlayerList) {
        if (!Contains(holders->second, id)) {
            holders->second.push_back(id);
        }
    }
}

void Pot::MakePot(const BetList& playerBetData, const std::vector<int32_t>& activePlayerList,
                  const std::vector<int32_t>& allInPlayerList) {
    if (allInPlayerList.empty()) {
        IntoPot(playerBetData, activePlayerList);
        return;
    }
    auto betOf = [&](int32_t id) {
        for (const auto& [player, bet] : playerBetData) {
            if (player == id) {
                return bet;
            }
        }
        throw PotError("all-in player " + std::to_string(id) + " has no bet");
    };
    int32_t cap = betOf(allInPlayerList.front());
    for (int32_t id : allInPlayerList) {
        cap = std::min(cap, betOf(id));
    }

    BetList capped;
    BetList remaining;
    std::vector<int32_t> nextActive;
    std::vector<int32_t> nextAllIn;
    for (const auto& [id, bet] : playerBetData) {
        if (bet > cap) {
            capped.emplace_back(id, cap);
            remaining.emplace_back(id, SubtractChips(bet, cap));
            if (Contains(activePlayerList, id)) {
                nextActive.push_back(id);
            }
            if (Contains(allInPlayerList, id)) {
                nextAllIn.push_back(id);
            }
        } else {
            capped.emplace_back(id, bet);
        }
    }
    IntoPot(capped, activePlayerList);

    State& state = Shared();
    state.amounts[static_cast<int32_t>(state.amounts.size()) + 1] = 0;
    state.holders[static_cast<int32_t>(state.holders.size()) + 1] = {};

    // Every all-in player at the cap dropped out of the remaining bets, so
    // each level shrinks the all-in list and this ends.
    MakePot(remaining, nextActive, nextAllIn);
}

const Pot::AmountList& Pot::potAmountList() {
    return Shared().amounts;
}

const Pot::HolderList& Pot::potRightHolderList() {
    return Shared().holders;
}

void Pot::SetPotAmountList(AmountList list) {
    Shared().amounts = std::move(list);
}

void Pot::SetPotRightHolderList(HolderList list) {
    Shared().holders = std::move(list);
}

}  // namespace pushfold
