#pragma once

#include <string_view>

#include "framework/Vek_LayoutBase.h"

namespace pushfold {

class Node;

// The preferences screen: game speed, two- or four-colour card faces and the
// language, each stored the moment it is chosen and shown at once. It holds
// no state of its own; everything is redrawn from the store.
//
// The stored value is part of the node names: "Speed/Normal_Text",
// "Speed/Normal_Selected", "Speed/Normal_ClickTarget", the same for "Fast",
// and under "CardColor" for "2Color" and "4Color". The language options are
// "Language/English" and "Language/Japanese", each with "Selected" and
// "ClickTarget". "JudgeBy" has "Power", "NashChip" and "NashIcm" in the
// form of the first rows; the last stands for the three ICM payouts.
class Layout_Setting : public ComponentOf<Layout_Setting, Vek_LayoutBase> {
public:
    static constexpr std::string_view kTypeName = "Layout_Setting";

    void OnActiveLayout() override;
    // Marks the stored choices, refreshes the sample cards and re-localises.
    void SetImage();
    // Every text of the screen in the stored language, the banner first.
    void Localize();

private:
    Node& Root() const { return *GetNode(); }
    // One row of two options named by their stored values.
    void ShowChoice(std::string_view row, std::string_view chosen);
    // The reference row: "Power", "NashChip" or "NashIcm", the last for any
    // of the three payouts, its caption naming the one chosen.
    void ShowJudgeBy();
};

}  // namespace pushfold
