// Writes the table NashThresholds reads:
//   pushfold-nashgen OUT.inc [--threads N]
// For every ante of the table, every first-in seat of the nine-handed table
// and every stack the drills show from 1 BB to the cap in tenths, one chip-EV
// solve; from it each class's largest pushing stack and the big blind's
// largest calling stack against that seat. The output is committed as
// src/gametheory/NashThresholdData.inc; a test re-solves a few entries.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../GenCommandLine.h"
#include "gametheory/HandClass.h"
#include "gametheory/NashThresholds.h"
#include "gametheory/PushFoldSolver.h"

using namespace pushfold::gametheory;

namespace {

struct Job {
    int ante = 0;  // index into kThresholdAntes
    int seat = 0;
    int tenths = 0;  // the shown stack
    ClassFrequencies push{};
    ClassFrequencies call{};  // the big blind's, nobody in between called
};

// The end of the first run of stacks where the class is played at least half
// the time, in tenths (0: played at no stack). A single stack below half
// inside a run is the solver's mixing at indifference, not a gap.
struct Run {
    int upTo = 0;
    bool again = false;  // played again above a real gap
};

Run RunOf(const std::vector<double>& played) {
    Run run;
    const size_t n = played.size();
    size_t i = 0;
    while (i < n && played[i] < 0.5) {
        ++i;
    }
    if (i == n) {
        return run;
    }
    for (; i < n; ++i) {
        if (played[i] >= 0.5) {
            run.upTo = kThresholdFirstTenths + static_cast<int>(i);
        } else if (i + 1 < n && played[i + 1] >= 0.5) {
            continue;  // one stack's dip
        } else {
            break;
        }
    }
    for (; i < n; ++i) {
        if (played[i] >= 0.5 && i + 1 < n && played[i + 1] >= 0.5) {
            run.again = true;
        }
    }
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const auto line = pushfold::tools::ParseGenCommandLine(argc, argv, "pushfold-nashgen");
    if (!line) return 2;
    const std::string& out = line->out;
    const unsigned threads = line->threads;

    std::vector<Job> jobs;
    for (int ante = 0; ante < kThresholdAnteCount; ++ante) {
        for (int seat = 0; seat < kThresholdSeats; ++seat) {
            for (int tenths = kThresholdFirstTenths; tenths <= kThresholdCapTenths; ++tenths) {
                jobs.push_back({ante, seat, tenths, {}, {}});
            }
        }
    }
    // The shared tables are made on first use: once here, before the threads.
    (void)SolvePushFold(HeadsUpSpot(10));
    const auto start = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w) {
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < jobs.size();) {
                Job& job = jobs[i];
                const PushFoldSpot spot = ThresholdSpot(job.seat, job.tenths, kThresholdAntes[job.ante]);
                const PushFoldSolution solution = SolvePushFold(spot);
                job.push = solution.push;
                job.call = solution.CallRange(spot.Behind(), 0);
                const size_t count = ++done;
                if (count % 500 == 0) {
                    std::fprintf(stderr, "%zu / %zu solves\n", count, jobs.size());
                }
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::ofstream file(out);
    file << "// Made by pushfold-nashgen (tools/nashgen); do not edit.\n";
    file << "// [ante][seat][push, call][class]: tenths of a big blind, see NashThresholds.h.\n";
    const int stacks = kThresholdCapTenths - kThresholdFirstTenths + 1;
    int gaps = 0;
    size_t job = 0;
    for (int ante = 0; ante < kThresholdAnteCount; ++ante) {
        for (int seat = 0; seat < kThresholdSeats; ++seat, job += static_cast<size_t>(stacks)) {
            for (int face = 0; face < 2; ++face) {
                file << "// ante " << kThresholdAntes[ante] << ", " << SeatName(kFullTable, seat)
                     << (face == 0 ? " pushes" : ", the big blind calls") << "\n";
                for (int c = 0; c < kClassCount; ++c) {
                    std::vector<double> played;
                    for (int s = 0; s < stacks; ++s) {
                        const Job& solved = jobs[job + static_cast<size_t>(s)];
                        played.push_back(face == 0 ? solved.push[static_cast<size_t>(c)]
                                                   : solved.call[static_cast<size_t>(c)]);
                    }
                    const Run run = RunOf(played);
                    if (run.again) {
                        ++gaps;
                        std::fprintf(stderr, "gap: ante %.3f %s %s %s up to %.1f, again later\n",
                                     kThresholdAntes[ante], std::string(SeatName(kFullTable, seat)).c_str(),
                                     face == 0 ? "push" : "call", ClassName(c).c_str(), run.upTo / 10.0);
                    }
                    file << run.upTo << (c % 13 == 12 || c == kClassCount - 1 ? ",\n" : ",");
                }
            }
        }
    }
    file.close();
    if (!file) {
        std::fprintf(stderr, "error: cannot write %s\n", out.c_str());
        return 2;
    }
    std::fprintf(stderr, "%zu solves in %.1f s on %u threads; %d runs with a gap\n", jobs.size(), seconds,
                 threads, gaps);
    return 0;
}
