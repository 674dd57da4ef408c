#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pushfold {

// One judged hand as the history keeps it. Amounts are whole numbers so that
// what is read back is exactly what was shown: stack and pot in tenths of a
// big blind, the M points in hundredths.
struct HistoryRow {
    int64_t time = 0;      // seconds since 1970-01-01 UTC
    std::string drill;     // "single", "four" or "mistakes"
    std::string position;  // as the table labels it: "UTG", "BTN"
    int32_t behind = 0;    // players still to act after the hero
    int32_t stackTenths = 0;
    int32_t potTenths = 0;
    int32_t mHundredths = 0;
    int32_t effectiveMHundredths = 0;
    std::string hand;    // "AKs", "T9o", "77"
    int32_t power = 0;   // the chart's number, 999 for infinity
    std::string answer;  // "fold" or "allin"
    bool correct = false;
    // Answered after the chart was opened for it: practice, not a score.
    bool sawChart = false;

    bool operator==(const HistoryRow&) const = default;
};

// Every judged hand, oldest first. An append is kept before the call returns,
// so a killed app loses none.
class HistoryStore {
public:
    virtual ~HistoryStore() = default;
    virtual void Append(const HistoryRow& row) = 0;
    virtual std::vector<HistoryRow> All() const = 0;
    virtual void Clear() = 0;
};

// The history the application records into. An in-memory history until the
// app opens its file; tests install their own.
class History {
public:
    static HistoryStore& Get();
    static void Install(std::unique_ptr<HistoryStore> history);
};

}  // namespace pushfold
