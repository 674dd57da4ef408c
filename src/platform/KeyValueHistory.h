#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/HistoryStore.h"
#include "platform/KeyValueStore.h"

namespace pushfold {

// The history over a key-value store, for a build without SQLite (the
// browser's): each row one text under "History_<n>", the count under
// "HistoryCount". A row that does not read back is skipped with a warning.
// A spot's rows go in before the count that shows them all.
class KeyValueHistory : public HistoryStore {
public:
    explicit KeyValueHistory(KeyValueStore& store) : store_(store) {}

    void AppendAll(std::span<const HistoryRow> rows) override;
    size_t ForEach(const std::function<void(const HistoryRow&)>& each) const override;
    void Clear() override;

    // One row as a tab-separated line, and back; nothing for a damaged line.
    static std::string Encode(const HistoryRow& row);
    static std::optional<HistoryRow> Decode(std::string_view line);

private:
    KeyValueStore& store_;
};

}  // namespace pushfold
