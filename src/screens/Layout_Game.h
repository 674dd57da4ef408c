#pragma once

#include <string_view>

#include "framework/Vek_LayoutBase.h"
#include "screens/ChartSwitch.h"

namespace pushfold {

// The single-hand game screen: wires the fixed buttons, writes the English
// texts, builds the chart of its "Popup_Table" and starts the GameMaster on
// the same root node.
class Layout_Game : public ComponentOf<Layout_Game, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Layout_Game";

    void OnActiveLayout() override;
    // The screen's texts in the language setting's language.
    void Localize();
    void MakeTable();
    // Marks targetName on this screen's chart and draws it in the run's
    // face: the all-in range for activeMPoint, or the spot's equilibrium.
    void SelecSell(std::string_view targetName, float activeMPoint, const NashChartSpot& spot = {});

private:
    void DrawChart();
    ChartShown chart_;
};

}  // namespace pushfold
