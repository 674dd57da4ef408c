// Window, pointer from mouse and first finger, pacing and idle sleep; no multi-touch (SdlWindow.h).
#include "backends/sdl/SdlWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <utility>

#include "backends/sdl/X11WindowSize.h"

namespace pushfold {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The drivers that show a window on a screen. Without a display SDL falls
// back to ones that show nothing ("offscreen", "dummy", "evdev").
constexpr std::string_view kDisplayDrivers[] = {"x11",     "wayland",  "kmsdrm", "KMSDRM_LEGACY", "RPI",
                                                "vivante", "directfb", "cocoa",  "windows"};

}  // namespace

bool SdlWindow::DriverIsADisplay(std::string_view driver, const char* requested) {
    if (requested != nullptr) {
        std::string_view rest = requested;
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            if (SameName(Trimmed(rest.substr(0, comma)), driver)) {
                return true;
            }
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
    }
    return std::any_of(std::begin(kDisplayDrivers), std::end(kDisplayDrivers),
                       [driver](std::string_view known) { return SameName(known, driver); });
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    auto libraries = SdlLibraries::Acquire(SdlSubsystem::Video, error);
    if (!libraries) {
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || !DriverIsADisplay(driver, SDL_getenv("SDL_VIDEODRIVER"))) {
        error = std::string("no display: SDL found only the \"") + (driver ? driver : "none") +
                "\" video driver, which shows no window";
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.mode == WindowMode::Fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(options.width, 1),
                   std::max(options.height, 1)};
    // Only a real screen has an area to fit; the stand-in drivers a test
    // asks for make one up.
    SDL_Rect usable;
    if (DriverIsADisplay(driver, nullptr) && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        place = FitToArea(place.w, place.h, usable);
    }
    // Below this the screen's texts and buttons are too small to use.
    place.w = std::max(place.w, kMinimumWidth);
    place.h = std::max(place.h, kMinimumHeight);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kMinimumWidth, kMinimumHeight);
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(libraries), window));
}

SDL_Rect SdlWindow::FitToArea(int width, int height, const SDL_Rect& area) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (area.w <= 0 || area.h <= 0) {
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    }
    if (width > area.w || height > area.h) {
        // Shrunk as a whole, so the window keeps the shape asked for.
        const double scale =
            std::min(static_cast<double>(area.w) / width, static_cast<double>(area.h) / height);
        width = std::clamp(static_cast<int>(width * scale), 1, area.w);
        height = std::clamp(static_cast<int>(height * scale), 1, area.h);
    }
    return {area.x + (area.w - width) / 2, area.y + (area.h - height) / 2, width, height};
}

SdlWindow::SdlWindow(std::shared_ptr<SdlLibraries> libraries, SDL_Window* window)
    : libraries_(std::move(libraries)), window_(window), lastFrame_(SDL_GetPerformanceCounter()) {}

SdlWindow::~SdlWindow() = default;

int SdlWindow::Width() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
    return w;
}

int SdlWindow::Height() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
    return h;
}

float SdlWindow::PixelsPerUnit() const {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
    return pointsW > 0 ? static_cast<float>(Width()) / static_cast<float>(pointsW) : 1.0f;
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_.get(), IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // A window manager answers within moments; then the size SDL believes is
    // checked against the one the window really has.
    refitAt_ = SDL_GetPerformanceCounter() + SDL_GetPerformanceFrequency() * kRefitDelayMs / 1000;
}

bool SdlWindow::RefitToRealSize() {
    const std::optional<SDL_Point> real = X11WindowSize(window_.get());
    if (!real || real->x <= 0 || real->y <= 0) {
        return false;
    }
    int believedW = 0, believedH = 0;
    SDL_GetWindowSize(window_.get(), &believedW, &believedH);
    if (real->x == believedW && real->y == believedH) {
        return false;
    }
    // Nobody carried out the switch (no window manager): drop it, and draw for
    // the window as it really is.
    if (IsFullscreen()) {
        SDL_SetWindowFullscreen(window_.get(), 0);
    }
    SDL_SetWindowSize(window_.get(), real->x, real->y);
    return true;
}

