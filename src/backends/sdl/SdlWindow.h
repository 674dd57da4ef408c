// The desktop window. Implements: a resizable, high-DPI aware window
// (1280 x 720 by default, full screen by option or F11), mouse and touch as
// one pointer in drawable pixels with y up, resize and quit (window close,
// SIGINT, SIGTERM) as events, frame pacing, and sleeping while idle until
// input or a due time. Lacks: multi-touch (only the first finger drives the
// pointer), keyboard input beyond F11, and window icons.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/SdlLibraries.h"
#include "engine/WindowDevice.h"

namespace pushfold {

enum class WindowMode { Windowed, Fullscreen };

struct WindowOptions {
    std::string title = "pushfold";
    int width = 1280;
    int height = 720;
    WindowMode mode = WindowMode::Windowed;
};

class SdlWindow : public WindowDevice {
public:
    // Null (and `error` set) when no window can be opened.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    std::optional<InputEvent> PollEvent() override;
    int Width() const override;
    int Height() const override;
    double WaitNextFrame(double targetFrameSeconds) override;
    // Drawable pixels per window point (2 on a typical high-DPI screen).
    float PixelsPerUnit() const override;

    // Until the next WaitNextFrame: nothing is due for `seconds` from now
    // (none: nothing at all), so it may sleep that long unless input comes.
    void SetIdle(std::optional<double> seconds);
    // Events handed to the engine so far.
    std::uint64_t EventCount() const { return events; }
    void ToggleFullscreen();
    bool IsFullscreen() const;
    SDL_Window* Native() const { return window; }

    // Translates one SDL event; none for events the engine does not take.
    // Public so tests can feed synthetic events without a queue.
    std::optional<InputEvent> Translate(const SDL_Event& event);

private:
    SdlWindow(std::shared_ptr<SdlLibraries> libraries, SDL_Window* window);
    InputEvent PointerAt(InputEventType type, float windowX, float windowY) const;

    std::shared_ptr<SdlLibraries> libraries;
    SDL_Window* window;
    std::uint64_t lastFrame = 0;
    bool idle = false;
    std::optional<std::uint64_t> idleUntil;  // performance counter; none: until input
    std::optional<SDL_FingerID> finger;      // the finger that drives the pointer
    std::uint64_t events = 0;
    std::optional<SDL_Event> held;  // the event that ended an idle sleep
};

}  // namespace pushfold
