#include "gametheory/PushFoldSpot.h"

#include <algorithm>
#include <cmath>

namespace pushfold::gametheory {

namespace {

constexpr std::array<std::string_view, kFullTable> kNineSeats = {"UTG", "UTG+1", "UTG+2", "MP", "HJ",
                                                                 "CO",  "BTN",   "SB",    "BB"};
constexpr std::array<std::string_view, 2> kTwoSeats = {"SB", "BB"};

bool IsSmallBlind(const PushFoldSpot& spot, int seat) {
    return seat == spot.players - 2;
}
bool IsBigBlind(const PushFoldSpot& spot, int seat) {
    return seat == spot.players - 1;
}

}  // namespace

std::string_view SeatName(int players, int seat) {
    if (players == 2 && seat >= 0 && seat < 2) {
        return kTwoSeats[static_cast<size_t>(seat)];
    }
    if (players == kFullTable && seat >= 0 && seat < kFullTable) {
        return kNineSeats[static_cast<size_t>(seat)];
    }
    return "?";
}

std::optional<int> FindSeat(int players, std::string_view name) {
    for (int seat = 0; seat < players; ++seat) {
        if (SeatName(players, seat) == name) {
            return seat;
        }
    }
    return std::nullopt;
}

PushFoldSpot HeadsUpSpot(double stack, double ante, Payout payout) {
    return PushFoldSpot{2, 0, stack, ante, payout};
}

void CheckSpot(const PushFoldSpot& spot) {
    if (spot.players != 2 && spot.players != kFullTable) {
        throw SpotError("the solver plays heads-up or at a table of nine");
    }
    if (spot.pusher < 0 || spot.pusher > spot.players - 2) {
        throw SpotError("the first player in sits at any seat but the big blind");
    }
    if (!(spot.stack >= kMinStack && spot.stack <= kMaxStack)) {
        throw SpotError("the stack must be from 1 to 100 big blinds");
    }
    if (!(spot.ante >= 0 && spot.ante < 1)) {
        throw SpotError("the ante must be from 0 to below 1 big blind");
    }
    if (PlayersLeft(spot.payout) != 0 && PlayersLeft(spot.payout) < spot.players) {
        throw SpotError("more players at the table than left in the tournament");
    }
}

double Posted(const PushFoldSpot& spot, int seat) {
    double blind = IsBigBlind(spot, seat) ? 1.0 : IsSmallBlind(spot, seat) ? kSmallBlind : 0.0;
    return std::min(spot.stack, spot.ante + blind);
}

SpotValues SpotValues::Of(const PushFoldSpot& spot) {
    CheckSpot(spot);
    const int n = spot.players;
    const double s = spot.stack;
    const int sb = n - 2;
    const int bb = n - 1;
    const bool pusherIsSmallBlind = spot.pusher == sb;
    const int behindPlain = std::max(0, sb - spot.pusher - 1);  // behind, not in a blind
    const int before = spot.pusher;                             // folded before the pusher

    SpotValues values;
    const size_t ends = static_cast<size_t>(n) + 1;
    values.winner.assign(ends, {});
    values.busted.assign(ends, {});
    values.pot.assign(ends, {});
    for (auto& table : values.folder) {
        table.assign(ends, {});
    }

    const bool icm = spot.payout != Payout::kChip;
    const std::vector<double> prizes = Prizes(spot.payout);
    const int offTable = PlayersLeft(spot.payout) > 0 ? PlayersLeft(spot.payout) - n : 0;

    for (int allIn = 1; allIn <= n; ++allIn) {
        for (int blinds = 0; blinds < 4; ++blinds) {
            const bool sbIn = (blinds & 1) != 0;
            const bool bbIn = (blinds & 2) != 0;
            if (pusherIsSmallBlind != sbIn && pusherIsSmallBlind) {
                continue;  // the pusher is always in
            }
            const int plainIn = allIn - 1 - (sbIn && !pusherIsSmallBlind) - bbIn;
            if (plainIn < 0 || plainIn > behindPlain ||
                (allIn == 1 && blinds != (pusherIsSmallBlind ? 1 : 0))) {
                continue;
            }
            // One representative table: folders keep what they did not post,
            // the players all in bust but one, who takes the pot.
            struct Seat {
                double stack;
                int role;  // 0 winner, 1 busted, 2 + FolderKind
            };
            std::vector<Seat> seats;
            double pot = 0;
            auto fold = [&](double posted, int kind) {
                seats.push_back({s - posted, 2 + kind});
                pot += posted;
            };
            for (int i = 0; i < before; ++i) {
                fold(spot.ante, kPlain);
            }
            for (int i = 0; i < behindPlain - plainIn; ++i) {
                fold(Posted(spot, spot.pusher + 1), kPlain);
            }
            if (!sbIn) {
                fold(Posted(spot, sb), kSmallBlindFolds);
            }
            if (!bbIn) {
                fold(Posted(spot, bb), kBigBlindFolds);
            }
            pot += allIn * s;
            seats.push_back({pot, 0});
            for (int i = 1; i < allIn; ++i) {
                seats.push_back({0, 1});
            }
            const size_t end = static_cast<size_t>(allIn);
            const size_t b = static_cast<size_t>(blinds);
            values.pot[end][b] = pot;
            std::vector<double> worth(seats.size());
            if (icm) {
                std::vector<double> stacks;
                for (const Seat& seat : seats) {
                    stacks.push_back(seat.stack);
                }
                stacks.insert(stacks.end(), static_cast<size_t>(offTable), s);
                const double chips = s * (n + offTable);
                const std::vector<double> equity = IcmEquities(stacks, prizes);
                for (size_t i = 0; i < seats.size(); ++i) {
                    worth[i] = equity[i] * chips - s;
                }
            } else {
                for (size_t i = 0; i < seats.size(); ++i) {
                    worth[i] = seats[i].stack - s;
                }
            }
            for (size_t i = 0; i < seats.size(); ++i) {
                const int role = seats[i].role;
                if (role == 0) {
                    values.winner[end][b] = worth[i];
                } else if (role == 1) {
                    values.busted[end][b] = worth[i];
                } else {
                    values.folder[static_cast<size_t>(role - 2)][end][b] = worth[i];
                }
            }
        }
    }

    // The pusher folding: the big blind takes what was posted.
    if (icm) {
        std::vector<double> stacks;
        double dead = 0;
        for (int seat = 0; seat < n; ++seat) {
            dead += Posted(spot, seat);
            stacks.push_back(s - Posted(spot, seat));
        }
        stacks[static_cast<size_t>(bb)] += dead;
        stacks.insert(stacks.end(), static_cast<size_t>(offTable), s);
        const double chips = s * (n + offTable);
        values.pusherFolds = IcmEquities(stacks, prizes)[static_cast<size_t>(spot.pusher)] * chips - s;
    } else {
        values.pusherFolds = -Posted(spot, spot.pusher);
    }
    return values;
}

}  // namespace pushfold::gametheory
