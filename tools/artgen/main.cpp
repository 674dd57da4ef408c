// pushfold-artgen: draws every card face, the card back, the table and screen
// pieces, and synthesizes the sound clip, into a resource folder at build time;
// with --icons, the program's desktop icons too. With --font-list, it writes
// which faces fontconfig chose, for the build to cut the app's own from.
//   pushfold-artgen --out DIR [--icons DIR] [--verbose]
//   pushfold-artgen --font-list FILE
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <utility>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "Pieces.h"
#include "backends/sdl/FontLocator.h"
#include "Sound.h"

using namespace pushfold::artgen;
using pushfold::FontLocator;
using pushfold::FontWeight;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: pushfold-artgen --out DIR [--icons DIR] [--verbose]\n"
                 "       pushfold-artgen --font-list FILE\n");
    return 2;
}

// A piece and the folder its path is under.
struct Job {
    Piece piece;
    std::filesystem::path out;
};

// Draws `jobs` from a shared cursor; each worker has its own fonts.
void DrawPieces(const std::vector<Job>& jobs, std::atomic<size_t>& next, bool verbose,
                std::atomic<int>& failures, std::mutex& printMutex) {
    try {
        Fonts fonts;
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Piece& piece = jobs[i].piece;
            std::filesystem::path file = jobs[i].out / (piece.path + ".png");
            Canvas canvas(piece.width, piece.height, fonts);
            piece.draw(canvas);
            std::string error;
            bool saved = canvas.SavePng(file, error);
            std::lock_guard lock(printMutex);
            if (!saved) {
                std::fprintf(stderr, "pushfold-artgen: %s\n", error.c_str());
                ++failures;
            } else if (verbose) {
                std::printf("%s (%dx%d)\n", file.c_str(), piece.width, piece.height);
            }
        }
    } catch (const std::exception& e) {
        std::lock_guard lock(printMutex);
        std::fprintf(stderr, "pushfold-artgen: %s\n", e.what());
        ++failures;
    }
}

int Generate(const std::filesystem::path& out, const std::filesystem::path& icons, bool verbose) {
    std::vector<Job> jobs;
    for (Piece& piece : UiPieces()) {
        jobs.push_back({std::move(piece), out});
    }
    for (Piece& piece : CardPieces()) {
        jobs.push_back({std::move(piece), out});
    }
    if (!icons.empty()) {
        for (Piece& piece : IconPieces()) {
            jobs.push_back({std::move(piece), icons});
        }
    }
    // Largest first, so no worker is left alone with the table at the end.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return a.piece.width * a.piece.height > b.piece.width * b.piece.height;
    });
    std::atomic<size_t> next = 0;
    std::atomic<int> failures = 0;
    std::mutex printMutex;
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) {
        threads.emplace_back(DrawPieces, std::cref(jobs), std::ref(next), verbose, std::ref(failures),
                             std::ref(printMutex));
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // The tap keeps the clip name the asset list has always used.
    struct Clip {
        const char* name;
        std::vector<int16_t> samples;
        int rate;
    };
    const Clip clips[] = {
        {"audiostock_146239", SynthesizeBlip(), kSampleRate}, {"Right", SynthesizeRight(), kLowToneSampleRate},
        {"Wrong", SynthesizeWrong(), kLowToneSampleRate},      {"Trophy", SynthesizeTrophy(), kToneSampleRate},
        {"Deal", SynthesizeDeal(), kToneSampleRate},
    };
    for (const Clip& c : clips) {
        std::filesystem::path clip = out / "Sound" / (std::string(c.name) + ".wav");
        std::string error;
        if (!WriteWav(clip, c.samples, c.rate, error)) {
            std::fprintf(stderr, "pushfold-artgen: %s\n", error.c_str());
            ++failures;
        } else if (verbose) {
            std::printf("%s\n", clip.c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}

// Lines of "weight<TAB>file<TAB>face index", the faces the art is drawn with.
int WriteFontList(const std::filesystem::path& file) {
    std::string text;
    for (const auto& [name, weight] :
         {std::pair{"regular", FontWeight::Regular}, std::pair{"bold", FontWeight::Bold}}) {
        const auto face = FontLocator::Find(weight);
        if (!face) {
            std::fprintf(stderr, "pushfold-artgen: no %s face found through fontconfig (sans:lang=ja); "
                                 "install fonts-noto-cjk\n", name);
            return 1;
        }
        text += std::string(name) + "\t" + face->path.string() + "\t" + std::to_string(face->index) + "\n";
    }
    {
        // Unchanged, the file keeps its time, and the faces are not cut again.
        std::ifstream old(file, std::ios::binary);
        std::ostringstream was;
        was << old.rdbuf();
        if (old && was.str() == text) {
            return 0;
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "pushfold-artgen: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--font-list") == 0) {
        return WriteFontList(argv[2]);
    }
    std::filesystem::path out;
    std::filesystem::path icons;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--icons") == 0 && i + 1 < argc) {
            icons = argv[++i];
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else {
            return Usage();
        }
    }
    if (out.empty()) {
        return Usage();
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "pushfold-artgen: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    int status = Generate(out, icons, verbose);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}
