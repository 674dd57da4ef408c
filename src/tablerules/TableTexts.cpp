#include "tablerules/TableTexts.h"

#include <algorithm>
#include <climits>

#include "tablerules/Pot.h"
#include "tablerules/TableRules.h"
#include "text/FloatText.h"
#include "training/PushFoldRule.h"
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

std::string TableTexts::BlindsLine(const Setting& setting, Language language) {
    // {0} small blind, {1} big blind, {2} ante.
    constexpr LocalizedText kBlinds{
        "<color=#7affa3>Blinds</color>  {0}/{1}   <color=#7affa3>Ante</color>  {2}",
        "<color=#7affa3>ブラインド</color>  {0}/{1}   <color=#7affa3>アンティ</color>  {2}"};
    return Fill(kBlinds.In(language), {setting.GetChipCountString(Setting::smallBlind),
                                       setting.GetChipCountString(Setting::bigBlind),
                                       setting.GetChipCountString(setting.GetAnte())});
}

std::string TableTexts::HistoryLine(const Setting& setting, const ResultBase& record, Language language) {
    constexpr LocalizedText kAllIn{"All In", "オールイン"};
    constexpr LocalizedText kFold{"Fold", "フォールド"};
    constexpr LocalizedText kCall{"Call", "コール"};
    const LocalizedText& answerText = record.answer == ActionType::Bet    ? kAllIn
                                      : record.answer == ActionType::Call ? kCall
                                                                          : kFold;
    const std::string seat = record.pusherPositionNumber != 0
                                 ? PositionName(setting, record.heroPositionNumber) + " vs " +
                                       PositionName(setting, record.pusherPositionNumber)
                                 : PositionName(setting, record.heroPositionNumber);
    return seat + " " + setting.GetChipCountString(record.stack) +
           " " + record.handName + " " + std::string(answerText.In(language));
}

std::string TableTexts::DataText(Language language, DataLayout layout, int32_t restPlayerCount,
                                 float mPoint) {
    // {0} players behind, {1} M point, {2} effective M point.
    constexpr LocalizedText kOneLine{"{0} behind   M: {1}   Effective M: {2}",
                                     "後ろ：{0}人　M値：{1}　有効M値：{2}"};
    constexpr LocalizedText kThreeLines{"{0} behind\nM: {1}\nEffective M: {2}",
                                        "後ろ：{0}人\nM値：{1}\n有効M値：{2}"};
    const LocalizedText& text = layout == DataLayout::OneLine ? kOneLine : kThreeLines;
    return Fill(text.In(language), {std::to_string(restPlayerCount), FloatToText(mPoint),
                                    FloatToText(PushFoldRule::ActiveMPoint(mPoint, restPlayerCount))});
}

}  // namespace pushfold
