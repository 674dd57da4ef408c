// The desktop window. Implements: a resizable, high-DPI aware window
// (1280 x 720 by default, shrunk to the display's usable area when asked
// larger, never below 640 x 360, full screen by option or F11, refitted to the
// size the window really got when no window manager carries F11 out), mouse and touch as one pointer in
// drawable pixels with y up, the wheel, key presses by SDL key name (no
// repeats, none with Ctrl, Alt or the system key), resize and quit (window
// close, SIGINT, SIGTERM) as events, frame pacing, and sleeping while idle
// until input or a due time. Lacks: multi-touch (only the first finger drives
// the pointer), text input, and window icons.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backends/sdl/SdlLibraries.h"
#include "backends/sdl/SdlOwned.h"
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
    // The smallest window the screens stay usable in.
    static constexpr int kMinimumWidth = 640;
    static constexpr int kMinimumHeight = 360;
    // How long after F11 the window's real size is checked.
    static constexpr int kRefitDelayMs = 400;

    // Null (and `error` set) when no window can be opened, or when SDL found
    // no display and fell back to a driver that shows nothing.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    // Whether SDL's video driver puts a window on a screen: a real display
    // driver, or any driver SDL_VIDEODRIVER (`requested`, null when unset; a
    // comma-separated list) asks for by name.
    static bool DriverIsADisplay(std::string_view driver, const char* requested);
    // Where a window of that size goes on a display's usable area: as asked,
    // centred, or shrunk to fit (keeping its shape) when larger.
    static SDL_Rect FitToArea(int width, int height, const SDL_Rect& area);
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
    std::uint64_t EventCount() const { return events_; }
    // Asks for full screen or back; kRefitDelayMs later the next PollEvent
    // checks the size the window really got (RefitToRealSize).
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // When the window system gave the window another size than SDL believes
    // (X11 without a window manager ignores full-screen switches), drops the
    // switch and sets SDL to the real size. True when it changed anything.
    bool RefitToRealSize();
    SDL_Window* Native() const { return window_.get(); }

    // Translates one SDL event; none for events the engine does not take.
    // Public so tests can feed synthetic events without a queue.
    std::optional<InputEvent> Translate(const SDL_Event& event);

private:
    SdlWindow(std::shared_ptr<SdlLibraries> libraries, SDL_Window* window);
    InputEvent PointerAt(InputEventType type, float windowX, float windowY) const;

    std::shared_ptr<SdlLibraries> libraries_;
    WindowPtr window_;  // after the libraries, which must outlive it
    std::uint64_t lastFrame_ = 0;
    bool pacing_ = false;  // set after the first frame
    bool firstFrame_ = false;  // within the first frame: input waits for the second
    bool idle_ = false;
    std::optional<std::uint64_t> idleUntil_;  // performance counter; none: until input
    std::optional<SDL_FingerID> finger_;      // the finger that drives the pointer
    std::uint64_t events_ = 0;
    std::optional<SDL_Event> held_;  // the event that ended an idle sleep
    std::optional<std::uint64_t> refitAt_;  // performance counter: when to check the real size
};

}  // namespace pushfold
