#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "gametheory/BoardSample.h"
#include "gametheory/HandRange.h"
#include "gametheory/PushFoldSpot.h"

namespace pushfold::gametheory {

// The equilibrium of one spot: how often the pusher moves all in with each
// class, and how often each player behind calls, by how many have called
// before them. Exploitability is what each player could gain per hand dealt
// by a best response to the others, in big blinds (of prize equity under ICM).
struct PushFoldSolution {
    PushFoldSpot spot;
    ClassFrequencies push{};
    // call[j - 1][c]: the j-th player behind the pusher with c callers before.
    std::vector<std::vector<ClassFrequencies>> call;
    std::vector<double> exploitability;  // [0] the pusher, [j] the j-th behind
    // What pushing each class wins over folding it against the others'
    // strategies, in big blinds (what a wrong fold or push costs).
    ClassFrequencies pushGain{};
    int maxCallers = 0;  // callers modelled; more fold by force
    // The share of pushes on which the callers modelled all called and a later
    // player would have called too (0 when every player behind is modelled).
    double truncation = 0;
    int iterations = 0;

    double Exploitability() const;  // the largest player's
    // Players behind count from 1; a count of callers past maxCallers - 1
    // reads as folding everything.
    const ClassFrequencies& CallRange(int behind, int callersBefore = 0) const;
};

struct SolverOptions {
    int maxIterations = 400;
    // Stop once every player's exploitability is below this (big blinds);
    // 0 picks 0.0002 heads-up and at nine seats 0.002 times the stack and
    // what is posted (1.5 + 9 antes) over 11.5, when that is more than 1.
    double target = 0;
    int checkEvery = 20;  // from twice this on
    int maxCallers = 0;   // 0: by the stack, enough that a caller more is rare
    // The sample for pots of three or more; the shared one when null.
    const BoardSample* boards = nullptr;
};

// Counterfactual regret minimisation (CFR+: regrets floored at zero, the
// average strategy weighted by iteration) over the spot's information sets:
// the pusher's class, and each player behind's class with the number of
// callers before them. Pots of two are valued exactly from the class table,
// larger pots on the board sample. Works in steps so that a caller can
// spread a solve over frames; one thread.
class PushFoldSolver {
public:
    explicit PushFoldSolver(const PushFoldSpot& spot, const SolverOptions& options = {});
    ~PushFoldSolver();
    PushFoldSolver(const PushFoldSolver&) = delete;
    PushFoldSolver& operator=(const PushFoldSolver&) = delete;

    // Runs up to `iterations` more; true once done (target met or
    // maxIterations spent).
    bool Step(int iterations);
    // Runs slices of an iteration (a few boards of the sample each, or the
    // work between them) while one more like the last fits in `budget`, at
    // least one: for a caller whose frame an iteration would overrun. True
    // once done. Slices sum in the same order as whole iterations, so the
    // solution is the same.
    bool StepFor(std::chrono::steady_clock::duration budget);
    static constexpr size_t kBoardsPerSlice = 10;
    bool Done() const;
    // The average strategy so far with its exploitability.
    PushFoldSolution Solution() const;

private:
    struct Impl;
    // A slice of at most `boards` boards; true when it ended an iteration.
    bool Slice(size_t boards);
    std::unique_ptr<Impl> impl_;
};

// Solves the spot to the options' target; throws SpotError for a bad spot.
PushFoldSolution SolvePushFold(const PushFoldSpot& spot, const SolverOptions& options = {});

}  // namespace pushfold::gametheory
