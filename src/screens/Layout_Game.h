#pragma once

#include <string_view>

#include "engine/Weak.h"
#include "framework/Vek_LayoutBase.h"

namespace pushfold {

// The single-hand game screen: wires the fixed buttons, writes the English
// texts, builds the chart of its "Popup_Table" and starts the GameMaster on
// the same root node.
class Layout_Game : public ComponentOf<Layout_Game, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Layout_Game";

    // The screen opened last; it may have been destroyed since.
    static inline Weak<Layout_Game> self;

    void OnActiveLayout() override;
    // English texts when the language setting is "English"; the template
    // carries the Japanese ones.
    void Localize();
    void MakeTable();
    // Marks targetName on the chart of the screen opened last and colours
    // the all-in range for activeMPoint; nothing when that screen is gone.
    static void SelecSell(std::string_view targetName, float activeMPoint);
};

}  // namespace pushfold
