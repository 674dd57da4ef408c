#include "training/CallVerdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gametheory/HandClass.h"
#include "gametheory/HandRange.h"
#include "gametheory/PreflopEquity.h"
#include "platform/Random.h"
#include "text/FloatText.h"
#include "training/NashVerdict.h"
#include "training/Setting.h"

namespace pushfold {

namespace {

// {0} the hand, {1} its equity, {2} the pusher's seat, {3} the range's share, {4} the answer.
constexpr LocalizedText kVerdict{"{0} has {1} against {2}'s {3} range → {4}",
                                 "{0}は{2}の{3}レンジに対して{1} → {4}"};
constexpr LocalizedText kCall{"Call", "コール"};
constexpr LocalizedText kFold{"Fold", "フォールド"};
constexpr LocalizedText kMixed{"mixed: called {0} of the time", "混合：{0}の頻度でコール"};
// {0} the call, {1} the pot before it, {2} the equity it needs.
constexpr LocalizedText kPrice{"to call {0} into {1} you need {2}", "{1}のポットに{0}をコールするには{2}が必要"};
constexpr LocalizedText kPriceAside{"({0})", "（{0}）"};
constexpr LocalizedText kFacing{"{0} is all in for {1}", "{0}が{1}でオールイン"};

// Rounded to a tenth, as "9.5 BB".
std::string BigBlinds(int64_t chips) {
    const double tenths = std::round(static_cast<double>(chips) * 10 / Setting::bigBlind);
    return FloatToText(static_cast<float>(tenths / 10)) + " BB";
}

// "41.2 %": equities and prices with one decimal.
std::string Share(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100);
    return text;
}

int32_t BlindOf(int32_t positionNumber) {
    return positionNumber == 2 ? Setting::smallBlind : positionNumber == 3 ? Setting::bigBlind : 0;
}

}  // namespace

int32_t CallSpot::ActionSeat(int32_t positionNumber, int32_t playerCount) {
    // The first to act sits three after the button, the big blind acts last.
    return playerCount > 0 ? ((positionNumber - 4) % playerCount + playerCount) % playerCount : 0;
}

bool CallSpot::HeroBehindPusher() const {
    return pusherPositionNumber != 3 && HeroBehind() > 0;
}

int32_t CallSpot::HeroBehind() const {
    return ActionSeat(heroPositionNumber, playerCount) - ActionSeat(pusherPositionNumber, playerCount);
}

gametheory::PushFoldSpot CallSpot::SolverSpot(Reference reference) const {
    gametheory::PushFoldSpot spot;
    spot.players = playerCount;
    spot.pusher = ActionSeat(pusherPositionNumber, playerCount);
    spot.stack = static_cast<double>(chips) / Setting::bigBlind;
    spot.ante = static_cast<double>(ante) / Setting::bigBlind;
    spot.payout = PayoutOf(reference);
    if (!HeroBehindPusher()) {
        throw gametheory::SpotError("the hero does not sit behind the pusher");
    }
    gametheory::CheckSpot(spot);
    return spot;
}

int32_t CallSpot::ToCall() const {
    return std::max(0, chips - ante - BlindOf(heroPositionNumber));
}

int32_t CallSpot::PotBeforeCall() const {
    const int64_t posted = int64_t{playerCount} * ante + Setting::smallBlind + Setting::bigBlind;
    const int64_t pushed = std::max<int64_t>(0, int64_t{chips} - ante - BlindOf(pusherPositionNumber));
    return static_cast<int32_t>(std::min<int64_t>(posted + pushed, INT32_MAX));
}

double CallSpot::PriceNeeded() const {
    const double call = ToCall();
    const double total = call + PotBeforeCall();
    return total > 0 ? call / total : 0;
}

double CallFrequency(const gametheory::SolvedSpot& solved, int32_t heroBehind, std::string_view handName) {
    return solved.CallRange(heroBehind)[static_cast<size_t>(gametheory::ParseClass(handName))];
}

double EquityAgainstPush(const gametheory::SolvedSpot& solved, std::string_view handName) {
    return gametheory::ClassVsRangeEquity(gametheory::ParseClass(handName), solved.push);
}

bool CallAllowed(bool called, double callFrequency) {
    return NashAllows(called ? Verdict::AllIn : Verdict::Fold, callFrequency);
}

Reference CallReference(Reference chosen) {
    return IsNash(chosen) ? chosen : Reference::kNashChip;
}

std::vector<Card> DrawCallQuestion(const gametheory::SolvedSpot& solved, const CallSpot& spot) {
    const double price = spot.PriceNeeded();
    std::vector<int> close;
    int32_t holdings = 0;
    for (int c = 0; c < gametheory::kClassCount; ++c) {
        const double frequency = solved.CallRange(spot.HeroBehind())[static_cast<size_t>(c)];
        const double equity = gametheory::ClassVsRangeEquity(c, solved.push);
        if (PlayOf(frequency) == NashPlay::kMixed || std::abs(equity - price) <= kCloseEquity) {
            close.push_back(c);
            holdings += gametheory::ComboCountOf(c);
        }
    }
    if (close.empty()) {
        for (int c = 0; c < gametheory::kClassCount; ++c) {
            close.push_back(c);
        }
        holdings = gametheory::kComboCount;
    }
    int32_t pick = Random::Range(0, holdings);
    for (const int c : close) {
        const auto combos = gametheory::CombosOf(c);
        if (pick < static_cast<int32_t>(combos.size())) {
            const gametheory::HoleCards hand = combos[static_cast<size_t>(pick)];
            return {gametheory::ToCoreCard(hand.high), gametheory::ToCoreCard(hand.low)};
        }
        pick -= static_cast<int32_t>(combos.size());
    }
    return {};  // not reached: the picks cover every holding counted
}

std::string CallLine::Price(const CallSpot& spot, Language language) {
    return Fill(kPrice.In(language), {BigBlinds(spot.ToCall()), BigBlinds(spot.PotBeforeCall()),
                                      Share(spot.PriceNeeded())});
}

std::string CallLine::Decision(std::string_view handName, const gametheory::SolvedSpot& solved, const CallSpot& spot,
                              std::string_view pusherName, Language language) {
    const double frequency = CallFrequency(solved, spot.HeroBehind(), handName);
    std::string answer;
    switch (PlayOf(frequency)) {
        case NashPlay::kPush:
            answer = kCall.In(language);
            break;
        case NashPlay::kFold:
            answer = kFold.In(language);
            break;
        case NashPlay::kMixed:
            answer = Fill(kMixed.In(language), {NashLine::Percent(frequency)});
            break;
    }
    return Fill(kVerdict.In(language), {handName, Share(EquityAgainstPush(solved, handName)), pusherName,
                                        NashLine::Percent(gametheory::RangeShare(solved.push)), answer});
}

std::string CallLine::Text(std::string_view handName, const gametheory::SolvedSpot* solved, const CallSpot& spot,
                           std::string_view pusherName, Language language, std::optional<bool> answerCorrect) {
    if (solved == nullptr) {
        return NashLine::Text("", nullptr, "", 0, std::nullopt, language);
    }
    const std::string mark = !answerCorrect ? "" : *answerCorrect ? "✓ " : "✕ ";
    // Two short lines: the label has no wrapping.
    return mark + Decision(handName, *solved, spot, pusherName, language) + "\n" +
           Fill(kPriceAside.In(language), {Price(spot, language)});
}

std::string CallLine::Facing(std::string_view pusherName, int32_t pushChips, Language language) {
    return Fill(kFacing.In(language), {pusherName, BigBlinds(pushChips)});
}

}  // namespace pushfold
