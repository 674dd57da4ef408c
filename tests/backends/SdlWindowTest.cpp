// The window on SDL's dummy video driver: events become the engine's
// pointer, resize and quit events; frames are paced and idle frames sleep.
#include "backends/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <optional>
#include <string>

namespace pushfold {
namespace {

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = SdlWindow::Open({}, error);
        ASSERT_TRUE(window) << error;
    }
    std::unique_ptr<SdlWindow> window;
};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlWindowDriver, OnlyARealDisplayOrTheOneAskedForCounts) {
    struct Case {
        const char* driver;
        const char* requested;  // SDL_VIDEODRIVER, null when unset
        bool counts;
    };
    const Case cases[] = {
        {"x11", nullptr, true},        {"wayland", nullptr, true}, {"KMSDRM", nullptr, true},
        {"offscreen", nullptr, false}, {"dummy", nullptr, false},  {"evdev", nullptr, false},
        {"dummy", "dummy", true},      {"DUMMY", "dummy", true},   {"offscreen", "x11,offscreen", true},
        {"offscreen", "x11", false},   {"offscreen", "", false},   {"dummy", " dummy ", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlWindow::DriverIsADisplay(c.driver, c.requested), c.counts)
            << c.driver << " asked " << (c.requested ? c.requested : "(unset)");
    }
}

TEST_F(SdlWindowTest, OpensAtTheDesignSize) {
    EXPECT_EQ(window->Width(), 1280);
    EXPECT_EQ(window->Height(), 720);
    EXPECT_FALSE(window->IsFullscreen());
}

// In order: the finger cases depend on which finger is down.
TEST_F(SdlWindowTest, MouseAndTouchDriveOnePointerWithYUp) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::optional<InputEventType> type;
        Vector2 position;
    };
    const Case cases[] = {
        {"mouse down", MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20), InputEventType::PointerDown, {100, 700}},
        {"mouse move", MouseMotion(300, 360), InputEventType::PointerMove, {300, 360}},
        {"mouse up", MouseButton(SDL_MOUSEBUTTONUP, 1279, 719), InputEventType::PointerUp, {1279, 1}},
        {"right button", MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), std::nullopt, {}},
        {"mouse made from a touch",
         MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         std::nullopt,
         {}},
        {"motion made from a touch", MouseMotion(5, 5, SDL_TOUCH_MOUSEID), std::nullopt, {}},
        {"finger down", Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), InputEventType::PointerDown, {640, 540}},
        {"second finger", Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), std::nullopt, {}},
        {"second finger moves", Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), std::nullopt, {}},
        {"finger moves", Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f), InputEventType::PointerMove, {960, 360}},
        {"finger up", Finger(SDL_FINGERUP, 7, 1.0f, 1.0f), InputEventType::PointerUp, {1280, 0}},
        {"then another finger leads",
         Finger(SDL_FINGERDOWN, 9, 0.0f, 0.0f),
         InputEventType::PointerDown,
         {0, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<InputEvent> got = window->Translate(c.event);
        ASSERT_EQ(got.has_value(), c.type.has_value());
        if (got) {
            EXPECT_EQ(got->type, *c.type);
            EXPECT_FLOAT_EQ(got->position.x, c.position.x);
            EXPECT_FLOAT_EQ(got->position.y, c.position.y);
        }
    }
}

TEST_F(SdlWindowTest, QuitResizeAndFullscreenKey) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_TRUE(window->Translate(quit));
    EXPECT_EQ(window->Translate(quit)->type, InputEventType::Quit);

    SDL_SetWindowSize(window->Native(), 800, 600);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    std::optional<InputEvent> got = window->Translate(resized);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->type, InputEventType::Resized);
    EXPECT_EQ(got->width, 800);
    EXPECT_EQ(got->height, 600);

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    EXPECT_FALSE(window->Translate(f11)) << "handled by the window itself";
    EXPECT_TRUE(window->IsFullscreen());
    f11.key.repeat = 1;
    window->Translate(f11);
    EXPECT_TRUE(window->IsFullscreen()) << "a held key does not flip it back and forth";
    f11.key.repeat = 0;
    window->Translate(f11);
    EXPECT_FALSE(window->IsFullscreen());
}

// Smaller than this the screens are unusable: neither a resize nor --size
// goes below it.
TEST_F(SdlWindowTest, NeverSmallerThan640By360) {
    SDL_SetWindowSize(window->Native(), 100, 50);
    EXPECT_EQ(window->Width(), 640);
    EXPECT_EQ(window->Height(), 360);
    window.reset();
    std::string error;
    WindowOptions tiny;
    tiny.width = 100;
    tiny.height = 50;
    window = SdlWindow::Open(tiny, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->Width(), 640);
    EXPECT_EQ(window->Height(), 360);
}

