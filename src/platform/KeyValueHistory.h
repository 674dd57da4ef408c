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
//
// The count only ever counts rows that are there: a row the store cannot
// keep (a full browser storage) is not counted but held in memory, read
// with the rest, and written (in order) with the next append that finds
// room. Opening checks the count against the rows stored and repairs it. A spot goes
// in whole: its rows, then the count that shows them all.
class KeyValueHistory : public HistoryStore {
public:
    explicit KeyValueHistory(KeyValueStore& store);

    void AppendAll(std::span<const HistoryRow> rows) override;
    size_t ForEach(const std::function<void(const HistoryRow&)>& each) const override;
    void Clear() override;

    // One row as a tab-separated line, and back; nothing for a damaged line.
    static std::string Encode(const HistoryRow& row);
    static std::optional<HistoryRow> Decode(std::string_view line);

    // Rows of this run the store has not taken yet.
    size_t Unsaved() const;

private:
    int32_t StoredCount() const;
    bool RowThere(int32_t index) const;
    // The number of rows stored from 0 on, found from the count as stored.
    int32_t CountRows(int32_t stored) const;
    // One spot, all or none; the failure is the store's refusal.
    Result<void> Write(std::span<const HistoryRow> rows);

    KeyValueStore& store_;
    // Spots not yet taken, oldest first.
    std::vector<std::vector<HistoryRow>> unsaved_;
};

}  // namespace pushfold
