#include "platform/KeyValueHistory.h"

#include <charconv>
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

void KeyValueHistory::AppendAll(std::span<const HistoryRow> rows) {
    const int32_t count = store_.GetInt(kCountKey);
    for (size_t i = 0; i < rows.size(); ++i) {
        store_.SetText(RowKey(count + static_cast<int32_t>(i)), Encode(rows[i]));
    }
    store_.SetInt(kCountKey, count + static_cast<int32_t>(rows.size()));
}

size_t KeyValueHistory::ForEach(const std::function<void(const HistoryRow&)>& each) const {
    SkippedRows skipped;
    const int32_t count = store_.GetInt(kCountKey);
    for (int32_t i = 0; i < count; ++i) {
        std::optional<HistoryRow> row = Decode(store_.GetText(RowKey(i)));
        std::string problem = row ? HistoryRowProblem(*row) : "it does not read back";
        if (problem.empty()) {
            each(*row);
        } else {
            skipped.Skip("row " + std::to_string(i), problem);
        }
    }
    return skipped.Finish();
}

void KeyValueHistory::Clear() {
    // The old rows stay under their keys until overwritten; the count hides them.
    store_.SetInt(kCountKey, 0);
}

}  // namespace pushfold
