#include "table/NashSolve.h"

#include <memory>

namespace pushfold {

Coroutine AwaitNash(Training& training, gametheory::PushFoldSpot spot, NashShow show) {
    std::shared_ptr<const gametheory::SolvedSpot> solved = training.nash.Find(spot);
    if (!solved) {
        show(nullptr);
    }
    while (!solved) {
        co_await NextFrame{};
        training.nash.Pump(kNashFrameBudget);
        solved = training.nash.Find(spot);
    }
    show(solved.get());
}

}  // namespace pushfold