InputEvent SdlWindow::PointerAt(InputEventType type, float windowX, float windowY) const {
    // Mouse positions come in window points; on a high-DPI screen the
    // drawable has more pixels than that.
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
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
            // A window shown again needs a frame drawn as much as a resized one.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                return InputEvent{InputEventType::Resized, {}, Width(), Height()};
            }
            return std::nullopt;
        case SDL_KEYDOWN: {
            // One press, one event: a held key answers once.
            if (event.key.repeat != 0) {
                return std::nullopt;
            }
            if (event.key.keysym.sym == SDLK_F11) {
                ToggleFullscreen();
                return std::nullopt;
            }
            // Shortcuts of the desktop (Ctrl+A, Alt+F4) are not answers.
            if ((event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) {
                return std::nullopt;
            }
            const char* name = SDL_GetKeyName(event.key.keysym.sym);
            if (name == nullptr || *name == '\0') {
                return std::nullopt;
            }
            return InputEvent::KeyDown(name);
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const float notches =
                sign * (event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y));
            if (notches == 0) {
                return std::nullopt;
            }
            return InputEvent::Wheel(notches);
        }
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
            if (event.type == SDL_FINGERDOWN && !finger_) {
                finger_ = event.tfinger.fingerId;
            }
            if (!finger_ || *finger_ != event.tfinger.fingerId) {
                return std::nullopt;
            }
            InputEventType type = event.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                  : event.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                               : InputEventType::PointerMove;
            if (event.type == SDL_FINGERUP) {
                finger_.reset();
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
    // Nothing can have been aimed at a window that shows nothing yet, and
    // reading X's queue costs round trips: the first frame is shown first.
    if (firstFrame_) {
        return std::nullopt;
    }
    if (refitAt_ && SDL_GetPerformanceCounter() >= *refitAt_) {
        refitAt_.reset();
        if (RefitToRealSize()) {
            ++events_;
            return InputEvent{InputEventType::Resized, {}, Width(), Height()};
        }
    }
    SDL_Event event;
    while (held_ || SDL_PollEvent(&event) == 1) {
        if (held_) {
            event = *std::exchange(held_, std::nullopt);
        }
        if (auto translated = Translate(event)) {
            ++events_;
            return translated;
        }
    }
    return std::nullopt;
}

void SdlWindow::SetIdle(std::optional<double> seconds) {
    idle_ = true;
    idleUntil_.reset();
    // Beyond a day (or not a number) is as good as never: wait for input.
    constexpr double kDay = 86400;
    if (seconds && *seconds < kDay) {
        const double ticks = std::max(*seconds, 0.0) * static_cast<double>(SDL_GetPerformanceFrequency());
        idleUntil_ = SDL_GetPerformanceCounter() + static_cast<std::uint64_t>(ticks);
    }
}

double SdlWindow::WaitNextFrame(double targetFrameSeconds) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / frequency; };
    if (idle_ && !held_) {
        // Nothing animates: sleep until input or the next due time. The
        // event that wakes it is held for PollEvent, in its place in order.
        constexpr int kLongestMs = 3'600'000;
        for (;;) {
            int waitMs = kLongestMs;
            // A pending size check wakes it as a due time does.
            std::optional<Uint64> due = idleUntil_;
            if (refitAt_) {
                due = due ? std::min(*due, *refitAt_) : *refitAt_;
            }
            if (due) {
                const Uint64 now = SDL_GetPerformanceCounter();
                if (now >= *due) {
                    break;
                }
                const double ms = static_cast<double>(*due - now) * 1000.0 / frequency;
                waitMs = static_cast<int>(std::clamp(std::ceil(ms), 1.0, static_cast<double>(kLongestMs)));
            }
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, waitMs) == 1) {
                held_ = event;
                break;
            }
        }
        idle_ = false;
        idleUntil_.reset();
    }
    // The first frame is not held back: the window has shown nothing yet.
    const bool first = !std::exchange(pacing_, true);
    firstFrame_ = first;
    if (targetFrameSeconds > 0 && !first) {
        const double rest = targetFrameSeconds - elapsed();
        if (rest > 0.002) {
            SDL_Delay(static_cast<Uint32>((rest - 0.001) * 1000.0));
        }
        while (elapsed() < targetFrameSeconds) {
            // The last millisecond spins: SDL_Delay oversleeps by up to one.
        }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastFrame_) / frequency;
    lastFrame_ = now;
    return seconds;
}

}  // namespace pushfold
