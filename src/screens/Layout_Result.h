#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Vek_LayoutBase.h"
#include "screens/ChartSwitch.h"
#include "tablerules/ResultList.h"
#include "text/Language.h"

namespace pushfold {

class Node;

// Reviews the current run: count, share correct and skill level, the trophy
// won during the run (announced once), and the answered hands four to a page,
// correct or incorrect ones. A row opens the chart with that hand marked and
// the push range at its effective M point highlighted.
class Layout_Result : public ComponentOf<Layout_Result, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Layout_Result";

    static constexpr int kRowsPerPage = 4;

    // The distance between two rows of the list; the template's compact form
    // makes the rows taller.
    float rowStep = 76;

    // The run's answered hands, newest first; the games write them into the
    // scene's training state.
    const ResultList::List& result() const;
    // The trophy level won since the title or this screen last opened.
    int32_t& getTrophy() const;

    // Which answers the list shows: correct (true) or incorrect (false).
    bool viewTargetCorrect = false;
    // Counted from 1; 0 when the shown list is empty.
    int page = 1;

    void OnActiveLayout() override;
    void Localize();
    void SetImage();
    void MakeTable();
    // One page on (+1) or back (-1) within the shown list; nothing past its ends.
    void TurnPage(int step);
    // Marks `targetName` and highlights every hand that is a push at
    // `activeMPoint` on this screen's chart.
    void SelecSell(const std::string& targetName, float activeMPoint, const NashChartSpot& spot = {});

    // The skill level (1 to 6) for a percentage of correct answers.
    static int Level(int percentage);
    static std::string LevelText(int level, Language language);
    // Chips in big blinds cut to one decimal, "12.3BB", "10BB".
    static std::string BigBlindText(int32_t chips);

private:
    Node& Root() const;
    void BindButtons();
    void FillRow(Node& row, const ResultBase& record, Language language);
    void DrawChart();
    ChartShown chart_;
};

}  // namespace pushfold
