#include "screens/ChartView.h"

#include <algorithm>

#include "engine/Node.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_CloneMaker.h"
#include "gametheory/HandClass.h"
#include "gametheory/NashThresholds.h"
#include "training/PowerNumberChart.h"
#include "training/PushFoldRule.h"
#include "training/Setting.h"

namespace pushfold {

namespace {

constexpr int32_t kInfinity = PowerNumberChart::kInfinity;

int32_t PowerOf(const Node& cell) {
    return Setting::powerNumber.at(cell.GetName());
}

}  // namespace

// The all-in range is light red with bold red numbers, the rest white with
// plain numbers.
void ChartView::Highlight(Node& cell, float activeMPoint) {
    int32_t power = PowerOf(cell);
    bool inRange = PushFoldRule::IsAllIn(power, activeMPoint);
    SceneAccess::SetColor(cell, "Masu", inRange ? ChartView::kInRangeColor : Color::White());
    SceneAccess::SetText(
        cell, "Number",
        inRange ? ChartView::InRangeNumberText(power) : ChartView::OutOfRangeNumberText(power));
}

std::string ChartView::LargestStackText(double stack) {
    if (stack <= 0) {
        return "-";
    }
    const int32_t tenths = static_cast<int32_t>(stack * 10 + 1e-6);
    if (tenths >= gametheory::kThresholdCapTenths) {
        return std::to_string(gametheory::kThresholdCapTenths / 10) + "+";
    }
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void ChartView::ShowQuadrant(Node& parent, int quadrant) {
    constexpr int32_t kQuadrantSide = 7;
    const bool whole = quadrant < 0 || quadrant > 3;
    const int32_t top = whole ? 0 : quadrant / 2 * (PowerNumberChart::kSide - kQuadrantSide);
    const int32_t left = whole ? 0 : quadrant % 2 * (PowerNumberChart::kSide - kQuadrantSide);
    const int32_t side = whole ? PowerNumberChart::kSide : kQuadrantSide;
    for (int32_t row = 0; row < PowerNumberChart::kSide; ++row) {
        for (int32_t column = 0; column < PowerNumberChart::kSide; ++column) {
            Node* cell = parent.FindChild(Setting::powerNumber.Cell(row, column).handName);
            if (cell != nullptr) {
                cell->SetActive(row >= top && row < top + side && column >= left && column < left + side);
            }
        }
    }
    // The shown block's centre cell at the Table's origin.
    const float centreRow = static_cast<float>(top) + static_cast<float>(side - 1) / 2;
    const float centreColumn = static_cast<float>(left) + static_cast<float>(side - 1) / 2;
    const Vector3 at = parent.GetLocalPosition();
    parent.SetLocalPosition({-kCellStep * centreColumn, kCellStep * (centreRow + 1), at.z});
}

int ChartView::QuadrantOf(std::string_view handName) {
    for (int32_t row = 0; row < PowerNumberChart::kSide; ++row) {
        for (int32_t column = 0; column < PowerNumberChart::kSide; ++column) {
            if (Setting::powerNumber.Cell(row, column).handName == handName) {
                return (row > PowerNumberChart::kSide / 2 ? 2 : 0) + (column > PowerNumberChart::kSide / 2 ? 1 : 0);
            }
        }
    }
    return 0;
}

void ChartView::PaintFace(Node& parent, ChartFace face, const std::vector<std::string>& targetName,
                          float activeMPoint, const NashChartSpot& spot) {
    std::optional<std::array<double, 169>> stacks;
    if (face != ChartFace::kPower && spot.Known()) {
        stacks = gametheory::LargestStacks(
            face == ChartFace::kNashPush ? gametheory::ThresholdFace::kPush : gametheory::ThresholdFace::kBigBlindCall,
            spot.seat, spot.ante);
    }
    for (const auto& child : parent.GetChildren()) {
        Node& cell = *child;
        SceneAccess::SetActive(cell, "Selected", std::find(targetName.begin(), targetName.end(), cell.GetName()) !=
                                                     targetName.end());
        if (face == ChartFace::kPower) {
            Highlight(cell, activeMPoint);
            continue;
        }
        const double largest =
            stacks ? (*stacks)[static_cast<size_t>(gametheory::ParseClass(cell.GetName()))] : 0.0;
        // Played at this stack: the threshold reaches it, to the tenth the table shows.
        const bool inRange = stacks && largest > 0 && largest + 1e-6 >= spot.stack;
        const std::string text = LargestStackText(largest);
        SceneAccess::SetColor(cell, "Masu", inRange ? kInRangeColor : Color::White());
        SceneAccess::SetText(cell, "Number", inRange ? "<b><color=#ff0000>" + text + "</color></b>" : text);
    }
}

Vector3 ChartView::CellPosition(int32_t row, int32_t column) {
    return {kCellStep * static_cast<float>(column), -kCellStep * static_cast<float>(row + 1), 0};
}

std::string ChartView::BuiltNumberText(int32_t power, NumberStyle style) {
    if (style == NumberStyle::Plain) {
        return power == kInfinity ? "∞" : OutOfRangeNumberText(power);
    }
    if (power == kInfinity) {
        return "<b><color=#ff0000>∞</color></b>";
    }
    if (power >= 36) {
        return "<b><color=#ff0000>" + std::to_string(power) + "</color></b>";
    }
    if (power >= 20) {
        return "<color=#9fbdd2>" + std::to_string(power) + "</color>";
    }
    return OutOfRangeNumberText(power);
}

std::string ChartView::InRangeNumberText(int32_t power) {
    if (power == kInfinity) {
        return "<b><color=#ff0000>∞</color></b>";
    }
    return "<b><color=#ff0000>" + std::to_string(power) + "</color></b>";
}

std::string ChartView::OutOfRangeNumberText(int32_t power) {
    return PowerNumberChart::ShownPower(power);
}

void ChartView::MakeTable(Node& baseCell, Node& parent, NumberStyle style, VerdictMarks marks) {
    baseCell.Hide();
    for (int32_t row = 0; row < PowerNumberChart::kSide; ++row) {
        for (int32_t column = 0; column < PowerNumberChart::kSide; ++column) {
            const PowerNumberChart::Entry& entry = Setting::powerNumber.Cell(row, column);
            Node& cell = Vek_CloneMaker::Make(baseCell, parent);
            cell.SetLocalPosition(CellPosition(row, column));
            cell.Show();
            cell.SetName(std::string(entry.handName));
            SceneAccess::SetText(cell, "HandName", std::string(entry.handName));
            SceneAccess::SetText(cell, "Number", BuiltNumberText(entry.power, style));
            SceneAccess::Hide(cell, "Selected");
            if (marks == VerdictMarks::Present) {
                SceneAccess::Hide(cell, "Maru");
                SceneAccess::Hide(cell, "Batsu");
            }
        }
    }
}

void ChartView::SelecSell(Node& parent, std::string_view targetName, float activeMPoint) {
    for (const auto& child : parent.GetChildren()) {
        Node& cell = *child;
        SceneAccess::SetActive(cell, "Selected", cell.GetName() == targetName);
        Highlight(cell, activeMPoint);
    }
}

void ChartView::SelecSell(Node& parent, const std::vector<std::string>& targetName, float activeMPoint) {
    for (const auto& child : parent.GetChildren()) {
        Node& cell = *child;
        bool selected = std::find(targetName.begin(), targetName.end(), cell.GetName()) != targetName.end();
        SceneAccess::SetActive(cell, "Selected", selected);
        Highlight(cell, activeMPoint);
        SceneAccess::Hide(cell, "Maru");
        SceneAccess::Hide(cell, "Batsu");
    }
}

void ChartView::SelecSellAfterJudge(Node& parent, const std::map<std::string, bool>& correctData) {
    for (const auto& child : parent.GetChildren()) {
        Node& cell = *child;
        auto it = correctData.find(cell.GetName());
        if (it == correctData.end()) {
            continue;
        }
        SceneAccess::SetActive(cell, "Maru", it->second);
        SceneAccess::SetActive(cell, "Batsu", !it->second);
    }
}

}  // namespace pushfold
