#include "tablerules/HandStart.h"

#include <string>

#include "platform/Random.h"
#include "tablerules/Pot.h"
#include "tablerules/TableRules.h"
#include "training/Setting.h"

namespace pushfold {

namespace {

SeatState& SeatAt(const SeatMap& seats, int32_t number) {
    auto it = seats.find(number);
    if (it == seats.end() || it->second == nullptr) {
        throw TableError("no seat " + std::to_string(number) + " at the table");
    }
    return *it->second;
}

}  // namespace

BlindSeats HandStart::Run(Setting& setting, const SeatMap& seats, bool facingPush) {
    Pot::Initialize();
    const int32_t playerCount = setting.playerCount;
    setting.buttonPosition =
        facingPush
            ? TableRules::NextFacingPushButtonPosition(setting.buttonPosition, playerCount, setting.fixButtonPosition)
            : TableRules::NextButtonPosition(setting.buttonPosition, playerCount, setting.fixButtonPosition);

    const int32_t ante = setting.GetAnte();
    for (const auto& entry : seats) {
        SeatState& state = SeatAt(seats, entry.first);
        state.NewGameReady(setting.buttonPosition, playerCount);
        state.PayAnte(ante);
        Pot::Ante(ante);
    }

    BlindSeats blinds;
    blinds.smallBlind = TableRules::SmallBlindSeat(setting.buttonPosition, playerCount);
    blinds.bigBlind = TableRules::BigBlindSeat(setting.buttonPosition, playerCount);
    SeatAt(seats, blinds.smallBlind).PayBrind(Setting::smallBlind);
    SeatAt(seats, blinds.bigBlind).PayBrind(Setting::bigBlind);
    return blinds;
}

void HandStart::GiveChips(const Setting& setting, const SeatMap& seats, bool equalStacks) {
    // Every seat draws, the hero too, and the hero's stack then replaces its draw.
    const int32_t hero = setting.GetHeroStack();
    for (const auto& entry : seats) {
        SeatAt(seats, entry.first)
            .SetChip(equalStacks ? hero : Random::Range(10 * Setting::bigBlind, 40 * Setting::bigBlind));
    }
    SeatAt(seats, 1).SetChip(hero);
}

}  // namespace pushfold
