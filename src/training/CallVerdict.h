#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Card.h"

#include "gametheory/NashCache.h"
#include "gametheory/PushFoldSpot.h"
#include "text/Language.h"
#include "training/Reference.h"

namespace pushfold {

// The call drill's spot in the table's terms: a player moves all in, everyone
// before having folded, and the hero sits behind. Every seat starts the hand
// with the same chips (ante included), so the all-in is for the hero's stack
// too. Position numbers as the table counts them: 1 the button, 2 the small
// blind, 3 the big blind, 4 the first to act, ...
struct CallSpot {
    int32_t playerCount = 9;
    int32_t pusherPositionNumber = 4;
    int32_t heroPositionNumber = 3;
    int32_t chips = 0;  // each seat's chips at the start of the hand
    int32_t ante = 0;   // chips, each seat

    // The seat in the order of action before the flop (0 first to act).
    static int32_t ActionSeat(int32_t positionNumber, int32_t playerCount);
    // The hero acts after the pusher: a spot the drill can deal.
    bool HeroBehindPusher() const;
    // The hero's place behind the pusher, 1 the next to act.
    int32_t HeroBehind() const;
    // The spot for the solver; throws gametheory::SpotError for one it refuses.
    gametheory::PushFoldSpot SolverSpot(Reference reference) const;

    // What the hero puts in to call, and what is in the middle before that:
    // every ante, both blinds and the pusher's all-in.
    int32_t ToCall() const;
    int32_t PotBeforeCall() const;
    // The share of the final pot the call costs: what a call needs to win.
    double PriceNeeded() const;
};

// How often the equilibrium calls the push with a hand of the chart ("KJo")
// from the hero's place behind the pusher, nobody having called before;
// throws gametheory::CardTextError for any other name.
double CallFrequency(const gametheory::SolvedSpot& solved, int32_t heroBehind, std::string_view handName);
// The hand's equity against the pusher's range, card removal counted.
double EquityAgainstPush(const gametheory::SolvedSpot& solved, std::string_view handName);
// A mixed hand may be called or folded: both answers are right.
bool CallAllowed(bool called, double callFrequency);
// The judge of a call-or-fold drill: a Nash reference as chosen, chip EV in
// place of the power number (which has no call rule).
Reference CallReference(Reference chosen);

// A hand for the hero to answer: one worth thinking about (mixed, or with an
// equity within kCloseEquity of the price), of any hand when none is; each
// holding as likely as any other. From the app's random source.
inline constexpr double kCloseEquity = 0.08;
std::vector<Card> DrawCallQuestion(const gametheory::SolvedSpot& solved, const CallSpot& spot);

// The why-line of a call spot, the numbers that decide it:
// "KJo has 41.2 % against UTG's 14 % range → Fold\n(to call 9.5 BB into
// 12.4 BB you need 43.4 %)", "… → Call", "… → mixed: called 40 % of the
// time"; "Nash: solving…" while `solved` is null. `answerCorrect` puts the
// verdict's mark in front.
class CallLine {
public:
    CallLine() = delete;

    static std::string Text(std::string_view handName, const gametheory::SolvedSpot* solved, const CallSpot& spot,
                            std::string_view pusherName, Language language,
                            std::optional<bool> answerCorrect = std::nullopt);
    // "to call 9.5 BB into 12.4 BB you need 43.4 %".
    static std::string Price(const CallSpot& spot, Language language);
    // "KJo has 41.2 % against UTG's 14 % range → Fold".
    static std::string Decision(std::string_view handName, const gametheory::SolvedSpot& solved, const CallSpot& spot,
                               std::string_view pusherName, Language language);
    // "UTG is all in for 10 BB": what the hero faces, before the answer.
    static std::string Facing(std::string_view pusherName, int32_t pushChips, Language language);
};

}  // namespace pushfold
