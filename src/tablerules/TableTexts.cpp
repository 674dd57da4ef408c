#include "tablerules/TableTexts.h"

#include <algorithm>
#include <climits>

#include "tablerules/Pot.h"
#include "tablerules/TableRules.h"
#include "training/Setting.h"

namespace pushfold {

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

std::string TableTexts::PositionName(const Setting& setting, int32_t positionNumber) {
    auto table = Setting::positionName.find(setting.playerCount);
    if (table != Setting::positionName.end()) {
        auto name = table->second.find(positionNumber);
        if (name != table->second.end()) {
            return name->second;
        }
    }
    throw TableError("no position " + std::to_string(positionNumber) + " at a table of " +
                     std::to_string(setting.playerCount) + " seats");
}

std::string TableTexts::PositionLabel(const Setting& setting, const SeatState& seat) {
    std::string_view colour = seat.IsHero() ? "<color=#e7ff42>" : "<color=#878787>";
    return std::string(colour) + ReplaceAll(PositionName(setting, seat.positionNumber), "UTG+", "UTG\n+") +
           "</color>";
}

std::string TableTexts::ChipLabel(const Setting& setting, const SeatState& seat) {
    if (!seat.IsHero()) {
        return "";
    }
    if (seat.chipCount <= 0) {
        return "<color=#ff0000>All In</color>";
    }
    return setting.GetChipCountString(seat.chipCount);
}

std::string TableTexts::BetLabel(const Setting& setting, const SeatState& seat) {
    return setting.GetChipCountString(seat.bettingAmount);
}

std::string TableTexts::PotLabel(const Setting& setting, const SeatMap& seats) {
    int64_t total = Pot::totalPotSize();
    for (const auto& [number, seat] : seats) {
        if (seat != nullptr) {
            total += seat->bettingAmount;
        }
    }
    // Held in the chip range; only a broken table could leave it.
    total = std::clamp<int64_t>(total, INT32_MIN, INT32_MAX);
    return setting.GetChipCountString(static_cast<int32_t>(total));
}

std::string TableTexts::BlindsLine(const Setting& setting, std::string_view language) {
    const bool english = language == "English";
    return std::string("<color=#7affa3>") + (english ? "Blinds" : "ブラインド") + "</color>  " +
           setting.GetChipCountString(Setting::smallBlind) + "/" +
           setting.GetChipCountString(Setting::bigBlind) + "   <color=#7affa3>" +
           (english ? "Ante" : "アンティ") + "</color>  " + setting.GetChipCountString(setting.GetAnte());
}

std::string TableTexts::HistoryLine(const Setting& setting, const SeatState& hero, ActionType answer,
                                    std::string_view language) {
    bool english = language == "English";
    std::string answerText;
    if (answer == ActionType::Bet) {
        answerText = english ? "All In" : "オールイン";
    } else {
        answerText = english ? "Fold" : "フォールド";
    }
    return PositionName(setting, hero.positionNumber) + " " + setting.GetChipCountString(hero.chipCount) +
           " " + hero.GetHandName() + " " + answerText;
}

}  // namespace pushfold
