#include "table/TableComponents.h"

#include "engine/ComponentRegistry.h"
#include "table/GameMaster.h"
#include "table/Master4Answer.h"
#include "table/PokerPlayer.h"
#include "table/TrophyEarnedPopup.h"

namespace pushfold {

void RegisterTableComponents(ComponentRegistry& registry) {
    registry.Register<PokerPlayer>();
    registry.Register<GameMaster>();
    registry.Register<Master4Answer>();
    registry.Register<TrophyEarnedPopup>();
}

}  // namespace pushfold
