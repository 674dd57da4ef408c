#include "training/NashVerdict.h"

#include <cmath>
#include <cstdio>

#include "gametheory/HandClass.h"
#include "gametheory/NashThresholds.h"
#include "text/FloatText.h"
#include "text/Language.h"
#include "training/Setting.h"
#include "training/VerdictLine.h"

namespace pushfold {

namespace {

constexpr LocalizedText kSolving{"Nash: solving…", "ナッシュ：計算中…"};
// {0} the hand, {1} the seat, {2} the stack.
constexpr LocalizedText kPushed{"Nash: All In — {0} is pushed from {1} at {2}", "ナッシュ：オールイン — {0}は{1}の{2}でプッシュ"};
constexpr LocalizedText kFolded{"Nash: Fold — {0} is folded from {1} at {2}", "ナッシュ：フォールド — {0}は{1}の{2}ではフォールド"};
// {3} how often it is pushed.
constexpr LocalizedText kMixed{"Nash: mixed: pushed {3} of the time — {0} from {1} at {2}",
                               "ナッシュ：混合：{3}の頻度でプッシュ — {0}、{1}の{2}"};
// Said with each hand's largest pushing stack, where the table has the spot.
constexpr LocalizedText kPushedUpTo{"Nash: All In — {0} is pushed from {1} up to {2}",
                                    "ナッシュ：オールイン — {0}は{1}で{2}までプッシュ"};
constexpr LocalizedText kPushedEvery{"Nash: All In — {0} is pushed from {1} at every stack up to {2}",
                                     "ナッシュ：オールイン — {0}は{1}で{2}までのどのスタックでもプッシュ"};
constexpr LocalizedText kFoldedAbove{"Nash: Fold — {0} is pushed from {1} only up to {2}",
                                     "ナッシュ：フォールド — {0}を{1}でプッシュするのは{2}まで"};
constexpr LocalizedText kFoldedEvery{"Nash: Fold — {0} is folded from {1} at every stack",
                                     "ナッシュ：フォールド — {0}は{1}ではどのスタックでもフォールド"};
constexpr LocalizedText kRangeShare{"(this range: {0} of hands)", "（このレンジ：全ハンドの{0}）"};
constexpr LocalizedText kParting{"The rule and Nash part here", "ここはルールとナッシュで答えが分かれます"};
constexpr LocalizedText kShortPushed{"Nash: All In", "ナッシュ：オールイン"};
constexpr LocalizedText kShortFolded{"Nash: Fold", "ナッシュ：フォールド"};
constexpr LocalizedText kShortMixed{"Nash: mixed: pushed {0} of the time", "ナッシュ：混合：{0}の頻度でプッシュ"};
constexpr LocalizedText kShortParting{" · parts from the rule", "・ルールと分かれる"};
constexpr LocalizedText kAnyTwo{"any two", "全ハンド"};
constexpr LocalizedText kNoHand{"no hand", "なし"};

std::string Mark(std::optional<bool> answerCorrect) {
    return !answerCorrect ? "" : *answerCorrect ? "✓ " : "✕ ";
}

}  // namespace

std::optional<double> LargestPushStack(const gametheory::PushFoldSpot& spot, std::string_view handName) {
    if (spot.players != gametheory::kFullTable || spot.payout != gametheory::Payout::kChip) {
        return std::nullopt;
    }
    try {
        return gametheory::LargestStack(gametheory::ThresholdFace::kPush, spot.pusher, spot.ante,
                                        gametheory::ParseClass(handName));
    } catch (const gametheory::CardTextError&) {
        return std::nullopt;
    }
}

std::string StackText(double bigBlinds) {
    // Cut to a tenth, as the table shows stacks; a hair under a tenth is that tenth.
    return FloatToText(static_cast<float>(static_cast<int32_t>(bigBlinds * 10 + 1e-6)) / 10.0f) + " BB";
}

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
    for (std::string_view parting : {kParting.english, kParting.japanese, kShortParting.english, kShortParting.japanese}) {
        if (marked.ends_with(parting)) {
            return marked.substr(0, marked.size() - parting.size()) + "<color=#ffb347>" + std::string(parting) +
                   "</color>";
        }
    }
    return marked;
}

