#include "screens/ChartSwitch.h"

#include "engine/Color.h"
#include "framework/LocalizedLabels.h"
#include "framework/SceneAccess.h"
#include "gametheory/PushFoldSpot.h"
#include "screens/ChartView.h"
#include "text/FloatText.h"

namespace pushfold {

namespace {

constexpr LocalizedLabel kTexts[] = {
    {"Power/Text", {"Power numbers", "パワーナンバー"}},
    {"Push/Text", {"Nash push", "ナッシュ・プッシュ"}},
    {"Call/Text", {"Nash call", "ナッシュ・コール"}},
};

// {0} the effective M.
constexpr LocalizedText kPowerCaption{"Shaded: All In at\neffective M {0}", "塗り：有効M値{0}で\nオールイン"};
// {0} the seat, {1} the ante, {2} the stack.
constexpr LocalizedText kPushCaption{"Largest stack (BB) each\nhand is pushed from {0}\nwith an ante of {1}\nShaded: pushed at {2}",
                                     "{0}・アンティ{1}で\nプッシュする最大の\nスタック（BB）\n塗り：{2}でプッシュ"};
constexpr LocalizedText kCallCaption{"Largest stack (BB) the\nbig blind calls a push\nfrom {0} with, ante {1}\nShaded: called at {2}",
                                     "{0}のプッシュに\nBBがコールする\n最大スタック（BB）\nアンティ{1}\n塗り：{2}でコール"};
constexpr LocalizedText kNoNash{"No equilibrium\nfor this spot", "この場面の\nナッシュはありません"};

constexpr Color kChosen{0.239f, 0.482f, 0.851f, 1};  // #3d7bd9
constexpr Color kOther{0.353f, 0.4f, 0.459f, 1};     // #5a6675

std::string BigBlinds(double value) {
    return FloatToText(static_cast<float>(value)) + " BB";
}

}  // namespace

std::string ChartSwitch::Caption(ChartFace face, const ChartShown& shown, Language language) {
    if (face == ChartFace::kPower) {
        return Fill(kPowerCaption.In(language), {FloatToText(shown.activeMPoint)});
    }
    if (!shown.spot.Known()) {
        return std::string(kNoNash.In(language));
    }
    const std::string seat(gametheory::SeatName(gametheory::kFullTable, shown.spot.seat));
    return Fill((face == ChartFace::kNashPush ? kPushCaption : kCallCaption).In(language),
                {seat, BigBlinds(shown.spot.ante), BigBlinds(shown.spot.stack)});
}

void ChartSwitch::Draw(Node& parent, Node& switchNode, ChartFace face, const ChartShown& shown, Language language) {
    ChartView::PaintFace(parent, face, shown.targetName, shown.activeMPoint, shown.spot);
    WriteTexts(switchNode, kTexts, language);
    for (const auto& [name, buttonFace] : kButtons) {
        SceneAccess::SetColor(switchNode, std::string(name) + "/ButtonBase", buttonFace == face ? kChosen : kOther);
    }
    SceneAccess::SetText(switchNode, "Caption", Caption(face, shown, language));
    Node* popup = switchNode.GetParent();
    Node* zoom = popup != nullptr ? popup->FindChild("Zoom") : nullptr;
    if (zoom != nullptr && zoom->IsActiveSelf()) {
        const int quadrant = shown.quadrant >= 0 ? shown.quadrant
                             : shown.targetName.empty() ? 0
                                                        : ChartView::QuadrantOf(shown.targetName.front());
        ChartView::ShowQuadrant(parent, quadrant);
        constexpr LocalizedLabel kZoomTexts[] = {{"Title", {"Zoom", "拡大"}}};
        WriteTexts(*zoom, kZoomTexts, language);
        for (int q = 0; q < 4; ++q) {
            SceneAccess::SetColor(*zoom, "Q" + std::to_string(q) + "/ButtonBase", q == quadrant ? kChosen : kOther);
        }
    }
}

}  // namespace pushfold
