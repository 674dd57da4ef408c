#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/HistoryStore.h"
#include "platform/Log.h"
#include "platform/MemoryHistory.h"
#include "platform/PrintableText.h"

namespace pushfold {
namespace {

std::unique_ptr<HistoryStore>& Slot() {
    static std::unique_ptr<HistoryStore> history = std::make_unique<MemoryHistory>();
    return history;
}

// The words the games write; anything else came from elsewhere.
constexpr std::array<std::string_view, 4> kDrills = {"single", "four", "mistakes", "call"};
constexpr std::array<std::string_view, 5> kReferences = {"power", "chip", "final", "bubble", "satellite"};
constexpr std::array<std::string_view, 9> kPositions = {"BTN", "SB",  "BB", "UTG", "UTG+1",
                                                        "UTG+2", "MP", "HJ", "CO"};
constexpr std::array<std::string_view, 2> kPushAnswers = {"fold", "allin"};
constexpr std::array<std::string_view, 2> kCallAnswers = {"fold", "call"};
constexpr std::string_view kFacing = " vs ";
constexpr std::string_view kRanks = "AKQJT98765432";

// Far past any table the games deal, short of what the texts could not show.
constexpr int64_t kLastTime = 253402300799;  // 9999-12-31T23:59:59Z
constexpr int32_t kMaxBehind = 8;
constexpr int32_t kMaxTenths = 1000000;
constexpr int32_t kMaxHundredths = 1000000000;
constexpr int32_t kMaxPower = 999;

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& words, std::string_view text) {
    return std::find(words.begin(), words.end(), text) != words.end();
}

// "AA", "AKs", "T9o": the higher rank first, a pair without a suffix.
bool IsHandName(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) {
        return false;
    }
    const size_t high = kRanks.find(name[0]);
    const size_t low = kRanks.find(name[1]);
    if (high == std::string_view::npos || low == std::string_view::npos) {
        return false;
    }
    if (high == low) {
        return name.size() == 2;
    }
    return high < low && name.size() == 3 && (name[2] == 's' || name[2] == 'o');
}

std::string Shown(std::string_view what, std::string_view text) {
    return std::string(what) + " \"" + PrintableLine(text, 40) + "\"";
}

std::string Shown(std::string_view what, int64_t value) {
    return std::string(what) + " " + std::to_string(value);
}

}  // namespace

std::string HistoryRowProblem(const HistoryRow& row) {
    if (row.time < 0 || row.time > kLastTime) {
        return Shown("time", row.time);
    }
    if (!OneOf(kDrills, row.drill)) {
        return Shown("drill", row.drill);
    }
    const std::optional<CallSeats> call = CallSeats::Of(row.position);
    if (!call && !OneOf(kPositions, row.position)) {
        return Shown("position", row.position);
    }
    if (row.drill == "call" && !call) {
        return Shown("position of a call spot", row.position);
    }
    if (row.behind < 0 || row.behind > kMaxBehind) {
        return Shown("players behind", row.behind);
    }
    if (row.stackTenths < 0 || row.stackTenths > kMaxTenths) {
        return Shown("stack", row.stackTenths);
    }
    if (row.potTenths <= 0 || row.potTenths > kMaxTenths) {
        return Shown("pot", row.potTenths);
    }
    if (row.mHundredths < 0 || row.mHundredths > kMaxHundredths) {
        return Shown("M point", row.mHundredths);
    }
    if (row.effectiveMHundredths < 0 || row.effectiveMHundredths > kMaxHundredths) {
        return Shown("effective M", row.effectiveMHundredths);
    }
    if (!IsHandName(row.hand)) {
        return Shown("hand", row.hand);
    }
    if (!OneOf(kReferences, row.reference)) {
        return Shown("reference", row.reference);
    }
    if (row.power < 0 || row.power > kMaxPower) {
        return Shown("power", row.power);
    }
    if (call ? !OneOf(kCallAnswers, row.answer) : !OneOf(kPushAnswers, row.answer)) {
        return Shown("answer", row.answer);
    }
    return {};
}

std::optional<CallSeats> CallSeats::Of(std::string_view position) {
    const size_t at = position.find(kFacing);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    CallSeats seats{std::string(position.substr(0, at)), std::string(position.substr(at + kFacing.size()))};
    // The big blind is never first in: nobody is left to push into.
    if (!OneOf(kPositions, seats.hero) || !OneOf(kPositions, seats.pusher) || seats.pusher == "BB" ||
        seats.hero == seats.pusher) {
        return std::nullopt;
    }
    return seats;
}