std::string NashLine::Short(double pushFrequency, std::optional<Verdict> ruleVerdict, Language language,
                            std::optional<bool> answerCorrect) {
    std::string line = Mark(answerCorrect);
    switch (PlayOf(pushFrequency)) {
        case NashPlay::kPush:
            line += kShortPushed.In(language);
            break;
        case NashPlay::kFold:
            line += kShortFolded.In(language);
            break;
        case NashPlay::kMixed:
            line += Fill(kShortMixed.In(language), {Percent(pushFrequency)});
            break;
    }
    if (ruleVerdict && Parts(*ruleVerdict, pushFrequency)) {
        line += kShortParting.In(language);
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

std::string NashLine::RangeText(const gametheory::ClassFrequencies& range, Language language) {
    gametheory::ClassFrequencies snapped = range;
    bool all = true;
    bool none = true;
    for (double& frequency : snapped) {
        frequency = frequency >= 0.5 ? 1 : 0;
        all = all && frequency == 1;
        none = none && frequency == 0;
    }
    if (all || none) {
        return std::string((all ? kAnyTwo : kNoHand).In(language));
    }
    return gametheory::FormatRange(snapped);
}

std::string NashLine::Wrapped(std::string_view list, size_t width) {
    std::string text;
    size_t lineLength = 0;
    size_t start = 0;
    while (start < list.size()) {
        size_t comma = list.find(", ", start);
        const bool last = comma == std::string_view::npos;
        // Each piece keeps its comma at the end of its line.
        const std::string_view piece = list.substr(start, last ? std::string_view::npos : comma + 1 - start);
        if (lineLength > 0 && lineLength + 1 + piece.size() > width) {
            text += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            text += ' ';
            ++lineLength;
        }
        text += piece;
        lineLength += piece.size();
        start = last ? list.size() : comma + 2;
    }
    return text;
}

std::string NashLine::Text(std::string_view handName, const gametheory::SolvedSpot* solved, std::string_view seat,
                           int32_t heroChips, std::optional<Verdict> ruleVerdict, Language language,
                           std::optional<bool> answerCorrect) {
    if (solved == nullptr) {
        return std::string(kSolving.In(language));
    }
    const double frequency = PushFrequency(*solved, handName);
    // Cut to a tenth, as the table shows stacks.
    const std::string stack =
        FloatToText(static_cast<float>(static_cast<int32_t>(heroChips * 10 / Setting::bigBlind)) / 10.0f) + " BB";
    const std::string often = Percent(frequency);
    const LocalizedText* play = PlayOf(frequency) == NashPlay::kPush   ? &kPushed
                                : PlayOf(frequency) == NashPlay::kFold ? &kFolded
                                                                       : &kMixed;
    std::string limit = stack;
    if (const std::optional<double> largest = LargestPushStack(solved->spot, handName)) {
        // The table is read only where it agrees with this solve at this stack.
        const double shown = static_cast<int32_t>(heroChips * 10 / Setting::bigBlind) / 10.0;
        const bool cap = *largest >= gametheory::kThresholdCapTenths / 10.0;
        if (play == &kPushed && *largest >= shown) {
            play = cap ? &kPushedEvery : &kPushedUpTo;
            limit = StackText(*largest);
        } else if (play == &kFolded && *largest < shown) {
            play = *largest <= 0 ? &kFoldedEvery : &kFoldedAbove;
            limit = StackText(*largest);
        }
    }
    std::string line = Mark(answerCorrect) + Fill(play->In(language), {handName, seat, limit, often});
    // Short lines rather than one long one: the label has no wrapping.
    line += '\n';
    line += Fill(kRangeShare.In(language), {Percent(gametheory::RangeShare(solved->push))});
    if (ruleVerdict && Parts(*ruleVerdict, frequency)) {
        line += '\n';
        line += kParting.In(language);
    }
    return line;
}

}  // namespace pushfold
