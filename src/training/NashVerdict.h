#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gametheory/HandRange.h"
#include "gametheory/NashCache.h"
#include "gametheory/PushFoldSpot.h"
#include "training/PushFoldRule.h"
#include "text/Language.h"
#include "training/Reference.h"

namespace pushfold {

// What the equilibrium does with one hand: always, never or some of the time.
enum class NashPlay { kPush, kFold, kMixed };

// Frequencies within this of 0 or 1 count as never or always: the solver's
// average strategy keeps a trace of the other action near every edge.
inline constexpr double kNashPureMargin = 0.05;

NashPlay PlayOf(double pushFrequency);
// A mixed hand may be pushed or folded: both answers are right.
bool NashAllows(Verdict answer, double pushFrequency);

// The drills' hero as the solver's pusher: seat by the players behind, stack
// before posting (the chips at the answer plus the ante and the hero's own
// blind: the small blind's half, when it is the small blind). Position 2 is the
// small blind at every table the drills deal.
gametheory::PushFoldSpot NashSpotFor(int32_t playerCount, int32_t behind, int32_t heroChips,
                                     int32_t heroPositionNumber, int32_t ante, Reference reference);
// The ante of a middle of both blinds and every player's ante.
int32_t AnteOfMiddle(int32_t middle, int32_t playerCount);

// How often the spot's pusher moves all in with a hand of the chart ("A9o");
// throws gametheory::CardTextError for any other name.
double PushFrequency(const gametheory::SolvedSpot& solved, std::string_view handName);

// The hand's largest pushing stack from the spot's seat at its ante (the
// stack the table shows), from the precomputed table: chip EV at the full
// table only, else nullopt (and for a name outside the chart).
std::optional<double> LargestPushStack(const gametheory::PushFoldSpot& spot, std::string_view handName);
// "13.4 BB": cut to a tenth.
std::string StackText(double bigBlinds);

// The equilibrium's line under a verdict:
// "Nash: All In — A9o is pushed from UTG up to 13.4 BB\n(this range: 14 % of
// hands)", "Nash: Fold — A9o is pushed from UTG only up to 8.2 BB", "… at
// every stack up to 25 BB" (the table's cap), "Nash: Fold — 72o is folded
// from UTG at every stack"; where the table does not hold the spot (ICM, a
// short table) or disagrees with this solve at this stack, "… is pushed from
// UTG at 10 BB" / "… is folded from UTG at 10 BB". "Nash: mixed: pushed 40 %
// of the time — A9o from UTG at 10 BB\n(…)". Each is followed by "\nThe rule
// and Nash part here" when the rule's verdict (if given) is the other pure
// answer; "Nash: solving…" while `solved` is null.
class NashLine {
public:
    NashLine() = delete;

    // `answerCorrect`, when the equilibrium judged the answer, puts the
    // verdict's mark in front ("✓ Nash: …").
    static std::string Text(std::string_view handName, const gametheory::SolvedSpot* solved,
                            std::string_view seat, int32_t heroChips, std::optional<Verdict> ruleVerdict,
                            Language language, std::optional<bool> answerCorrect = std::nullopt);
    // The same in brief, for a list of hands: "Nash: All In", "Nash: Fold",
    // "Nash: mixed: pushed 40 % of the time", then " · parts from the rule"
    // when they part.
    static std::string Short(double pushFrequency, std::optional<Verdict> ruleVerdict, Language language,
                             std::optional<bool> answerCorrect = std::nullopt);
    // The line for a label: the mark and the parting coloured.
    static std::string ForLabel(const std::string& line);
    // Whether the rule's verdict is the one the equilibrium never plays.
    static bool Parts(Verdict ruleVerdict, double pushFrequency);
    // A share as the lines write it: "14 %", "1.4 %" under ten per cent.
    static std::string Percent(double share);
    // A solved range as a player writes it at the table: the usual notation
    // ("22+, A2s+, K9s+, A7o+, KTo+") of the classes played at least half the
    // time, as a chart draws them (a list of weights would not read at a
    // glance); "any two" when that is every class, "no hand" when none.
    static std::string RangeText(const gametheory::ClassFrequencies& range, Language language);
    // Breaks a list at its ", " so that no line passes `width` characters
    // (a single longer piece keeps its own line).
    static std::string Wrapped(std::string_view list, size_t width);
};

}  // namespace pushfold
