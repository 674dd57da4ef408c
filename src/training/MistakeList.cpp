#include "training/MistakeList.h"

namespace pushfold {

MistakeList MistakeList::Build(const std::vector<HistoryRow>& rows) {
    MistakeList list;
    for (const HistoryRow& row : rows) {
        list.Answer(row);
    }
    return list;
}

MistakeList MistakeList::FromStore(const HistoryStore& history) {
    MistakeList list;
    list.spots_ = history.Mistakes();
    return list;
}

std::optional<MistakeSpot> MistakeList::NextDue() const {
    const MistakeSpot* best = nullptr;
    const std::optional<HistoryRow>& last = spots_.last();
    for (const MistakeSpot& spot : spots_.spots()) {
        // Straight after a right answer, asking it again could not count.
        if (last && last->correct && spot.SameSpot(*last)) {
            continue;
        }
        if (best == nullptr || spot.lastAsked < best->lastAsked) {
            best = &spot;
        }
    }
    return best != nullptr ? std::optional<MistakeSpot>(*best) : std::nullopt;
}

}  // namespace pushfold
