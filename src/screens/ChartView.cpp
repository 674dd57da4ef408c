#include "screens/ChartView.h"

#include <algorithm>

#include "engine/Node.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_CloneMaker.h"
#include "training/PowerNumberChart.h"
#include "training/PushFoldRule.h"
#include "training/Setting.h"

namespace pushfold {

namespace {

constexpr int32_t kInfinity = PowerNumberChart::kInfinity;

int32_t PowerOf(const Node& cell) {
    return Setting::powerNumber.at(cell.GetName());
}

// Colours one cell for an effective M point: the all-in range is light red
// with bold red numbers, the rest white with plain numbers.
void Highlight(Node& cell, float activeMPoint) {
    int32_t power = PowerOf(cell);
    bool inRange = PushFoldRule::IsAllIn(power, activeMPoint);
    SceneAccess::SetColor(cell, "Masu", inRange ? ChartView::kInRangeColor : Color::White());
    SceneAccess::SetText(
        cell, "Number",
        inRange ? ChartView::InRangeNumberText(power) : ChartView::OutOfRangeNumberText(power));
}

}  // namespace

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
