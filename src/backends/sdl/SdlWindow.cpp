// Window, pointer from mouse and first finger, pacing and idle sleep; no multi-touch (SdlWindow.h).
#include "backends/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pushfold {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    auto libraries = SdlLibraries::Acquire(SdlSubsystem::Video, error);
    if (!libraries) {
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.mode == WindowMode::Fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(libraries), window));
}

SdlWindow::SdlWindow(std::shared_ptr<SdlLibraries> libraries, SDL_Window* window)
    : libraries(std::move(libraries)), window(window), lastFrame(SDL_GetPerformanceCounter()) {}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window);
}

int SdlWindow::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    return w;
}

int SdlWindow::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    return h;
}

float SdlWindow::PixelsPerUnit() const {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    return pointsW > 0 ? static_cast<float>(Width()) / static_cast<float>(pointsW) : 1.0f;
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

InputEvent SdlWindow::PointerAt(InputEventType type, float windowX, float windowY) const {
    // Mouse positions come in window points; on a high-DPI screen the
    // drawable has more pixels than that.
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    const float kx = pointsW > 0 ? static_cast<float>(Width()) / static_cast<float>(pointsW) : 1.0f;
    const float ky = pointsH > 0 ? static_cast<float>(Height()) / static_cast<float>(pointsH) : 1.0f;
    InputEvent e;
    e.type = type;
    e.position = {windowX * kx, static_cast<float>(Height()) - windowY * ky};
    return e;
}

std::optional<InputEvent> SdlWindow::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return InputEvent{InputEventType::Quit, {}, 0, 0};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                return InputEvent{InputEventType::Resized, {}, Width(), Height()};
            }
            return std::nullopt;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
                ToggleFullscreen();
            }
            return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive again as finger events; take them from there.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            return PointerAt(
                event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            return PointerAt(InputEventType::PointerMove, static_cast<float>(event.motion.x),
                             static_cast<float>(event.motion.y));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.type == SDL_FINGERDOWN && !finger) {
                finger = event.tfinger.fingerId;
            }
            if (!finger || *finger != event.tfinger.fingerId) {
                return std::nullopt;
            }
            InputEventType type = event.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                  : event.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                               : InputEventType::PointerMove;
            if (event.type == SDL_FINGERUP) {
                finger.reset();
            }
            // Finger positions are 0..1 of the window.
            InputEvent e;
            e.type = type;
            e.position = {std::clamp(event.tfinger.x, 0.0f, 1.0f) * static_cast<float>(Width()),
                          (1.0f - std::clamp(event.tfinger.y, 0.0f, 1.0f)) * static_cast<float>(Height())};
            return e;
        }
        default:
            return std::nullopt;
    }
}

std::optional<InputEvent> SdlWindow::PollEvent() {
    SDL_Event event;
    while (held || SDL_PollEvent(&event) == 1) {
        if (held) {
            event = *std::exchange(held, std::nullopt);
        }
        if (auto translated = Translate(event)) {
            ++events;
            return translated;
        }
    }
    return std::nullopt;
}

void SdlWindow::SetIdle(std::optional<double> seconds) {
    idle = true;
    idleUntil.reset();
    // Beyond a day (or not a number) is as good as never: wait for input.
    constexpr double kDay = 86400;
    if (seconds && *seconds < kDay) {
        const double ticks = std::max(*seconds, 0.0) * static_cast<double>(SDL_GetPerformanceFrequency());
        idleUntil = SDL_GetPerformanceCounter() + static_cast<std::uint64_t>(ticks);
    }
}

double SdlWindow::WaitNextFrame(double targetFrameSeconds) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - lastFrame) / frequency; };
    if (idle) {
        // Nothing animates: sleep until input or the next due time. The
        // event that wakes it is held for PollEvent, in its place in order.
        constexpr int kLongestMs = 3'600'000;
        for (;;) {
            int waitMs = kLongestMs;
            if (idleUntil) {
                const Uint64 now = SDL_GetPerformanceCounter();
                if (now >= *idleUntil) {
                    break;
                }
                const double ms = static_cast<double>(*idleUntil - now) * 1000.0 / frequency;
                waitMs = static_cast<int>(std::clamp(std::ceil(ms), 1.0, static_cast<double>(kLongestMs)));
            }
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, waitMs) == 1) {
                held = event;
                break;
            }
        }
        idle = false;
        idleUntil.reset();
    }
    if (targetFrameSeconds > 0) {
        const double rest = targetFrameSeconds - elapsed();
        if (rest > 0.002) {
            SDL_Delay(static_cast<Uint32>((rest - 0.001) * 1000.0));
        }
        while (elapsed() < targetFrameSeconds) {
            // The last millisecond spins: SDL_Delay oversleeps by up to one.
        }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastFrame) / frequency;
    lastFrame = now;
    return seconds;
}

}  // namespace pushfold
