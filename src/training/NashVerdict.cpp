#include "training/NashVerdict.h"

#include <cmath>
#include <cstdio>

#include "gametheory/HandClass.h"
#include "text/FloatText.h"
#include "training/Setting.h"
#include "training/VerdictLine.h"

namespace pushfold {

namespace {

constexpr std::string_view kPartingEnglish = "The rule and Nash part here";
constexpr std::string_view kPartingJapanese = "ここはルールとナッシュで答えが分かれます";
constexpr std::string_view kShortPartingEnglish = " · parts from the rule";
constexpr std::string_view kShortPartingJapanese = "・ルールと分かれる";

}  // namespace

NashPlay PlayOf(double pushFrequency) {
    if (pushFrequency >= 1 - kNashPureMargin) {
        return NashPlay::kPush;
    }
    return pushFrequency <= kNashPureMargin ? NashPlay::kFold : NashPlay::kMixed;
}

bool NashAllows(Verdict answer, double pushFrequency) {
    const NashPlay play = PlayOf(pushFrequency);
    return play == NashPlay::kMixed || (play == NashPlay::kPush) == (answer == Verdict::AllIn);
}

gametheory::PushFoldSpot NashSpotFor(int32_t playerCount, int32_t behind, int32_t heroChips,
                                     int32_t heroPositionNumber, int32_t ante, Reference reference) {
    const int32_t ownBlind = heroPositionNumber == 2 ? Setting::smallBlind : 0;
    gametheory::PushFoldSpot spot;
    spot.players = playerCount;
    spot.pusher = playerCount - 1 - behind;
    spot.stack = (double{1} * heroChips + ante + ownBlind) / Setting::bigBlind;
    spot.ante = double{1} * ante / Setting::bigBlind;
    spot.payout = PayoutOf(reference);
    return spot;
}

int32_t AnteOfMiddle(int32_t middle, int32_t playerCount) {
    const int32_t antes = middle - Setting::smallBlind - Setting::bigBlind;
    return playerCount > 0 && antes > 0 ? antes / playerCount : 0;
}

double PushFrequency(const gametheory::SolvedSpot& solved, std::string_view handName) {
    return solved.push[static_cast<size_t>(gametheory::ParseClass(handName))];
}

std::string NashLine::ForLabel(const std::string& line) {
    const std::string marked = VerdictLine::ForLabel(line);
    for (std::string_view parting : {kPartingEnglish, kPartingJapanese, kShortPartingEnglish, kShortPartingJapanese}) {
        if (marked.ends_with(parting)) {
            return marked.substr(0, marked.size() - parting.size()) + "<color=#ffb347>" + std::string(parting) +
                   "</color>";
        }
    }
    return marked;
}

std::string NashLine::Short(double pushFrequency, std::optional<Verdict> ruleVerdict, std::string_view language,
                            std::optional<bool> answerCorrect) {
    const bool english = language == "English";
    std::string line = !answerCorrect ? "" : *answerCorrect ? "✓ " : "✕ ";
    switch (PlayOf(pushFrequency)) {
        case NashPlay::kPush:
            line += english ? "Nash: All In" : "ナッシュ：オールイン";
            break;
        case NashPlay::kFold:
            line += english ? "Nash: Fold" : "ナッシュ：フォールド";
            break;
        case NashPlay::kMixed:
            line += english ? "Nash: mixed: pushed " + Percent(pushFrequency) + " of the time"
                            : "ナッシュ：混合：" + Percent(pushFrequency) + "の頻度でプッシュ";
            break;
    }
    if (ruleVerdict && Parts(*ruleVerdict, pushFrequency)) {
        line += english ? kShortPartingEnglish : kShortPartingJapanese;
    }
    return line;
}

bool NashLine::Parts(Verdict ruleVerdict, double pushFrequency) {
    return !NashAllows(ruleVerdict, pushFrequency);
}

std::string NashLine::Percent(double share) {
    const double percent = share * 100;
    char text[16];
    if (percent > 0 && percent < 9.95) {
        std::snprintf(text, sizeof text, "%.1f %%", percent);
    } else {
        std::snprintf(text, sizeof text, "%.0f %%", percent);
    }
    return text;
}

std::string NashLine::Text(std::string_view handName, const gametheory::SolvedSpot* solved, std::string_view seat,
                           int32_t heroChips, std::optional<Verdict> ruleVerdict, std::string_view language,
                           std::optional<bool> answerCorrect) {
    const bool english = language == "English";
    if (solved == nullptr) {
        return english ? "Nash: solving…" : "ナッシュ：計算中…";
    }
    const std::string mark = !answerCorrect ? "" : *answerCorrect ? "✓ " : "✕ ";
    const double frequency = PushFrequency(*solved, handName);
    const std::string hand(handName);
    const std::string where(seat);
    // Cut to a tenth, as the table shows stacks.
    const std::string stack =
        FloatToText(static_cast<float>(static_cast<int32_t>(heroChips * 10 / Setting::bigBlind)) / 10.0f) + " BB";
    const std::string share = Percent(gametheory::RangeShare(solved->push));
    std::string line = mark;
    switch (PlayOf(frequency)) {
        case NashPlay::kPush:
            line += english ? "Nash: All In — " + hand + " is pushed from " + where + " at " + stack
                           : "ナッシュ：オールイン — " + hand + "は" + where + "の" + stack + "でプッシュ";
            break;
        case NashPlay::kFold:
            line += english ? "Nash: Fold — " + hand + " is folded from " + where + " at " + stack
                           : "ナッシュ：フォールド — " + hand + "は" + where + "の" + stack + "ではフォールド";
            break;
        case NashPlay::kMixed:
            line += english ? "Nash: mixed: pushed " + Percent(frequency) + " of the time — " + hand + " from " +
                                 where + " at " + stack
                           : "ナッシュ：混合：" + Percent(frequency) + "の頻度でプッシュ — " + hand + "、" +
                                 where + "の" + stack;
            break;
    }
    // Three short lines rather than one long one: the label has no wrapping.
    line += english ? "\n(this range: " + share + " of hands)" : "\n（このレンジ：全ハンドの" + share + "）";
    if (ruleVerdict && Parts(*ruleVerdict, frequency)) {
        line += '\n';
        line += english ? kPartingEnglish : kPartingJapanese;
    }
    return line;
}

}  // namespace pushfold
