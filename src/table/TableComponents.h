#pragma once

namespace pushfold {

class ComponentRegistry;

// Makes the table's components (PokerPlayer, GameMaster, Master4Answer) known
// to templates by class name.
void RegisterTableComponents(ComponentRegistry& registry);

}  // namespace pushfold
