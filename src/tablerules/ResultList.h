#pragma once

#include <deque>
#include <utility>

#include "tablerules/ResultBase.h"

namespace pushfold {

// The answered hands of the current run, newest first. It lives in the run's
// Training so that the games (which write it) and the result screen (which
// reads it, and exposes it as Layout_Result.result) share one list that
// outlives any screen.
class ResultList {
public:
    using List = std::deque<ResultBase>;

    const List& result() const { return list_; }
    // A new run starts with an empty list.
    void Reset() { list_.clear(); }
    void InsertFront(ResultBase record) { list_.push_front(std::move(record)); }

private:
    List list_;
};

}  // namespace pushfold
