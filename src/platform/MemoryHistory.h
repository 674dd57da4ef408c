#pragma once

#include <vector>

#include "platform/HistoryStore.h"

namespace pushfold {

// A history that lasts for the run only: tests, and a data folder that
// cannot be used.
class MemoryHistory : public HistoryStore {
public:
    void Append(const HistoryRow& row) override { rows_.push_back(row); }
    std::vector<HistoryRow> All() const override { return rows_; }
    void Clear() override { rows_.clear(); }

private:
    std::vector<HistoryRow> rows_;
};

}  // namespace pushfold
