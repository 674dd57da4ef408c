#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Vek_LayoutBase.h"
#include "screens/ChartSwitch.h"

namespace pushfold {

// The four-hand game screen: wires the fixed buttons, writes the English
// texts, builds the after-answer chart of "Popup_AfterAnswer" and starts the
// Master4Answer on the same root node. Its "Popup_Table" is a plain popup
// (how answers are judged) that the screen only shows and hides.
class Layout_4Answer : public ComponentOf<Layout_4Answer, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Layout_4Answer";

    void OnActiveLayout() override;
    // The screen's texts in the language setting's language.
    void Localize();
    void MakeTable();
    // Marks the hands of targetName on this screen's after-answer chart,
    // colours the all-in range for activeMPoint and clears the right and
    // wrong marks.
    void SelecSell(const std::vector<std::string>& targetName, float activeMPoint, const NashChartSpot& spot = {});
    // Right or wrong marks on the judged hands; other cells keep theirs.
    void SelecSellAfterJudge(const std::map<std::string, bool>& correctData);

private:
    void DrawChart();
    ChartShown chart_;
};

}  // namespace pushfold