std::string CallSeats::Position() const {
    return hero + std::string(kFacing) + pusher;
}

void SkippedRows::Skip(std::string_view which, std::string_view problem) {
    if (++count_ <= kLogged) {
        Log::Warning("history: skipped " + std::string(which) + ": " + std::string(problem));
    }
}

size_t SkippedRows::Finish() const {
    if (count_ > kLogged) {
        Log::Warning("history: skipped " + std::to_string(count_ - kLogged) + " more rows that do not read back");
    }
    return count_;
}

void HistorySummary::Add(const HistoryRow& row, int64_t now) {
    if (all.asked % kBlockSize == 0) {
        blocks.emplace_back();
    }
    blocks.back().Add(row.correct);
    all.Add(row.correct);
    if (row.time > now - kWeekSeconds && row.time <= now) {
        lastWeek.Add(row.correct);
    }
    byPosition[row.position].Add(row.correct);
    byStackTenths[row.stackTenths].Add(row.correct);
    byEffectiveMHundredths[row.effectiveMHundredths].Add(row.correct);
    byHand[row.hand].Add(row.correct);
}

HistorySummary HistorySummary::Of(std::span<const HistoryRow> rows, int64_t now) {
    HistorySummary summary;
    for (const HistoryRow& row : rows) {
        summary.Add(row, now);
    }
    return summary;
}

MistakeSpots::MistakeSpots(std::vector<MistakeSpot> spots, int64_t answered, std::optional<HistoryRow> last)
    : spots_(std::move(spots)), answered_(answered), last_(std::move(last)) {}

std::optional<MistakeSpot> MistakeSpots::Step(const std::optional<MistakeSpot>& spot, const HistoryRow& row,
                                              int64_t index) {
    // An answer read off the chart says nothing of what the player knows.
    if (row.sawChart) {
        return spot;
    }
    if (!row.correct) {
        if (!spot) {
            return MistakeSpot{row.position, row.behind, row.stackTenths, row.potTenths, row.hand, 0, index, index,
                               row.reference};
        }
        MistakeSpot missed = *spot;
        missed.behind = row.behind;
        missed.potTenths = row.potTenths;
        missed.rightInARow = 0;
        missed.lastAsked = index;
        return missed;
    }
    if (!spot) {
        return std::nullopt;
    }
    MistakeSpot right = *spot;
    // Right again straight after its last right answer: nothing came between,
    // so it does not count toward leaving.
    const bool backToBack = right.rightInARow > 0 && right.lastAsked + 1 == index;
    if (!backToBack) {
        ++right.rightInARow;
    }
    right.lastAsked = index;
    if (right.rightInARow >= 2) {
        return std::nullopt;
    }
    return right;
}

void MistakeSpots::Answer(const HistoryRow& row) {
    const int64_t index = answered_++;
    last_ = row;
    auto found =
        std::find_if(spots_.begin(), spots_.end(), [&row](const MistakeSpot& s) { return s.SameSpot(row); });
    std::optional<MistakeSpot> before;
    if (found != spots_.end()) {
        before = *found;
    }
    std::optional<MistakeSpot> after = Step(before, row, index);
    if (found == spots_.end()) {
        if (after) {
            spots_.push_back(std::move(*after));
        }
    } else if (after) {
        *found = std::move(*after);
    } else {
        spots_.erase(found);
    }
}

HistorySummary HistoryStore::Summary(int64_t now) const {
    HistorySummary summary;
    ForEach([&summary, now](const HistoryRow& row) { summary.Add(row, now); });
    return summary;
}

MistakeSpots HistoryStore::Mistakes() const {
    MistakeSpots spots;
    ForEach([&spots](const HistoryRow& row) { spots.Answer(row); });
    return spots;
}

std::vector<HistoryRow> HistoryStore::All() const {
    std::vector<HistoryRow> rows;
    ForEach([&rows](const HistoryRow& row) { rows.push_back(row); });
    return rows;
}

HistoryStore& History::Get() {
    return *Slot();
}

void History::Install(std::unique_ptr<HistoryStore> history) {
    if (history) {
        Slot() = std::move(history);
    }
}

}  // namespace pushfold
