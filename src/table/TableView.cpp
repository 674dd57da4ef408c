#include "table/TableView.h"

#include <optional>
#include <string>

#include "engine/Node.h"
#include "framework/SceneAccess.h"
#include "table/PokerPlayer.h"
#include "table/TrophyEarnedPopup.h"
#include "tablerules/HandStart.h"
#include "tablerules/TableTexts.h"
#include "tablerules/TrophyView.h"
#include "training/UserData.h"

namespace pushfold {

void TableView::GiveChips(const Setting& setting, const PlayerMap& players, bool equalStacks) {
    HandStart::GiveChips(setting, TableSeats::States(players), equalStacks);
    for (const auto& entry : players) {
        TableSeats::Get(players, entry.first).ViewChipCount();
    }
}

void TableView::StartHand(Setting& setting, Node& root, const PlayerMap& players, bool facingPush) {
    HandStart::Run(setting, TableSeats::States(players), facingPush);
    TableSeats::PlaceDealerButton(setting, root);
    for (const auto& entry : players) {
        TableSeats::Get(players, entry.first).ViewNewHand();
    }
    ViewPot(setting, root, players);
}

void TableView::ViewPot(const Setting& setting, Node& root, const PlayerMap& players) {
    SceneAccess::Show(root, "Pot/TotalPot");
    SceneAccess::SetText(root, "Pot/TotalPot/TotalPotCount",
                         TableTexts::PotLabel(setting, TableSeats::States(players)));
    SceneAccess::SetText(root, "UI/BrindText", TableTexts::BlindsLine(setting, UserData::GetLanguage()));
}

void TableView::NowTrophy(const TrophyFlag& flag, Node& root, int32_t handCount, int32_t correctCount) {
    SceneAccess::SetText(root, "UI/Left/Trophy/Count", TrophyView::CountLabel(handCount));
    std::optional<TrophyMarks> marks = TrophyView::RunningMarks(flag, handCount, correctCount);
    if (!marks) {
        return;
    }
    SceneAccess::SetActive(root, "UI/Left/Trophy/Trophy_1", marks->trophy1);
    SceneAccess::SetActive(root, "UI/Left/Trophy/Trophy_2", marks->trophy2);
    SceneAccess::SetActive(root, "UI/Left/Trophy/Trophy_3", marks->trophy3);
    SceneAccess::SetActive(root, "UI/Left/Trophy/Trophy_4", marks->trophy4);
    SceneAccess::SetActive(root, "UI/Left/Trophy/Batsu", marks->batsu);
}

void TableView::ShowTrophyEarned(Node& root, int32_t level, const RunTally& tally) {
    if (level != 0) {
        SceneAccess::ComponentAt<TrophyEarnedPopup>(root, "Popup_TrophyEarned").Show(level, tally);
    }
}

void TableView::ShowVerdictMark(Node& root, std::string_view prefix, VerdictMark mark) {
    const std::string base(prefix);
    SceneAccess::SetActive(root, base + "/MaruFold", mark == VerdictMark::MaruFold);
    SceneAccess::SetActive(root, base + "/BatsuFold", mark == VerdictMark::BatsuFold);
    SceneAccess::SetActive(root, base + "/MaruAllIn", mark == VerdictMark::MaruAllIn);
    SceneAccess::SetActive(root, base + "/BatsuAllIn", mark == VerdictMark::BatsuAllIn);
}

void TableView::RedrawChips(const Setting& setting, Node& root, const PlayerMap& players) {
    ViewPot(setting, root, players);
    for (const auto& entry : players) {
        if (PokerPlayer* player = entry.second.Get()) {
            player->ViewChipCount();
        }
    }
}

}  // namespace pushfold
