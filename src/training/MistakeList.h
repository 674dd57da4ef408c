#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/HistoryStore.h"

namespace pushfold {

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

    bool SameSpot(const HistoryRow& row) const {
        return position == row.position && stackTenths == row.stackTenths && hand == row.hand;
    }
};

// The spots to drill, built from the history and kept up to date hand by
// hand. A wrong answer puts a spot on the list (or resets its run); a spot
// leaves once answered right twice in a row with at least one other hand
// between the two. The oldest due spot, the one asked longest ago, comes
// first; a spot just answered right is not due next, so that another comes
// between.
class MistakeList {
public:
    static MistakeList Build(const std::vector<HistoryRow>& rows);

    // One more judged hand, of any drill.
    void Answer(const HistoryRow& row);

    bool empty() const { return spots_.empty(); }
    const std::vector<MistakeSpot>& spots() const { return spots_; }
    // Nothing when the list is empty or holds only the spot just answered
    // right: then some other hand has to come between.
    std::optional<MistakeSpot> NextDue() const;

private:
    std::vector<MistakeSpot> spots_;  // in the order they went on the list
    int64_t answered_ = 0;
    std::optional<HistoryRow> last_;
};

}  // namespace pushfold
