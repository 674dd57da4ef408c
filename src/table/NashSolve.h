#pragma once

#include <chrono>
#include <functional>

#include "engine/Coroutine.h"
#include "engine/Routine.h"
#include "gametheory/NashCache.h"
#include "gametheory/PushFoldSpot.h"
#include "tablerules/Training.h"

namespace pushfold {

// What a frame gives the solver where it solves in steps: a third of a
// frame at 60 Hz, so the screen keeps moving while a new spot is solved.
inline constexpr std::chrono::milliseconds kNashFrameBudget{6};

// Shows the equilibrium of `spot` as soon as it is known: `show` gets it at
// once when it is cached, else null at once ("solving…") and the answer on
// the frame it arrives. Run it as a routine of the component whose nodes
// `show` writes, so it ends with them.
using NashShow = std::function<void(const gametheory::SolvedSpot* solved)>;
Coroutine AwaitNash(Training& training, gametheory::PushFoldSpot spot, NashShow show);

}  // namespace pushfold
