// The floor that bench/startup.sh sets the app's start-up against: open a
// window, load the app's font, present one frame. It uses the renderer the
// app picks on a machine without a GPU (software, unaccelerated framebuffer)
// so the two differ only by what the app itself does.
//
// Prints "first-frame-ns N" (wall clock at the present) and "peak-kb N"
// (VmHWM) to stderr. With an argument of seconds it stays open that long.
// The font is fontconfig's choice, or with --font FILE the face the app
// ships, so that both open the same face.
//   bench_bare_window [--font FILE] [SECONDS]
#include <SDL.h>
#include <SDL_ttf.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "backends/sdl/FontLocator.h"

namespace {

long long RealtimeNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string PeakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::to_string(std::strtol(line.c_str() + 6, nullptr, 10));
        }
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::cerr << "bare: " << SDL_GetError() << '\n';
        return 1;
    }
    std::optional<pushfold::FontFile> file;
    if (argc > 2 && std::string_view(argv[1]) == "--font") {
        file = pushfold::FontFile{argv[2], 0};
        argc -= 2;
        argv += 2;
    } else {
        // Asked of fontconfig as any program would.
        file = pushfold::FontLocator::Ask("sans:lang=ja", pushfold::FontWeight::Regular);
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* font = file ? TTF_OpenFontIndex(file->path.c_str(), 40, file->index) : nullptr;
    if (!renderer || !font) {
        std::cerr << "bare: no window, renderer or font: " << SDL_GetError() << '\n';
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::cerr << "first-frame-ns " << RealtimeNs() << std::endl;
    if (argc > 1) {
        const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::atof(argv[1]) * 1000);
        while (SDL_GetTicks64() < end) {
            SDL_Event event;
            SDL_WaitEventTimeout(&event, 100);
        }
    }
    std::cerr << "peak-kb " << PeakKb() << std::endl;
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
