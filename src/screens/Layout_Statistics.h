#pragma once

#include <optional>

#include <string>
#include <string_view>

#include "framework/Vek_LayoutBase.h"
#include "text/Language.h"
#include "training/HistoryStats.h"
#include "training/Drill.h"
#include "training/Reference.h"

namespace pushfold {

class Node;

// The statistics screen, from the counts the history keeps, each time it opens:
// hands and accuracy in all and over the last 7 days ("Summary/All",
// "Summary/Week"); accuracy by position, stack depth and effective M band
// ("Positions", "Stacks", "Bands", one row each); a bar for each block of 50
// hands, oldest first, the newest 20 shown ("Plot/Bars/1" …); and the chart
// as a heat map of the error rate ("Chart/Parent/<hand>"), neutral where a
// hand was never asked. A tapped cell's counts go to "Info". The reset asks
// first ("Popup_Reset") and then empties the history. Where the template has
// "Zoom" (its compact form), the chart is a map whose ninths
// ("Chart/Regions/<row><column>/ClickTarget") open that part in "Zoom/Grid", five cells
// a side, with the counts in "Zoom/Info".
class Layout_Statistics : public ComponentOf<Layout_Statistics, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Layout_Statistics";
    static constexpr int kShownBlocks = 20;
    // The zoom's side in cells, and how far apart its three windows start.
    static constexpr int kZoomSide = 5;
    static constexpr int kZoomStride = 4;

    void OnActiveLayout() override;
    // Counts the history again and redraws everything.
    void Redraw();
    // The counts of one cell, in the stored language.
    void ShowCell(const std::string& handName);
    // Opens the zoom on the cells from (row, column), kZoomSide a side.
    void ShowZoom(int row, int column);

    // What a cell's square shows for its tally: neutral when never asked,
    // from green (no mistakes) to red (all mistakes).
    static Color HeatColor(const StatTally& tally);

private:
    Node& Root() const { return *GetNode(); }
    void Localize();
    // All → each reference in turn → all.
    void NextFilter();
    // All → each drill in turn → all.
    void NextDrillFilter();
    void BindZoom(Node& zoom);

    // The reference whose hands are counted; none counts every hand.
    std::optional<Reference> filter_;
    // The drill whose hands are counted; none counts every drill's.
    std::optional<Drill> drillFilter_;
    HistoryStats stats_;
    Language language_ = Language::Japanese;
};

}  // namespace pushfold
