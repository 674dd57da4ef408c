#include "platform/KeyValueHistory.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/Log.h"

namespace pushfold {
namespace {

constexpr const char* kCountKey = "HistoryCount";
// A row as the first version wrote it, with the seen-the-chart mark after,
// and with the reference that judged it after that.
constexpr size_t kFirstFieldCount = 12;
constexpr size_t kMarkedFieldCount = 13;
constexpr size_t kFieldCount = 14;

std::string RowKey(int32_t index) {
    return "History_" + std::to_string(index);
}

template <typename Int>
bool ParseInt(std::string_view text, Int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string KeyValueHistory::Encode(const HistoryRow& row) {
    std::string line;
    auto add = [&line](std::string_view field) {
        if (!line.empty()) {
            line += '\t';
        }
        line += field;
    };
    add(std::to_string(row.time));
    add(row.drill);
    add(row.position);
    add(std::to_string(row.behind));
    add(std::to_string(row.stackTenths));
    add(std::to_string(row.potTenths));
    add(std::to_string(row.mHundredths));
    add(std::to_string(row.effectiveMHundredths));
    add(row.hand);
    add(std::to_string(row.power));
    add(row.answer);
    add(row.correct ? "1" : "0");
    add(row.sawChart ? "1" : "0");
    add(row.reference);
    return line;
}

std::optional<HistoryRow> KeyValueHistory::Decode(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) {
            break;
        }
        start = tab + 1;
    }
    if (fields.size() != kFieldCount && fields.size() != kMarkedFieldCount && fields.size() != kFirstFieldCount) {
        return std::nullopt;
    }
    HistoryRow row;
    row.drill = fields[1];
    row.position = fields[2];
    row.hand = fields[8];
    row.answer = fields[10];
    if (!ParseInt(fields[0], row.time) || !ParseInt(fields[3], row.behind) ||
        !ParseInt(fields[4], row.stackTenths) || !ParseInt(fields[5], row.potTenths) ||
        !ParseInt(fields[6], row.mHundredths) || !ParseInt(fields[7], row.effectiveMHundredths) ||
        !ParseInt(fields[9], row.power) || (fields[11] != "0" && fields[11] != "1")) {
        return std::nullopt;
    }
    row.correct = fields[11] == "1";
    if (fields.size() >= kMarkedFieldCount) {
        if (fields[12] != "0" && fields[12] != "1") {
            return std::nullopt;
        }
        row.sawChart = fields[12] == "1";
    }
    if (fields.size() == kFieldCount) {
        row.reference = fields[13];
    }
    return row;
}

KeyValueHistory::KeyValueHistory(KeyValueStore& store) : store_(store) {
    const int32_t stored = store_.GetInt(kCountKey);
    const int32_t rows = CountRows(stored);
    if (rows != stored) {
        Log::Warning("history: the stored count was " + std::to_string(stored) + " but " + std::to_string(rows) +
                     " rows are there; count repaired");
        store_.SetInt(kCountKey, rows);
    }
}

int32_t KeyValueHistory::StoredCount() const {
    return std::max<int32_t>(0, store_.GetInt(kCountKey));
}

bool KeyValueHistory::RowThere(int32_t index) const {
    // A cleared row is an empty text.
    return store_.HasText(RowKey(index)) && !store_.GetText(RowKey(index)).empty();
}

int32_t KeyValueHistory::CountRows(int32_t stored) const {
    // Rows are written from 0 on without gaps. A count past the last row is
    // cut back by halving (a damaged 2^31 - 1 costs 31 reads); one short of
    // rows that are there grows to take them.
    int32_t count = std::max<int32_t>(0, stored);
    if (count > 0 && !RowThere(count - 1)) {
        int32_t low = 0;  // rows [0, low) are there
        int32_t high = count - 1;  // row high is not
        while (low < high) {
            const int32_t mid = low + (high - low) / 2;
            if (RowThere(mid)) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        count = low;
    }
    while (count < INT32_MAX && RowThere(count)) {
        ++count;
    }
    return count;
}

Result<void> KeyValueHistory::Write(std::span<const HistoryRow> rows) {
    const int32_t count = StoredCount();
    const auto size = static_cast<int32_t>(rows.size());
    // Emptied, not left for a later start to count; an empty text still fits.
    auto takeBack = [&](int32_t written) {
        for (int32_t i = 0; i < written; ++i) {
            (void)store_.TrySetText(RowKey(count + i), "");
        }
    };
    // The spot's rows first, then the count that shows them all.
    for (int32_t i = 0; i < size; ++i) {
        if (Result<void> put = store_.TrySetText(RowKey(count + i), Encode(rows[static_cast<size_t>(i)])); !put) {
            takeBack(i);
            return put;
        }
    }
    if (Result<void> counted = store_.TrySetInt(kCountKey, count + size); !counted) {
        // Not counted, so not there: a later start must not count them either.
        takeBack(size);
        return counted;
    }
    return {};
}

void KeyValueHistory::AppendAll(std::span<const HistoryRow> rows) {
    // Older spots first, so the order stays the order played.
    while (!unsaved_.empty() && Write(unsaved_.front())) {
        unsaved_.erase(unsaved_.begin());
    }
    if (!unsaved_.empty() || !Write(rows)) {
        unsaved_.emplace_back(rows.begin(), rows.end());
    }
}

size_t KeyValueHistory::Unsaved() const {
    size_t rows = 0;
    for (const auto& spot : unsaved_) {
        rows += spot.size();
    }
    return rows;
}

size_t KeyValueHistory::ForEach(const std::function<void(const HistoryRow&)>& each) const {
    SkippedRows skipped;
    const int32_t count = StoredCount();
    for (int32_t i = 0; i < count; ++i) {
        std::optional<HistoryRow> row = Decode(store_.GetText(RowKey(i)));
        std::string problem = row ? HistoryRowProblem(*row) : "it does not read back";
        if (problem.empty()) {
            each(*row);
        } else {
            skipped.Skip("row " + std::to_string(i), problem);
        }
    }
    for (const auto& spot : unsaved_) {
        for (const HistoryRow& row : spot) {
            if (std::string problem = HistoryRowProblem(row); !problem.empty()) {
                skipped.Skip("a hand of this run", problem);
            } else {
                each(row);
            }
        }
    }
    return skipped.Finish();
}

void KeyValueHistory::Clear() {
    // Emptied, not only hidden by the count: the count is checked against
    // the rows at the next start.
    const int32_t count = StoredCount();
    store_.SetInt(kCountKey, 0);
    for (int32_t i = 0; i < count; ++i) {
        store_.SetText(RowKey(i), "");
    }
    unsaved_.clear();
}

}  // namespace pushfold
