// Reference-counted start and stop of SDL, SDL_ttf and SDL_image; main thread only (SdlLibraries.h).
#include "backends/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace pushfold {

namespace {
int holders = 0;  // live SdlLibraries objects; the base libraries run while > 0
}

std::shared_ptr<SdlLibraries> SdlLibraries::Acquire(SdlSubsystem subsystem, std::string& error) {
    if (holders == 0) {
        // SDL turns SIGINT and SIGTERM into a quit event, which the window
        // reports; the app then ends cleanly through its normal path.
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL: ") + SDL_GetError();
            return nullptr;
        }
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf: ") + TTF_GetError();
            SDL_Quit();
            return nullptr;
        }
        const int imageFormats = IMG_INIT_PNG;
        if ((IMG_Init(imageFormats) & imageFormats) != imageFormats) {
            error = std::string("SDL_image: ") + IMG_GetError();
            TTF_Quit();
            SDL_Quit();
            return nullptr;
        }
    }
    std::uint32_t flags = 0;
    if (subsystem == SdlSubsystem::Video) {
        flags = SDL_INIT_VIDEO;
    } else if (subsystem == SdlSubsystem::Audio) {
        flags = SDL_INIT_AUDIO;
    }
    if (flags != 0 && SDL_InitSubSystem(flags) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        if (holders == 0) {
            IMG_Quit();
            TTF_Quit();
            SDL_Quit();
        }
        return nullptr;
    }
    ++holders;
    return std::shared_ptr<SdlLibraries>(new SdlLibraries(flags));
}

SdlLibraries::~SdlLibraries() {
    if (flags_ != 0) {
        SDL_QuitSubSystem(flags_);
    }
    if (--holders == 0) {
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }
}

}  // namespace pushfold
