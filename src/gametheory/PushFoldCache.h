#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <tuple>

#include "gametheory/PushFoldSolver.h"

namespace pushfold::gametheory {

// Solved spots kept for the screens, so that a spot is solved once and read
// again at no cost, and a solve can advance a slice at a time between frames
// (one thread; nothing here locks). Spots are told apart to a thousandth of
// a big blind in stack and ante, the drills' own unit. The least recently
// used solution goes first when the cache is full.
class PushFoldCache {
public:
    explicit PushFoldCache(size_t capacity = 64);
    ~PushFoldCache();
    PushFoldCache(const PushFoldCache&) = delete;
    PushFoldCache& operator=(const PushFoldCache&) = delete;

    // The spot's solution if it is kept, else null; throws SpotError for a bad spot.
    const PushFoldSolution* Find(const PushFoldSpot& spot);
    // Solves the spot now unless it is kept.
    const PushFoldSolution& Solve(const PushFoldSpot& spot);
    // Runs up to `iterations` more of the spot's solve and returns the
    // solution once it is done, else null. One solve is under way at a time:
    // asking for another spot sets the first aside, to start over if asked again.
    const PushFoldSolution* Advance(const PushFoldSpot& spot, int iterations);

    size_t Size() const { return kept_.size(); }

private:
    using Key = std::tuple<int, int, long long, long long, int>;
    static Key KeyOf(const PushFoldSpot& spot);
    const PushFoldSolution& Keep(PushFoldSolution solution);

    size_t capacity_;
    std::list<std::pair<Key, PushFoldSolution>> kept_;  // most recent first
    Key pendingKey_{};
    std::unique_ptr<PushFoldSolver> pending_;
};

}  // namespace pushfold::gametheory
