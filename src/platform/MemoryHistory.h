#pragma once

#include <vector>

#include "platform/HistoryStore.h"

namespace pushfold {

// A history that lasts for the run only: tests, and a data folder that
// cannot be used.
class MemoryHistory : public HistoryStore {
public:
    void AppendAll(std::span<const HistoryRow> rows) override { rows_.insert(rows_.end(), rows.begin(), rows.end()); }
    size_t ForEach(const std::function<void(const HistoryRow&)>& each) const override {
        SkippedRows skipped;
        for (size_t i = 0; i < rows_.size(); ++i) {
            if (std::string problem = HistoryRowProblem(rows_[i]); !problem.empty()) {
                skipped.Skip("hand " + std::to_string(i + 1), problem);
            } else {
                each(rows_[i]);
            }
        }
        return skipped.Finish();
    }
    void Clear() override { rows_.clear(); }

private:
    std::vector<HistoryRow> rows_;
};

}  // namespace pushfold
