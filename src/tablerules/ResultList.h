#pragma once

#include <deque>

#include "tablerules/ResultBase.h"

namespace pushfold {

// The answered hands of the current run, newest first. Class-level so that the
// games (which write it) and the result screen (which reads it, and exposes it
// as Layout_Result.result) share one list that outlives any screen.
class ResultList {
public:
    using List = std::deque<ResultBase>;

    static const List& result();
    // A new run starts with an empty list.
    static void Reset();
    static void InsertFront(ResultBase record);

private:
    static List& Storage();
};

}  // namespace pushfold
