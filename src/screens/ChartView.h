#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector3.h"
#include "training/ChartFace.h"

namespace pushfold {

class Node;

// The power-number chart as a 13 x 13 grid of cells, shared by every screen
// that shows it. Each screen keeps its own template cell and parent node and
// calls these on them; the cells are named by their hand name ("AKs") and
// are the parent's children in row order, left to right.
//
// A cell template has the children "HandName" and "Number" (labels), "Masu"
// (the tinted background sprite), "Selected" (the frame on the hand in
// question) and, on the four-hand chart, "Maru" and "Batsu".
//
// A missing child or power number throws (NodeNotFoundError,
// UnknownHandError) and fails the operation that needed it.
class ChartView {
public:
    ChartView() = delete;

    static constexpr float kCellStep = 38;
    // The all-in range.
    static constexpr Color kInRangeColor{0.91f, 0.72f, 0.73f, 1};

    // How a freshly built chart writes its numbers.
    enum class NumberStyle {
        Graded,  // bold red from 36 (and infinity), light blue 20 to 35: the game and result charts
        Plain,   // the number alone ("∞" for infinity): the calculator, which recolours at once
    };
    // Whether the cells carry right and wrong marks (the four-hand chart).
    enum class VerdictMarks { Absent, Present };

    // Hides the template cell and clones it 169 times under parent.
    static void MakeTable(Node& baseCell, Node& parent, NumberStyle style = NumberStyle::Graded,
                          VerdictMarks marks = VerdictMarks::Absent);
    // Marks the cell named targetName (none when no cell has that name, as
    // for "") and colours the all-in range for an effective M point.
    static void SelecSell(Node& parent, std::string_view targetName, float activeMPoint);
    // The same for several hands; the right and wrong marks are cleared.
    static void SelecSell(Node& parent, const std::vector<std::string>& targetName, float activeMPoint);
    // Right or wrong marks on the judged hands; other cells keep theirs.
    static void SelecSellAfterJudge(Node& parent, const std::map<std::string, bool>& correctData);

    // Colours one cell for an effective M point and writes its power number.
    static void Highlight(Node& cell, float activeMPoint);
    // Draws every cell for a face, marking the target hands: the power
    // numbers as SelecSell does, or each hand's largest pushing (calling)
    // stack with the hands played at the spot's stack coloured as the range.
    // Right and wrong marks stay as they are. A spot with no equilibrium shows
    // "-" in every cell of the Nash faces.
    static void PaintFace(Node& parent, ChartFace face, const std::vector<std::string>& targetName,
                          float activeMPoint, const NashChartSpot& spot);
    // A largest stack in a cell: "13.4", "25+" at the table's cap, "-" for none.
    static std::string LargestStackText(double stack);

    // A chart too small to read whole (a phone's) shows one quadrant of seven
    // rows and seven columns (the middle row and column in both), zoomed by
    // its Table: 0 the top left (AA), 1 the top right, 2 the bottom left, 3
    // the bottom right (22). The other cells are hidden, and the parent moves
    // so the quadrant's centre is where the whole grid's was (the chart
    // popup's Parent at (-228, 266) under its Table); -1 shows every cell.
    static void ShowQuadrant(Node& parent, int quadrant);
    // The quadrant holding a hand (the top or left one for the middle row or
    // column); 0 for a name outside the chart.
    static int QuadrantOf(std::string_view handName);

    // The local position of row r, column c (both 0 to 12).
    static Vector3 CellPosition(int32_t row, int32_t column);

    // The "Number" texts: as first built, inside the all-in range, outside it.
    static std::string BuiltNumberText(int32_t power, NumberStyle style);
    static std::string InRangeNumberText(int32_t power);
    static std::string OutOfRangeNumberText(int32_t power);
};

}  // namespace pushfold
