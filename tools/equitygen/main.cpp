// Writes the class-against-class table that ClassEquityTable reads:
//   pushfold-equitygen OUT.inc [--threads N]
// Each pair of classes a <= b, a's row first, as "wins,ties," of a over every
// board of every compatible pair of holdings. The output is committed as
// src/gametheory/ClassEquityData.inc; tests recompute a sample of it.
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
#include "gametheory/PreflopEquity.h"

using namespace pushfold::gametheory;

int main(int argc, char** argv) {
    const auto line = pushfold::tools::ParseGenCommandLine(argc, argv, "pushfold-equitygen");
    if (!line) return 2;
    const std::string& out = line->out;
    const unsigned threads = line->threads;

    struct Pair {
        int hero;
        int villain;
        ShowdownCounts counts;
    };
    std::vector<Pair> pairs;
    for (int hero = 0; hero < kClassCount; ++hero) {
        for (int villain = hero; villain < kClassCount; ++villain) {
            pairs.push_back({hero, villain, {}});
        }
    }
    const auto start = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w) {
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < pairs.size();) {
                pairs[i].counts = ClassVsClass(pairs[i].hero, pairs[i].villain);
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::ofstream file(out);
    file << "// Made by pushfold-equitygen (tools/equitygen); do not edit.\n";
    for (int hero = 0, i = 0; hero < kClassCount; ++hero) {
        file << "// " << ClassName(hero) << "\n";
        for (int villain = hero; villain < kClassCount; ++villain, ++i) {
            const ShowdownCounts& counts = pairs[static_cast<size_t>(i)].counts;
            file << counts.wins << ',' << counts.ties
                 << (villain % 8 == 7 || villain == kClassCount - 1 ? ",\n" : ",");
        }
    }
    file.close();
    if (!file) {
        std::fprintf(stderr, "error: cannot write %s\n", out.c_str());
        return 2;
    }
    std::fprintf(stderr, "%zu class pairs in %.2f s on %u threads\n", pairs.size(), seconds, threads);
    return 0;
}
