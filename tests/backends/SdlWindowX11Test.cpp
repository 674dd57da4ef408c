// The window on a real X server with no window manager (Xvfb), where nobody
// carries out a full-screen switch. Skipped when Xvfb is not installed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "backends/sdl/SdlWindow.h"

// SDL's X11 driver starts D-Bus, which keeps a buffer for the life of the
// process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace pushfold {
namespace {

// An Xvfb of 1440 x 900 on a display it picks itself, for one test.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1440x900x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[16] = {};
        const ssize_t got = pid_ > 0 ? read(fds[0], buffer, sizeof buffer - 1) : -1;
        close(fds[0]);
        if (got > 0) {
            display_ = ":" + std::string(buffer, static_cast<size_t>(got - (buffer[got - 1] == '\n' ? 1 : 0)));
        }
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(SdlWindowX11, FullScreenThatNobodyCarriesOutIsRefittedToTheRealWindow) {
    Xvfb server;
    if (server.Display().empty()) {
        GTEST_SKIP() << "no Xvfb to run an X server";
    }
    SDL_setenv("DISPLAY", server.Display().c_str(), 1);
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    auto window = SdlWindow::Open({}, error);
    if (!window) {
        GTEST_SKIP() << "the X server took no window: " << error;
    }
    ASSERT_EQ(window->Width(), 1280);

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    window->Translate(f11);
    // The check runs kRefitDelayMs after the key; a busy machine may take longer.
    bool refitted = false;
    for (int tries = 0; tries < 100 && !refitted; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (auto event = window->PollEvent()) {
            refitted = refitted ||
                       (event->type == InputEventType::Resized && event->width == 1280 && event->height == 720);
        }
    }
    EXPECT_TRUE(refitted) << "the engine hears of the real size";
    EXPECT_EQ(window->Width(), 1280);
    EXPECT_EQ(window->Height(), 720);
    EXPECT_FALSE(window->IsFullscreen());
}

}  // namespace
}  // namespace pushfold
