#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "core/Card.h"
#include "core/Holdem.h"

namespace pushfold::cli {

namespace {

// Parses the words as cards, adding them to `cards`. Returns the error text,
// if any: a malformed card, or one already given.
std::optional<std::string> ParseCards(Args words, std::vector<Card>& cards, std::vector<Card>& seen) {
    for (const std::string& word : words) {
        Card card;
        try {
            card = Card::Parse(word);
        } catch (const HandNameError&) {
            return "malformed card \"" + word + "\" (cards are written As, Td, 7c)";
        }
        for (const Card& other : seen) {
            if (other == card) {
                return "card \"" + word + "\" given twice";
            }
        }
        seen.push_back(card);
        cards.push_back(card);
    }
    return std::nullopt;
}

const char* Bool(bool value) {
    return value ? "true" : "false";
}

// The categories by number, as English players name them.
constexpr const char* kCategoryNames[] = {"high card",     "one pair", "two pair",   "three of a kind",
                                          "straight",      "flush",    "full house", "four of a kind",
                                          "straight flush", "royal flush"};

// What the draws amount to, in words.
std::string DrawWords(bool madeStraight, int32_t straightOuts, bool flushDraw, bool nuts) {
    std::string words;
    auto add = [&words](const std::string& part) { words += (words.empty() ? "" : ", ") + part; };
    if (madeStraight) {
        add("a straight already made");
    } else if (straightOuts == 1) {
        add("a gutshot straight draw (one rank completes it)");
    } else if (straightOuts > 1) {
        add("an open-ended straight draw (" + std::to_string(straightOuts) + " ranks complete it)");
    }
    if (flushDraw) {
        add("a flush draw");
    }
    if (words.empty()) {
        words = "no straight or flush draw";
    }
    return words + (nuts ? "; the hand is the nuts" : "; the hand is not the nuts");
}

}  // namespace

int Eval(Args args) {
    if (args.empty()) {
        return Fail("eval: give the cards of the hand, e.g. eval As Kd Qh Jc Ts");
    }
    std::vector<Card> cards;
    std::vector<Card> seen;
    if (auto error = ParseCards(args, cards, seen)) {
        return Fail("eval: " + *error);
    }
    const int32_t category = Holdem::GetRoleNumber(cards);
    std::printf("category %d %s\nstrength %d\n", category, kCategoryNames[category], Holdem::RoleStrength(cards));
    return 0;
}

int Draws(Args args) {
    constexpr const char* kUsage =
        "usage: draws --hand CARD CARD --board CARD... (three to five board cards)";
    std::vector<Card> hand;
    std::vector<Card> board;
    std::vector<Card> seen;
    bool handGiven = false;
    bool boardGiven = false;
    size_t i = 0;
    while (i < args.size()) {
        const std::string& option = args[i];
        bool* given = option == "--hand" ? &handGiven : option == "--board" ? &boardGiven : nullptr;
        if (given == nullptr) {
            return Fail("draws: unexpected \"" + option + "\"; " + kUsage);
        }
        if (*given) {
            return Fail("draws: " + option + " given twice");
        }
        *given = true;
        size_t end = i + 1;
        while (end < args.size() && args[end].rfind("--", 0) != 0) {
            ++end;
        }
        if (auto error =
                ParseCards(args.subspan(i + 1, end - i - 1), option == "--hand" ? hand : board, seen)) {
            return Fail("draws: " + *error);
        }
        i = end;
    }
    if (hand.size() != 2) {
        return Fail("draws: --hand takes two cards, got " + std::to_string(hand.size()) + "; " + kUsage);
    }
    if (board.size() < 3 || board.size() > 5) {
        return Fail("draws: --board takes three to five cards, got " + std::to_string(board.size()) + "; " +
                    kUsage);
    }
    const int32_t straightOuts = Holdem::IsStraightDraw(hand, board);
    const bool flushDraw = Holdem::IsFlushDraw(hand, board);
    const bool nuts = Holdem::IsNuts(hand, board);
    std::printf("straight-draw %d\nflush-draw %s\nnuts %s\nfound %s\n", straightOuts, Bool(flushDraw), Bool(nuts),
                DrawWords(Holdem::GetRoleNumber(hand, board) == Holdem::kStraight, straightOuts, flushDraw, nuts).c_str());
    return 0;
}

}  // namespace pushfold::cli
