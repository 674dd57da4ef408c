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
    int32_t asked = 0;
    int32_t correct = 0;

    int32_t mistakes() const { return asked - correct; }
    // Whole percent, 0 for no hands.
    int32_t AccuracyPercent() const { return asked == 0 ? 0 : correct * 100 / asked; }
    void Add(bool isCorrect) {
        ++asked;
        correct += isCorrect ? 1 : 0;
    }
    bool operator==(const StatTally&) const = default;
};

// What the statistics screen shows, counted over the whole history.
struct HistoryStats {
    static constexpr int32_t kBlockSize = 50;
    static constexpr int64_t kWeekSeconds = 7 * 24 * 60 * 60;
    // Stack depth: up to 5 BB, 6–10, 11–15, over 15 (stacks in tenths).
    static constexpr std::array<int32_t, 3> kStackLimits = {50, 100, 150};
    static constexpr std::array<std::string_view, 4> kStackLabels = {"≤5BB", "6–10BB", "11–15BB", "15BB+"};
    // Effective M: below 5, 5 up to 10, 10 up to 20, 20 up to 40, 40 and over.
    static constexpr std::array<int32_t, 4> kEffectiveMLimits = {500, 1000, 2000, 4000};
    static constexpr std::array<std::string_view, 5> kEffectiveMLabels = {"0–5", "5–10", "10–20", "20–40",
                                                                          "40+"};

    StatTally all;
    StatTally lastWeek;  // the hands of the 7 days up to now
    // By position, first to act first (UTG … BTN, SB); positions that are
    // not at the 9-seat table follow in the order first met.
    std::vector<std::pair<std::string, StatTally>> byPosition;
    std::array<StatTally, 4> byStack{};
    std::array<StatTally, 5> byEffectiveM{};
    // Blocks of 50 hands, oldest first; the last may hold fewer.
    std::vector<StatTally> blocks;
    std::map<std::string, StatTally, std::less<>> byHand;

    static HistoryStats Compute(const std::vector<HistoryRow>& rows, int64_t now);
    static size_t StackBucket(int32_t stackTenths);
    static size_t EffectiveMBucket(int32_t effectiveMHundredths);
};

}  // namespace pushfold
