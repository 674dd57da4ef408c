// Devices on the page and the idle-aware animation-frame loop (WebBackend.h).
#include "backends/web/WebBackend.h"

#include <emscripten.h>

#include "backends/web/WebAudio.h"
#include "backends/web/WebBridge.h"
#include "backends/web/WebRenderer.h"
#include "backends/web/WebTextMeasurer.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

struct Loop {
    Engine* engine = nullptr;
    WebBackend::AfterFrame afterFrame = nullptr;
    int quietFrames = 0;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

// The shared measurer: the renderer lays text out by the same widths.
class SharedMeasurer : public TextMeasurer {
public:
    explicit SharedMeasurer(std::shared_ptr<const WebTextMeasurer> text) : text_(std::move(text)) {}
    float LineWidth(const std::vector<TextRun>& line, float emSize) const override {
        return text_->LineWidth(line, emSize);
    }
    float LineHeight(float emSize) const override { return text_->LineHeight(emSize); }

private:
    std::shared_ptr<const WebTextMeasurer> text_;
};

}  // namespace

Backend WebBackend::Make() {
    auto text = std::make_shared<WebTextMeasurer>();
    Backend backend;
    backend.window = std::make_unique<WebWindow>();
    backend.renderer = std::make_unique<WebRenderer>(text);
    backend.text = std::make_unique<SharedMeasurer>(text);
    backend.audio = std::make_unique<WebAudio>();
    Log::Info("canvas " + std::to_string(backend.window->Width()) + " x " +
              std::to_string(backend.window->Height()) + " device pixels, renderer canvas 2d");
    return backend;
}

WebWindow& WebBackend::Window(Engine& engine) {
    return dynamic_cast<WebWindow&>(engine.GetWindow());
}

void WebBackend::Start(Engine& engine, AfterFrame afterFrame) {
    TheLoop() = {&engine, afterFrame, 0};
    pushfold_js_schedule(0);
}

void WebBackend::Wake() {
    TheLoop().quietFrames = 0;
    pushfold_js_schedule(0);
}

}  // namespace pushfold

using pushfold::TheLoop;

// One animation frame, called by the page; it asks for the next itself.
extern "C" EMSCRIPTEN_KEEPALIVE void pushfold_web_frame() {
    auto& loop = TheLoop();
    if (loop.engine == nullptr) {
        return;
    }
    pushfold::Engine& engine = *loop.engine;
    pushfold::WebWindow& window = pushfold::WebBackend::Window(engine);
    pushfold::Scheduler& scheduler = engine.GetScene().GetScheduler();
    pushfold::Clock& clock = engine.GetClock();
    const std::uint64_t events = window.EventCount();
    const std::uint64_t resumes = scheduler.ResumeCount();
    engine.StepFrame();
    const bool wanted = loop.afterFrame != nullptr && loop.afterFrame();
    const bool busy = wanted || window.EventCount() != events || scheduler.ResumeCount() != resumes;
    loop.quietFrames = busy ? 0 : loop.quietFrames + 1;
    const std::optional<double> wake = scheduler.NextWakeTime();
    const double frame = clock.TargetFrameSeconds() > 0 ? clock.TargetFrameSeconds() : 1.0 / 60.0;
    const double untilWake = wake ? (*wake - clock.Time()) : 0.0;
    if (loop.quietFrames >= 2 && (!wake || untilWake > frame)) {
        // Asleep until input, or until the routine is due in real time.
        const bool timed = wake && clock.TimeScale() > 0;
        pushfold_js_schedule(timed ? untilWake / clock.TimeScale() * 1000.0 : -1);
    } else {
        pushfold_js_schedule(0);
    }
}

// Input from the page, in device pixels from the top-left; it wakes the loop.
extern "C" EMSCRIPTEN_KEEPALIVE void pushfold_web_pointer(int type, float x, float y) {
    auto& loop = TheLoop();
    if (loop.engine == nullptr) {
        return;
    }
    static constexpr pushfold::InputEventType kTypes[] = {pushfold::InputEventType::PointerDown,
                                                          pushfold::InputEventType::PointerMove,
                                                          pushfold::InputEventType::PointerUp};
    if (type < 0 || type > 2) {
        return;
    }
    pushfold::WebBackend::Window(*loop.engine).Pointer(kTypes[type], x, y);
    loop.quietFrames = 0;
    pushfold_js_schedule(0);
}

// Something the frames show arrived (a decoded image): draw again.
extern "C" EMSCRIPTEN_KEEPALIVE void pushfold_web_wake() {
    if (TheLoop().engine != nullptr) {
        pushfold::WebBackend::Wake();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void pushfold_web_resize(int width, int height) {
    auto& loop = TheLoop();
    if (loop.engine == nullptr) {
        return;
    }
    pushfold::WebBackend::Window(*loop.engine).Resize(width, height);
    loop.quietFrames = 0;
    pushfold_js_schedule(0);
}

// A keydown from the page: its `key` and `code`. 1 when the engine took it.
extern "C" EMSCRIPTEN_KEEPALIVE int pushfold_web_key(const char* key, const char* code) {
    auto& loop = TheLoop();
    if (loop.engine == nullptr || key == nullptr || code == nullptr) {
        return 0;
    }
    if (!pushfold::WebBackend::Window(*loop.engine).Key(key, code)) {
        return 0;
    }
    loop.quietFrames = 0;
    pushfold_js_schedule(0);
    return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void pushfold_web_wheel(float notches) {
    auto& loop = TheLoop();
    if (loop.engine == nullptr) {
        return;
    }
    pushfold::WebBackend::Window(*loop.engine).Wheel(notches);
    loop.quietFrames = 0;
    pushfold_js_schedule(0);
}
