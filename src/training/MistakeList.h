#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/HistoryStore.h"

namespace pushfold {

// The spots to drill, built from the history and kept up to date hand by
// hand. A wrong answer puts a spot on the list (or resets its run); a spot
// leaves once answered right twice in a row with at least one other hand
// between the two (MistakeSpots holds that rule, which the history's file
// keeps as hands are written). The oldest due spot, the one asked longest
// ago, comes first; a spot just answered right is not due next, so that
// another comes between.
class MistakeList {
public:
    static MistakeList Build(const std::vector<HistoryRow>& rows);
    // As the store keeps them: no replay of the whole history.
    static MistakeList FromStore(const HistoryStore& history);

    // One more judged hand, of any drill.
    void Answer(const HistoryRow& row) { spots_.Answer(row); }

    bool empty() const { return spots_.spots().empty(); }
    // The hands of the history it was built from and kept up with.
    int64_t answered() const { return spots_.answered(); }
    const std::vector<MistakeSpot>& spots() const { return spots_.spots(); }
    // Nothing when the list is empty or holds only the spot just answered
    // right: then some other hand has to come between.
    std::optional<MistakeSpot> NextDue() const;

private:
    MistakeSpots spots_;
};

}  // namespace pushfold
