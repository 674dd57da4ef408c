#include "training/HistoryStats.h"

#include <algorithm>

#include "training/Setting.h"

namespace pushfold {

namespace {

// UTG first, then round to the button and the small blind; the big blind has
// no decision.
std::vector<std::string> PositionOrder() {
    const auto& names = Setting::positionName.at(9);
    std::vector<std::string> order;
    for (int32_t number : {4, 5, 6, 7, 8, 9, 1, 2}) {
        auto name = names.find(number);
        if (name != names.end()) {
            order.push_back(name->second);
        }
    }
    return order;
}

template <size_t N>
size_t Bucket(const std::array<int32_t, N>& limits, int32_t value, bool inclusive) {
    for (size_t i = 0; i < N; ++i) {
        if (inclusive ? value <= limits[i] : value < limits[i]) {
            return i;
        }
    }
    return N;
}

}  // namespace

size_t HistoryStats::StackBucket(int32_t stackTenths) {
    return Bucket(kStackLimits, stackTenths, true);
}

size_t HistoryStats::EffectiveMBucket(int32_t effectiveMHundredths) {
    return Bucket(kEffectiveMLimits, effectiveMHundredths, false);
}

HistoryStats HistoryStats::Compute(const std::vector<HistoryRow>& rows, int64_t now) {
    return FromSummary(HistorySummary::Of(rows, now));
}

HistoryStats HistoryStats::FromSummary(const HistorySummary& summary) {
    auto tally = [](const HistoryTally& counts) { return StatTally{counts.asked, counts.correct}; };
    HistoryStats stats;
    stats.all = tally(summary.all);
    stats.lastWeek = tally(summary.lastWeek);
    for (const std::string& name : PositionOrder()) {
        auto found = summary.byPosition.find(name);
        stats.byPosition.emplace_back(name, found != summary.byPosition.end() ? tally(found->second) : StatTally{});
    }
    for (const auto& position : summary.byPosition) {
        const std::string& name = position.first;
        const bool listed = std::any_of(stats.byPosition.begin(), stats.byPosition.end(),
                                        [&name](const auto& entry) { return entry.first == name; });
        if (!listed) {
            stats.byPosition.emplace_back(name, tally(position.second));
        }
    }
    for (const auto& [stackTenths, counts] : summary.byStackTenths) {
        StatTally& bucket = stats.byStack[StackBucket(stackTenths)];
        bucket.asked += counts.asked;
        bucket.correct += counts.correct;
    }
    for (const auto& [hundredths, counts] : summary.byEffectiveMHundredths) {
        StatTally& bucket = stats.byEffectiveM[EffectiveMBucket(hundredths)];
        bucket.asked += counts.asked;
        bucket.correct += counts.correct;
    }
    for (const HistoryTally& block : summary.blocks) {
        stats.blocks.push_back(tally(block));
    }
    for (const auto& [hand, counts] : summary.byHand) {
        stats.byHand.emplace(hand, tally(counts));
    }
    return stats;
}

}  // namespace pushfold
