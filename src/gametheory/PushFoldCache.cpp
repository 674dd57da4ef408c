#include "gametheory/PushFoldCache.h"

#include <algorithm>
#include <cmath>

namespace pushfold::gametheory {

PushFoldCache::PushFoldCache(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

PushFoldCache::~PushFoldCache() = default;

PushFoldCache::Key PushFoldCache::KeyOf(const PushFoldSpot& spot) {
    CheckSpot(spot);
    return {spot.players, spot.pusher, std::llround(spot.stack * 1000), std::llround(spot.ante * 1000),
            static_cast<int>(spot.payout)};
}

const PushFoldSolution* PushFoldCache::Find(const PushFoldSpot& spot) {
    const Key key = KeyOf(spot);
    const auto found =
        std::find_if(kept_.begin(), kept_.end(), [&](const auto& entry) { return entry.first == key; });
    if (found == kept_.end()) {
        return nullptr;
    }
    kept_.splice(kept_.begin(), kept_, found);
    return &kept_.front().second;
}

const PushFoldSolution& PushFoldCache::Keep(PushFoldSolution solution) {
    const Key key = KeyOf(solution.spot);
    kept_.emplace_front(key, std::move(solution));
    while (kept_.size() > capacity_) {
        kept_.pop_back();
    }
    return kept_.front().second;
}

const PushFoldSolution& PushFoldCache::Solve(const PushFoldSpot& spot) {
    if (const PushFoldSolution* kept = Find(spot)) {
        return *kept;
    }
    return Keep(SolvePushFold(spot));
}

const PushFoldSolution* PushFoldCache::Advance(const PushFoldSpot& spot, int iterations) {
    if (const PushFoldSolution* kept = Find(spot)) {
        return kept;
    }
    const Key key = KeyOf(spot);
    if (!pending_ || pendingKey_ != key) {
        pending_ = std::make_unique<PushFoldSolver>(spot);
        pendingKey_ = key;
    }
    if (!pending_->Step(iterations)) {
        return nullptr;
    }
    PushFoldSolution solution = pending_->Solution();
    pending_.reset();
    return &Keep(std::move(solution));
}

}  // namespace pushfold::gametheory