// Keys go to the engine by SDL's name; a held key, a desktop shortcut and
// F11 (the window's own) do not.
TEST_F(SdlWindowTest, KeysAndTheWheelBecomeEngineEvents) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Uint8 repeat;
        const char* name;  // null: not handed on
    };
    for (const Case& c :
         {Case{SDLK_f, KMOD_NONE, 0, "F"}, Case{SDLK_LEFT, KMOD_NONE, 0, "Left"},
          Case{SDLK_ESCAPE, KMOD_NONE, 0, "Escape"}, Case{SDLK_RETURN, KMOD_NONE, 0, "Return"},
          Case{SDLK_KP_ENTER, KMOD_NONE, 0, "Keypad Enter"}, Case{SDLK_1, KMOD_NONE, 0, "1"},
          Case{SDLK_a, KMOD_LSHIFT, 0, "A"}, Case{SDLK_a, KMOD_LCTRL, 0, nullptr},
          Case{SDLK_F4, KMOD_LALT, 0, nullptr}, Case{SDLK_f, KMOD_NONE, 1, nullptr}}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sym;
        e.key.keysym.mod = c.mod;
        e.key.repeat = c.repeat;
        const std::optional<InputEvent> got = window->Translate(e);
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        if (c.name == nullptr) {
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(got->type, InputEventType::KeyDown);
        EXPECT_EQ(got->key, c.name);
    }

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    std::optional<InputEvent> got = window->Translate(wheel);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->type, InputEventType::Scroll);
    EXPECT_EQ(got->scroll, -2);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(window->Translate(wheel)->scroll, 2) << "natural scrolling reads as the wheel";
    wheel.wheel.y = 0;
    wheel.wheel.x = 3;
    EXPECT_FALSE(window->Translate(wheel)) << "sideways only";
}

TEST(SdlWindowFit, AWindowLargerThanTheUsableAreaShrinksOntoIt) {
    struct Case {
        int width, height;
        SDL_Rect area;
        SDL_Rect placed;
    };
    for (const Case& c : {
             Case{1280, 720, {0, 0, 1920, 1040}, {320, 160, 1280, 720}},
             Case{1920, 1080, {0, 0, 1024, 768}, {0, 96, 1024, 576}},
             Case{2560, 1440, {1920, 28, 1440, 872}, {1920, 59, 1440, 810}},  // a second screen, a top bar
             Case{800, 2000, {0, 0, 1366, 700}, {543, 0, 280, 700}},
         }) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const SDL_Rect got = SdlWindow::FitToArea(c.width, c.height, c.area);
        EXPECT_EQ(got.x, c.placed.x);
        EXPECT_EQ(got.y, c.placed.y);
        EXPECT_EQ(got.w, c.placed.w);
        EXPECT_EQ(got.h, c.placed.h);
    }
}

TEST_F(SdlWindowTest, SigtermArrivesAsQuit) {
    ASSERT_EQ(std::raise(SIGTERM), 0);
    std::optional<InputEvent> got;
    for (int i = 0; i < 10 && !got; ++i) {
        got = window->PollEvent();
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(got->type, InputEventType::Quit);
}

TEST_F(SdlWindowTest, TheFirstFrameIsNotHeldBackByTheTarget) {
    EXPECT_LT(window->WaitNextFrame(10.0), 5.0);
}

TEST_F(SdlWindowTest, TheFirstFrameIsShownBeforeInputIsReadAndNoneIsLost) {
    SDL_Event click = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    SDL_PushEvent(&click);
    window->SetIdle(std::nullopt);  // wakes at once for what is queued, and holds it
    window->WaitNextFrame(0);
    EXPECT_FALSE(window->PollEvent());
    window->SetIdle(std::nullopt);  // an idle second frame does not wait over it
    EXPECT_LT(window->WaitNextFrame(0), 5.0);
    bool pressed = false;
    while (const std::optional<InputEvent> got = window->PollEvent()) {
        pressed = pressed || got->type == InputEventType::PointerDown;
    }
    EXPECT_TRUE(pressed);
}

TEST_F(SdlWindowTest, FramesTakeAtLeastTheTargetAndIdleSleepsUntilDueOrInput) {
    while (window->PollEvent()) {
        // the window's own start-up events would end a sleep at once
    }
    window->WaitNextFrame(0);
    EXPECT_GE(window->WaitNextFrame(1.0 / 60.0), 1.0 / 60.0);

    window->SetIdle(0.1);
    EXPECT_GE(window->WaitNextFrame(1.0 / 60.0), 0.1);

    // Input ends an open-ended sleep; the event stays queued for the frame.
    SDL_Event click = MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    SDL_PushEvent(&click);
    window->SetIdle(std::nullopt);
    EXPECT_LT(window->WaitNextFrame(1.0 / 60.0), 5.0);
    std::optional<InputEvent> got = window->PollEvent();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->type, InputEventType::PointerDown);
    EXPECT_EQ(window->EventCount(), 1u);

    // A wait too long to count in ticks sleeps until input, like no wait at all.
    for (double seconds : {1e30, std::numeric_limits<double>::infinity(), std::nan("")}) {
        SDL_PushEvent(&click);
        window->SetIdle(seconds);
        EXPECT_LT(window->WaitNextFrame(1.0 / 60.0), 5.0) << seconds;
        EXPECT_TRUE(window->PollEvent());
    }
}

}  // namespace
}  // namespace pushfold
