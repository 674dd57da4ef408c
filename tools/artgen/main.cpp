// pushfold-artgen: draws every card face, the card back, the table and screen
// pieces, and synthesizes the sound clip, into a resource folder at build time.
//   pushfold-artgen --out DIR [--verbose]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "Pieces.h"
#include "Sound.h"

using namespace pushfold::artgen;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: pushfold-artgen --out DIR [--verbose]\n");
    return 2;
}

int Generate(const std::filesystem::path& out, bool verbose) {
    Fonts fonts;
    std::vector<Piece> pieces = CardPieces();
    for (Piece& piece : UiPieces()) {
        pieces.push_back(std::move(piece));
    }
    int failures = 0;
    for (const Piece& piece : pieces) {
        std::filesystem::path file = out / (piece.path + ".png");
        Canvas canvas(piece.width, piece.height, fonts);
        piece.draw(canvas);
        std::string error;
        if (!canvas.SavePng(file, error)) {
            std::fprintf(stderr, "pushfold-artgen: %s\n", error.c_str());
            ++failures;
        } else if (verbose) {
            std::printf("%s (%dx%d)\n", file.c_str(), piece.width, piece.height);
        }
    }
    std::filesystem::path clip = out / "Sound" / "audiostock_146239.wav";
    std::string error;
    if (!WriteWav(clip, SynthesizeBlip(), kSampleRate, error)) {
        std::fprintf(stderr, "pushfold-artgen: %s\n", error.c_str());
        ++failures;
    } else if (verbose) {
        std::printf("%s\n", clip.c_str());
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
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
    int status = 1;
    try {
        status = Generate(out, verbose);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pushfold-artgen: %s\n", e.what());
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return status;
}
