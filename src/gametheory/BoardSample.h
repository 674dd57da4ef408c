#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gametheory/HandClass.h"

namespace pushfold::gametheory {

// A fixed sample of boards for the equities of pots of three or more, where
// an exact count over every holding and board is out of reach. On each
// board every class has two stand-in holdings drawn from the cards the board
// leaves, one for the player whose equity is sought and one for each
// opponent, and the sample keeps how they compare: the opponents' classes
// sorted by showdown rank, and for each class where the player's holding
// falls among them. Each board counts for a class by how many of its
// holdings it leaves, so boards and holdings are drawn as if dealt
// together. A hand's equity against opponents drawn independently
// from their ranges is then a product over opponents of prefix sums on each
// board (ties count half), averaged over the boards.
//
// Its error: each board's term is a win or a loss of one holding, so an
// equity averaged over B boards has a standard error of at most
// 0.5 / sqrt(B) (about 1.6 % at the default 1,000); the opponents' holdings
// are independent of each other (no card removal between them, nor between
// them and the player beyond the class table's share of calls), which the
// multiway tests measure against exact three-way counts.
class BoardSample {
public:
    struct Board {
        std::array<uint8_t, kClassCount> order{};  // opponents' classes, weakest first
        std::array<uint8_t, kClassCount> below{};  // per class: opponents' stand-ins it beats
        std::array<uint8_t, kClassCount> tied{};   // … and ties with
        // How many of a class's holdings the board leaves, for the player and
        // for an opponent (0: the board holds them all; the class then sits
        // weakest with no weight).
        std::array<uint8_t, kClassCount> free{};
    };

    // The sample the solver uses, built on first use from a fixed seed
    // (a few milliseconds).
    static const BoardSample& Get();

    explicit BoardSample(int boards, uint64_t seed);
    const std::vector<Board>& Boards() const { return boards_; }

private:
    std::vector<Board> boards_;
};

inline constexpr int kDefaultSampleBoards = 1000;

}  // namespace pushfold::gametheory
