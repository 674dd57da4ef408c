// Builds the SDL devices and runs the idle-sleeping frame loop (SdlBackend.h).
#include "backends/sdl/SdlBackend.h"

#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlTextMeasurer.h"
#include "platform/Log.h"

namespace pushfold {

// Assembles the window, renderer, text measurer and audio into one Backend, and drives the
// engine's frames until it quits. Make opens the window first because the renderer is created on
// it, and gives the renderer and the measurer the same font cache, so text is measured with the
// faces it is drawn with. Run compares event and resume counters around each frame to tell busy
// frames from quiet ones, and lets the window idle after two quiet ones.
std::optional<Backend> SdlBackend::Make(const SdlOptions& options, std::string& error) {
    auto window = SdlWindow::Open(options.window, error);
    if (!window) {
        return std::nullopt;
    }
    auto fonts = std::make_shared<FontCache>();
    auto renderer = SdlRenderer::Create(*window, fonts, options.renderer, error);
    if (!renderer) {
        return std::nullopt;
    }
    Log::Info("window " + std::to_string(window->Width()) + " x " + std::to_string(window->Height()) +
              " pixels, renderer " + renderer->Name());
    Backend backend;
    backend.window = std::move(window);
    backend.renderer = std::move(renderer);
    backend.text = std::make_unique<SdlTextMeasurer>(fonts);
    backend.audio = std::make_unique<SdlAudio>();
    return backend;
}

SdlWindow& SdlBackend::Window(Engine& engine) {
    // Throws std::bad_cast when the engine was built on another kind of window.
    return dynamic_cast<SdlWindow&>(engine.GetWindow());
}

SdlRenderer& SdlBackend::Renderer(Engine& engine) {
    return dynamic_cast<SdlRenderer&>(engine.GetRenderer());
}

void SdlBackend::Run(Engine& engine) {
    SdlWindow& window = Window(engine);
    Scheduler& scheduler = engine.GetScene().GetScheduler();
    Clock& clock = engine.GetClock();
    int quietFrames = 0;
    while (!engine.IsQuitting()) {
        // Both counters are read before the frame, so any change afterwards happened during it.
        const std::uint64_t events = window.EventCount();
        const std::uint64_t resumes = scheduler.ResumeCount();
        engine.StepFrame();
        const bool input = window.EventCount() != events;
        const bool ranRoutine = scheduler.ResumeCount() != resumes;
        quietFrames = input || ranRoutine ? 0 : quietFrames + 1;
        const std::optional<double> wake = scheduler.NextWakeTime();
        const double frame = clock.TargetFrameSeconds() > 0 ? clock.TargetFrameSeconds() : 1.0 / 60.0;
        const double untilWake = wake ? (*wake - clock.Time()) : 0.0;
        // A second frame still lets components enabled by the last busy one
        // start; a routine due within a frame keeps the loop running.
        if (quietFrames >= 2 && (!wake || untilWake > frame)) {
            std::optional<double> sleep;
            if (wake && clock.TimeScale() > 0) {
                // Wake times are in scaled clock time: 1 second away at scale 0.5 is 2 real
                // seconds. At scale 0 the wake time never comes nearer, so no limit is passed.
                sleep = untilWake / clock.TimeScale();
            }
            window.SetIdle(sleep);
        }
    }
}

}  // namespace pushfold
