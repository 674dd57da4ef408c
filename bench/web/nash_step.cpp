// How long one step of the solver holds the page, in WebAssembly in the
// browser (bench/web/nash-step.mjs builds and runs it): for the slowest
// spots, each whole iteration as the solver steps it, and each slice the
// web build's frames run (StepFor with the frame's budget). One line of JSON a spot.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "gametheory/PushFoldSolver.h"

using namespace pushfold::gametheory;

namespace {

struct Figures {
    double worst = 0;
    double p95 = 0;
    double total = 0;
    size_t steps = 0;
};

Figures Of(std::vector<double> times) {
    Figures f;
    f.steps = times.size();
    for (double t : times) {
        f.total += t;
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        f.worst = times.back();
        f.p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    }
    return f;
}

void Print(const char* spot, const char* how, const Figures& f) {
    std::printf("{\"spot\": \"%s\", \"how\": \"%s\", \"worst_ms\": %.2f, \"p95_ms\": %.2f, \"steps\": %zu, \"total_ms\": %.0f}\n",
                spot, how, f.worst, f.p95, f.steps, f.total);
}

}  // namespace

int main() {
    struct Case {
        const char* name;
        PushFoldSpot spot;
    };
    const Case cases[] = {
        {"UTG 2 BB ante 0.1", {kFullTable, 0, 2, 0.1, Payout::kChip}},
        {"UTG 3.5 BB ante 0.5", {kFullTable, 0, 3.5, 0.5, Payout::kChip}},
        {"UTG 2.5 BB ante 0.999", {kFullTable, 0, 2.5, 0.999, Payout::kChip}},
        {"UTG 8 BB ante 0.999", {kFullTable, 0, 8, 0.999, Payout::kChip}},
        {"UTG 3 BB ante 0.5 bubble", {kFullTable, 0, 3, 0.5, Payout::kBubble}},
    };
    // The class table and the board sample, built on the first solve, are not a step's.
    (void)SolvePushFold(HeadsUpSpot(10));
    for (const Case& c : cases) {
        {
            std::vector<double> times;
            PushFoldSolver solver(c.spot);
            bool done = false;
            while (!done) {
                const double start = emscripten_get_now();
                done = solver.Step(1);
                times.push_back(emscripten_get_now() - start);
            }
            Print(c.name, "iteration", Of(times));
        }
#ifdef PUSHFOLD_STEP_FOR
        {
            std::vector<double> times;
            PushFoldSolver solver(c.spot);
            bool done = false;
            while (!done) {
                const double start = emscripten_get_now();
                done = solver.StepFor(std::chrono::milliseconds(PUSHFOLD_STEP_FOR));
                times.push_back(emscripten_get_now() - start);
            }
            Print(c.name, "slice", Of(times));
        }
#endif
    }
    std::printf("{\"end\": true}\n");
}
