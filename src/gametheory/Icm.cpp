#include "gametheory/Icm.h"

#include <array>
#include <bit>
#include <cmath>
#include <string>

namespace pushfold::gametheory {

std::vector<double> IcmEquities(std::span<const double> stacks, std::span<const double> prizes) {
    std::vector<int> live;
    for (size_t i = 0; i < stacks.size(); ++i) {
        if (!std::isfinite(stacks[i]) || stacks[i] < 0) {
            throw IcmError("a stack must be a finite number of chips, 0 or more");
        }
        if (stacks[i] > 0) {
            live.push_back(static_cast<int>(i));
        }
    }
    for (double prize : prizes) {
        if (!std::isfinite(prize) || prize < 0) {
            throw IcmError("a prize must be finite and 0 or more");
        }
    }
    const int n = static_cast<int>(live.size());
    if (n > kIcmMaxPlayers) {
        throw IcmError("the model takes at most " + std::to_string(kIcmMaxPlayers) + " players with chips");
    }
    auto prize = [&](size_t place) { return place < prizes.size() ? prizes[place] : 0.0; };

    std::vector<double> equity(stacks.size(), 0.0);
    // The busted share the places after the live players.
    if (stacks.size() > live.size()) {
        double bottom = 0;
        for (size_t place = live.size(); place < stacks.size(); ++place) {
            bottom += prize(place);
        }
        bottom /= static_cast<double>(stacks.size() - live.size());
        for (size_t i = 0; i < stacks.size(); ++i) {
            if (stacks[i] == 0) {
                equity[i] = bottom;
            }
        }
    }
    if (n == 0) {
        return equity;
    }
    // placed[mask]: the chance that the players in mask take the first
    // popcount(mask) places in some order. The next place depends only on
    // which players are gone, not on their order.
    const size_t masks = size_t{1} << n;
    std::vector<double> chipsIn(masks, 0.0);
    for (size_t mask = 1; mask < masks; ++mask) {
        const int lowest = std::countr_zero(mask);
        chipsIn[mask] =
            chipsIn[mask & (mask - 1)] + stacks[static_cast<size_t>(live[static_cast<size_t>(lowest)])];
    }
    const double total = chipsIn[masks - 1];
    std::vector<double> placed(masks, 0.0);
    placed[0] = 1;
    for (size_t mask = 0; mask < masks; ++mask) {
        if (placed[mask] == 0) {
            continue;
        }
        const double left = total - chipsIn[mask];
        if (left <= 0) {
            continue;
        }
        const double paid = prize(static_cast<size_t>(std::popcount(mask)));
        for (int i = 0; i < n; ++i) {
            const size_t bit = size_t{1} << i;
            if ((mask & bit) != 0) {
                continue;
            }
            const double chance =
                placed[mask] * stacks[static_cast<size_t>(live[static_cast<size_t>(i)])] / left;
            equity[static_cast<size_t>(live[static_cast<size_t>(i)])] += chance * paid;
            placed[mask | bit] += chance;
        }
    }
    return equity;
}

namespace {

constexpr std::array<double, 9> kNinePaid = {0.30, 0.20, 0.14, 0.10, 0.08, 0.06, 0.05, 0.04, 0.03};

struct PayoutEntry {
    Payout payout;
    std::string_view name;
};
constexpr std::array<PayoutEntry, 5> kPayouts = {{
    {Payout::kChip, "chip"},
    {Payout::kWinnerTakesAll, "wta"},
    {Payout::kFinalTable, "final"},
    {Payout::kBubble, "bubble"},
    {Payout::kSatellite, "satellite"},
}};

}  // namespace

std::string_view PayoutName(Payout payout) {
    for (const auto& entry : kPayouts) {
        if (entry.payout == payout) {
            return entry.name;
        }
    }
    return "chip";
}

std::optional<Payout> ParsePayout(std::string_view name) {
    for (const auto& entry : kPayouts) {
        if (entry.name == name) {
            return entry.payout;
        }
    }
    return std::nullopt;
}

int PlayersLeft(Payout payout) {
    switch (payout) {
        case Payout::kChip:
        case Payout::kWinnerTakesAll:
            return 0;
        case Payout::kFinalTable:
            return 9;
        case Payout::kBubble:
        case Payout::kSatellite:
            return 10;
    }
    return 0;
}

std::vector<double> Prizes(Payout payout) {
    switch (payout) {
        case Payout::kChip:
            return {};
        case Payout::kWinnerTakesAll:
            return {1.0};
        case Payout::kFinalTable:
        case Payout::kBubble:
            return {kNinePaid.begin(), kNinePaid.end()};
        case Payout::kSatellite:
            return std::vector<double>(5, 0.2);
    }
    return {};
}

}  // namespace pushfold::gametheory
