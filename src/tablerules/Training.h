#pragma once

#include "gametheory/NashCache.h"
#include "tablerules/ResultList.h"
#include "tablerules/RunKeeper.h"
#include "training/ChartFace.h"
#include "training/Setting.h"
#include "training/TrophyFlag.h"

namespace pushfold {

// The training state of one run of the app: the table settings, the answered
// hands, the run kept while its results are on view and the trophy won since
// the title. The app makes one and leaves it with the scene, where the table
// and the screens reach it (table/SceneTraining.h); the engine-free rules
// take it, or the part they need, as a parameter. Nothing else holds it.
struct Training {
    Setting setting;
    ResultList resultList;
    RunKeeper runKeeper;
    TrophyFlag trophyFlag;
    // The equilibria solved in this run of the app, and the spots waiting
    // for theirs; every screen asks here.
    gametheory::NashCache nash;
    // The chart's face, as the player last switched it.
    ChartFace chartFace = ChartFace::kPower;
};

}  // namespace pushfold
