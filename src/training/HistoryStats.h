#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/HistoryStore.h"

namespace pushfold {

// Hands asked and answered right in one bucket.
struct StatTally {
    int64_t asked = 0;
    int64_t correct = 0;

    int64_t mistakes() const { return asked - correct; }
    // Whole percent, 0 for no hands.
    int32_t AccuracyPercent() const { return asked == 0 ? 0 : static_cast<int32_t>(correct * 100 / asked); }
    void Add(bool isCorrect) {
        ++asked;
        correct += isCorrect ? 1 : 0;
    }
    bool operator==(const StatTally&) const = default;
};

// What the statistics screen shows, counted over the whole history.
struct HistoryStats {
    static constexpr int64_t kBlockSize = HistorySummary::kBlockSize;
    static constexpr int64_t kWeekSeconds = HistorySummary::kWeekSeconds;
    // Stack depth: up to 5 BB, then to 10 and to 15, and over 15 (stacks in
    // tenths, so the bucket after 5 BB starts at 5.1).
    static constexpr std::array<int32_t, 3> kStackLimits = {50, 100, 150};
    static constexpr std::array<std::string_view, 4> kStackLabels = {"≤5BB", "5.1–10BB", "10.1–15BB", ">15BB"};
    // Effective M: below 5, 5 up to 10, 10 up to 20, 20 up to 40, 40 and over.
    static constexpr std::array<int32_t, 4> kEffectiveMLimits = {500, 1000, 2000, 4000};
    static constexpr std::array<std::string_view, 5> kEffectiveMLabels = {"0–5", "5–10", "10–20", "20–40",
                                                                          "40+"};

    StatTally all;
    StatTally lastWeek;  // the hands of the 7 days up to now
    // By position, first to act first (UTG … BTN, SB); the others follow
    // in alphabetical order.
    std::vector<std::pair<std::string, StatTally>> byPosition;
    std::array<StatTally, 4> byStack{};
    std::array<StatTally, 5> byEffectiveM{};
    // Blocks of 50 hands, oldest first; the last may hold fewer.
    std::vector<StatTally> blocks;
    std::map<std::string, StatTally, std::less<>> byHand;

    static HistoryStats Compute(const std::vector<HistoryRow>& rows, int64_t now);
    // From what a history store counted.
    static HistoryStats FromSummary(const HistorySummary& summary);
    static size_t StackBucket(int32_t stackTenths);
    static size_t EffectiveMBucket(int32_t effectiveMHundredths);
};

}  // namespace pushfold
