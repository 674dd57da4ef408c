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
    HistoryStats stats;
    for (const std::string& name : PositionOrder()) {
        stats.byPosition.emplace_back(name, StatTally{});
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const HistoryRow& row = rows[i];
        stats.all.Add(row.correct);
        if (row.time > now - kWeekSeconds && row.time <= now) {
            stats.lastWeek.Add(row.correct);
        }
        auto position = std::find_if(stats.byPosition.begin(), stats.byPosition.end(),
                                     [&row](const auto& entry) { return entry.first == row.position; });
        if (position == stats.byPosition.end()) {
            stats.byPosition.emplace_back(row.position, StatTally{});
            position = std::prev(stats.byPosition.end());
        }
        position->second.Add(row.correct);
        stats.byStack[StackBucket(row.stackTenths)].Add(row.correct);
        stats.byEffectiveM[EffectiveMBucket(row.effectiveMHundredths)].Add(row.correct);
        if (i % kBlockSize == 0) {
            stats.blocks.emplace_back();
        }
        stats.blocks.back().Add(row.correct);
        stats.byHand[row.hand].Add(row.correct);
    }
    return stats;
}

}  // namespace pushfold
