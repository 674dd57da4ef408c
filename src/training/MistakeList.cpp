#include "training/MistakeList.h"

#include <algorithm>

namespace pushfold {

MistakeList MistakeList::Build(const std::vector<HistoryRow>& rows) {
    MistakeList list;
    for (const HistoryRow& row : rows) {
        list.Answer(row);
    }
    return list;
}

void MistakeList::Answer(const HistoryRow& row) {
    // An answer read off the chart says nothing of what the player knows.
    if (row.sawChart) {
        return;
    }
    const int64_t index = answered_++;
    last_ = row;
    auto found =
        std::find_if(spots_.begin(), spots_.end(), [&row](const MistakeSpot& s) { return s.SameSpot(row); });
    if (!row.correct) {
        if (found == spots_.end()) {
            spots_.push_back({row.position, row.behind, row.stackTenths, row.potTenths, row.hand, 0, index});
            return;
        }
        found->behind = row.behind;
        found->potTenths = row.potTenths;
        found->rightInARow = 0;
        found->lastAsked = index;
        return;
    }
    if (found == spots_.end()) {
        return;
    }
    // Right again straight after its last right answer: nothing came between,
    // so it does not count toward leaving.
    const bool backToBack = found->rightInARow > 0 && found->lastAsked + 1 == index;
    if (!backToBack) {
        ++found->rightInARow;
    }
    found->lastAsked = index;
    if (found->rightInARow >= 2) {
        spots_.erase(found);
    }
}

std::optional<MistakeSpot> MistakeList::NextDue() const {
    const MistakeSpot* best = nullptr;
    for (const MistakeSpot& spot : spots_) {
        // Straight after a right answer, asking it again could not count.
        if (last_ && last_->correct && spot.SameSpot(*last_)) {
            continue;
        }
        if (best == nullptr || spot.lastAsked < best->lastAsked) {
            best = &spot;
        }
    }
    return best != nullptr ? std::optional<MistakeSpot>(*best) : std::nullopt;
}

}  // namespace pushfold
