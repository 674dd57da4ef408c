// Starts and stops SDL, SDL_ttf and SDL_image for every SDL device at once.
// Implements: reference-counted start-up per subsystem (video and audio only
// when a device asks). Lacks: any use from more than one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pushfold {

enum class SdlSubsystem : std::uint32_t { None = 0, Video = 1, Audio = 2 };

// Held by each device; the last holder to go shuts the libraries down.
class SdlLibraries {
public:
    // Null (and `error` set) when a library cannot start.
    static std::shared_ptr<SdlLibraries> Acquire(SdlSubsystem subsystem, std::string& error);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

private:
    explicit SdlLibraries(std::uint32_t sdlFlags) : flags_(sdlFlags) {}
    std::uint32_t flags_;
};

}  // namespace pushfold
