// pushfold-cli equity: exact all-in equity of two or three hands, each given
// as cards (AsKd) or as a class (AKo, QQ). Classes count every compatible
// choice of their holdings. Output lines are read by other programs: keep
// them stable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "gametheory/Cards.h"
#include "gametheory/HandClass.h"
#include "gametheory/PreflopEquity.h"

namespace pushfold::cli {

namespace {

using namespace gametheory;

constexpr const char* kUsage = "usage: equity HAND HAND [HAND] [--json] (hands as AsKd, AKo, QQ)";

// One hand of the command line: its name as given and its holdings.
struct Side {
    std::string name;
    std::vector<HoleCards> holdings;
};

Side ParseSide(const std::string& word) {
    try {
        if (word.size() == 4) {
            const HoleCards hand = ParseHoleCards(word);
            return {word, {hand}};
        }
        const int handClass = ParseClass(word);
        const auto combos = CombosOf(handClass);
        return {ClassName(handClass), {combos.begin(), combos.end()}};
    } catch (const CardTextError&) {
        throw CardTextError("malformed hand \"" + word +
                            "\" (cards such as AsKd or a class such as AKo, T9s, QQ)");
    }
}

// A hand's result as both outputs show it.
struct Line {
    uint64_t wins = 0;
    uint64_t ties = 0;  // boards on which it shares the pot
    double equity = 0;
};

void Print(const std::vector<Side>& sides, const std::vector<Line>& lines, uint64_t boards, uint64_t ties,
           bool json) {
    if (json) {
        std::string text = "{\"hands\":[";
        for (size_t i = 0; i < sides.size(); ++i) {
            text += (i > 0 ? ",\"" : "\"") + sides[i].name + "\"";
        }
        text += "],\"boards\":" + std::to_string(boards) + ",\"wins\":[";
        for (size_t i = 0; i < lines.size(); ++i) {
            text += (i > 0 ? "," : "") + std::to_string(lines[i].wins);
        }
        text += "],\"ties\":" + std::to_string(ties) + ",\"equity\":[";
        for (size_t i = 0; i < lines.size(); ++i) {
            char number[32];
            std::snprintf(number, sizeof number, "%.6f", lines[i].equity);
            text += (i > 0 ? "," : "") + std::string(number);
        }
        std::printf("%s]}\n", text.c_str());
        return;
    }
    std::printf("boards %llu\n", static_cast<unsigned long long>(boards));
    for (size_t i = 0; i < sides.size(); ++i) {
        const Line& line = lines[i];
        std::printf("%s wins %llu ties %llu losses %llu equity %.6f\n", sides[i].name.c_str(),
                    static_cast<unsigned long long>(line.wins), static_cast<unsigned long long>(line.ties),
                    static_cast<unsigned long long>(boards - line.wins - line.ties), line.equity);
    }
    std::printf("ties %llu\n", static_cast<unsigned long long>(ties));
}

}  // namespace

int Equity(Args args) {
    bool json = false;
    std::vector<Side> sides;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            json = true;
        } else if (arg.rfind("--", 0) == 0) {
            return Fail("equity: unknown option \"" + arg + "\"; " + kUsage);
        } else {
            try {
                sides.push_back(ParseSide(arg));
            } catch (const CardTextError& error) {
                return Fail(std::string("equity: ") + error.what());
            }
        }
    }
    if (sides.size() < 2 || sides.size() > 3) {
        return Fail("equity: give two or three hands, got " + std::to_string(sides.size()) + "; " + kUsage);
    }
    // Hands of given cards must not share one; classes drop the holdings that would.
    CardMask given = 0;
    for (const Side& side : sides) {
        if (side.holdings.size() == 1) {
            const HoleCards hand = side.holdings[0];
            for (CardIndex card : {hand.high, hand.low}) {
                if ((given & MaskOf(card)) != 0) {
                    return Fail("equity: card \"" + CardName(card) + "\" given twice");
                }
                given |= MaskOf(card);
            }
        }
    }

    std::vector<Line> lines(sides.size());
    uint64_t boards = 0;
    uint64_t ties = 0;
    if (sides.size() == 2) {
        const ShowdownCounts counts = HandsVsHands(sides[0].holdings, sides[1].holdings);
        boards = counts.Boards();
        ties = counts.ties;
        lines[0] = {counts.wins, counts.ties, counts.Equity()};
        lines[1] = {counts.losses, counts.ties, counts.Swapped().Equity()};
    } else {
        const ThreeWayCounts counts = ThreeHandLists(sides[0].holdings, sides[1].holdings, sides[2].holdings);
        boards = counts.boards;
        ties = counts.Ties();
        for (size_t i = 0; i < 3; ++i) {
            lines[i] = {counts.wins[i], counts.splits[i] + counts.threeWaySplits,
                        counts.Equity(static_cast<int>(i))};
        }
    }
    if (boards == 0) {
        return Fail(
            "equity: these hands cannot be dealt together (they need more of a card than the deck holds)");
    }
    Print(sides, lines, boards, ties, json);
    return 0;
}

}  // namespace pushfold::cli
