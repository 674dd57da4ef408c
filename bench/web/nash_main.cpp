// The solver's times in WebAssembly, one thread, as bench/web/nash.sh builds
// it: the first solve (which builds the class table and the board sample),
// then the slowest spots, each beside the browser target.
#include <chrono>
#include <cstdio>

#include "gametheory/PushFoldSolver.h"

using namespace pushfold::gametheory;

namespace {

double Solve(const PushFoldSpot& spot, PushFoldSolution& solution) {
    const auto start = std::chrono::steady_clock::now();
    solution = SolvePushFold(spot);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    struct Case {
        const char* name;
        PushFoldSpot spot;
        double target;
    };
    const Case cases[] = {
        {"first solve: heads-up 10 BB (tables built)", HeadsUpSpot(10), 3000},
        {"heads-up 10 BB", HeadsUpSpot(10), 20},
        {"UTG 10 BB ante 0.1 chip", {kFullTable, 0, 10, 0.1, Payout::kChip}, 3000},
        {"UTG 4 BB ante 0.1 chip", {kFullTable, 0, 4, 0.1, Payout::kChip}, 3000},
        {"UTG 2 BB ante 0.1 chip", {kFullTable, 0, 2, 0.1, Payout::kChip}, 3000},
        {"UTG 1 BB ante 0.999 chip", {kFullTable, 0, 1, 0.999, Payout::kChip}, 3000},
        {"UTG 3.5 BB ante 0.5 chip", {kFullTable, 0, 3.5, 0.5, Payout::kChip}, 3000},
        {"UTG 8 BB ante 0.999 chip", {kFullTable, 0, 8, 0.999, Payout::kChip}, 3000},
        {"UTG 15 BB ante 0.1 chip", {kFullTable, 0, 15, 0.1, Payout::kChip}, 3000},
        {"UTG 30 BB ante 0.5 chip", {kFullTable, 0, 30, 0.5, Payout::kChip}, 3000},
        {"UTG 10 BB ante 0.1 bubble", {kFullTable, 0, 10, 0.1, Payout::kBubble}, 3000},
        {"UTG 10 BB ante 0.1 satellite", {kFullTable, 0, 10, 0.1, Payout::kSatellite}, 3000},
        {"UTG 10 BB ante 0.1 final", {kFullTable, 0, 10, 0.1, Payout::kFinalTable}, 3000},
    };
    for (const Case& c : cases) {
        PushFoldSolution solution;
        const double ms = Solve(c.spot, solution);
        std::printf("%-44s %8.0f ms (target %g) exploitability %.4f\n", c.name, ms, c.target,
                    solution.Exploitability());
    }
}
