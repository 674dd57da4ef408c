#include "platform/KeyValueHistory.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/Log.h"

namespace pushfold {
namespace {

constexpr const char* kCountKey = "HistoryCount";
constexpr size_t kFieldCount = 12;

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
    if (fields.size() != kFieldCount) {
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

bool KeyValueHistory::Write(const HistoryRow& row) {
    const int32_t count = StoredCount();
    if (!store_.TrySetText(RowKey(count), Encode(row))) {
        return false;
    }
    if (!store_.TrySetInt(kCountKey, count + 1)) {
        // Not counted, so not there: a later start must not count it either.
        store_.TrySetText(RowKey(count), "");
        return false;
    }
    return true;
}

void KeyValueHistory::Append(const HistoryRow& row) {
    // Older rows first, so the order stays the order played.
    while (!unsaved_.empty() && Write(unsaved_.front())) {
        unsaved_.erase(unsaved_.begin());
    }
    if (!unsaved_.empty() || !Write(row)) {
        unsaved_.push_back(row);
    }
}

std::vector<HistoryRow> KeyValueHistory::All() const {
    std::vector<HistoryRow> rows;
    const int32_t count = StoredCount();
    for (int32_t i = 0; i < count; ++i) {
        if (auto row = Decode(store_.GetText(RowKey(i)))) {
            rows.push_back(std::move(*row));
        } else {
            Log::Warning("history: row " + std::to_string(i) + " does not read back; skipped");
        }
    }
    rows.insert(rows.end(), unsaved_.begin(), unsaved_.end());
    return rows;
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
