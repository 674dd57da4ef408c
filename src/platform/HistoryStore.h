#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pushfold {

// One judged hand as the history keeps it. Amounts are whole numbers so that
// what is read back is exactly what was shown: stack and pot in tenths of a
// big blind, the M points in hundredths.
struct HistoryRow {
    int64_t time = 0;      // seconds since 1970-01-01 UTC
    std::string drill;     // "single", "four", "mistakes" or "call"
    // As the table labels it: "UTG", "BTN"; a spot facing a push names the
    // hero's seat, then the pusher's: "BB vs UTG" (CallSeats).
    std::string position;
    int32_t behind = 0;    // players still to act after the hero
    int32_t stackTenths = 0;
    int32_t potTenths = 0;
    int32_t mHundredths = 0;
    int32_t effectiveMHundredths = 0;
    std::string hand;    // "AKs", "T9o", "77"
    int32_t power = 0;   // the chart's number, 999 for infinity
    std::string answer;  // "fold" or "allin"; facing a push "fold" or "call"
    bool correct = false;
    // Answered after the chart was opened for it: practice, not a score.
    bool sawChart = false;
    // What judged it: "power" (every row written before there was another),
    // or the Nash payout, "chip", "final", "bubble" or "satellite".
    std::string reference = "power";

    bool operator==(const HistoryRow&) const = default;
};

// The two seats of a spot facing a push, as a row's position spells them
// ("BB vs UTG": the hero, then the pusher).
struct CallSeats {
    std::string hero;
    std::string pusher;

    // Nothing for a plain seat, or a pair that no table deals.
    static std::optional<CallSeats> Of(std::string_view position);
    std::string Position() const;
};

// What makes a stored row unfit to be counted, dealt or exported ("position
// \"XYZ\""), or empty when every field is one the games write. Rows come back
// from a file another program may have written, so each is checked as read.
std::string HistoryRowProblem(const HistoryRow& row);

// The rows one read skips: one log line for each of the first few, naming
// the row and what is wrong with it, and one for the rest at Finish.
class SkippedRows {
public:
    static constexpr size_t kLogged = 20;
    void Skip(std::string_view which, std::string_view problem);
    // Returns how many were skipped.
    size_t Finish() const;

private:
    size_t count_ = 0;
};

// Hands asked and answered right.
struct HistoryTally {
    int64_t asked = 0;
    int64_t correct = 0;

    void Add(bool isCorrect) {
        ++asked;
        correct += isCorrect ? 1 : 0;
    }
    void Add(const HistoryTally& other) {
        asked += other.asked;
        correct += other.correct;
    }
    bool operator==(const HistoryTally&) const = default;
};

// The counts of every valid row, by the raw values the statistics bucket.
struct HistorySummary {
    static constexpr int64_t kBlockSize = 50;
    static constexpr int64_t kWeekSeconds = 7 * 24 * 60 * 60;

    HistoryTally all;
    HistoryTally lastWeek;  // time in (now - a week, now]
    std::map<std::string, HistoryTally, std::less<>> byPosition;
    std::map<int32_t, HistoryTally> byStackTenths;
    std::map<int32_t, HistoryTally> byEffectiveMHundredths;
    std::map<std::string, HistoryTally, std::less<>> byHand;
    // Blocks of kBlockSize hands, oldest first; the last may hold fewer.
    std::vector<HistoryTally> blocks;

    // Counts one more row, the newest.
    void Add(const HistoryRow& row, int64_t now);
    static HistorySummary Of(std::span<const HistoryRow> rows, int64_t now);
};

// A spot the player got wrong: the same position, stack and hand is asked
// again. The players behind and the pot are those of its latest miss.
struct MistakeSpot {
    std::string position;
    int32_t behind = 0;
    int32_t stackTenths = 0;
    int32_t potTenths = 0;
    std::string hand;
    int32_t rightInARow = 0;
    int64_t lastAsked = 0;  // the index of the latest hand that asked it
    int64_t listed = 0;     // the index of the hand that put it on the list
    // The reference that judged the miss, as the history spells it: the spot
    // comes back judged by it, and a spot missed under two references is two.
    std::string reference = "power";

    bool SameSpot(const HistoryRow& row) const {
        return position == row.position && stackTenths == row.stackTenths && hand == row.hand &&
               reference == row.reference;
    }
    bool operator==(const MistakeSpot&) const = default;
};

// The missed spots of a history, kept up to date hand by hand. A wrong answer
// puts a spot on the list (or resets its run); a spot leaves once answered
// right twice in a row with at least one other hand between the two.
class MistakeSpots {
public:
    MistakeSpots() = default;
    // As a store kept them: spots in the order they went on the list.
    MistakeSpots(std::vector<MistakeSpot> spots, int64_t answered, std::optional<HistoryRow> last);

    // One more judged hand, of any drill.
    void Answer(const HistoryRow& row);
    // How the hand numbered `index` moves its spot: the spot's state before
    // (nothing: not on the list) and after.
    static std::optional<MistakeSpot> Step(const std::optional<MistakeSpot>& spot, const HistoryRow& row,
                                           int64_t index);

    const std::vector<MistakeSpot>& spots() const { return spots_; }
    int64_t answered() const { return answered_; }
    const std::optional<HistoryRow>& last() const { return last_; }

private:
    std::vector<MistakeSpot> spots_;
    int64_t answered_ = 0;
    std::optional<HistoryRow> last_;
};

// Every judged hand, oldest first. What is appended is kept before the call
// returns (in the file, or in memory until the file takes it), so a killed
// app loses none; reads see it at once. Reads give valid rows only; each row
// that does not pass HistoryRowProblem is skipped with one log line.
class HistoryStore {
public:
    virtual ~HistoryStore() = default;

    void Append(const HistoryRow& row) { AppendAll(std::span<const HistoryRow>(&row, 1)); }
    // The rows of one spot, all or none.
    virtual void AppendAll(std::span<const HistoryRow> rows) = 0;
    // Every valid row, oldest first, one at a time; returns how many were skipped.
    virtual size_t ForEach(const std::function<void(const HistoryRow&)>& each) const = 0;
    virtual void Clear() = 0;

    // What the statistics and the mistakes drill read. A store may keep them
    // as rows are written; these count every valid row.
    virtual HistorySummary Summary(int64_t now) const;
    virtual MistakeSpots Mistakes() const;

    std::vector<HistoryRow> All() const;
};

// The history the application records into. An in-memory history until the
// app opens its file; tests install their own.
class History {
public:
    static HistoryStore& Get();
    static void Install(std::unique_ptr<HistoryStore> history);
};

}  // namespace pushfold
