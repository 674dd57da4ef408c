#pragma once

#include <memory>

#include "engine/AudioDevice.h"
#include "engine/DrawList.h"
#include "engine/KeyInput.h"
#include "engine/PointerInput.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TextMeasurer.h"
#include "engine/WindowDevice.h"

namespace pushfold {

// What a backend hands the engine; the engine owns the devices.
struct Backend {
    std::unique_ptr<WindowDevice> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<TextMeasurer> text;
    std::unique_ptr<AudioDevice> audio;
};

// The running app: the scene (with its clock and scheduler), the pointer and
// the devices. One frame (StepFrame), in this order:
//   1. wait for the frame, advance the scaled clock, read window events
//   2. deliver the queued pointer events (hit-test at delivery), then keys
//   3-5. the scene's step (Scene::Step): Start of newly enabled components,
//        resume due routines in start order, free destroyed nodes
//   6. build the draw list and render it (for a renderer that draws nothing
//      per frame, the list is built when first asked for after the frame)
class Engine {
public:
    explicit Engine(Backend backend, BuildKind build = BuildKind::Release);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine created last and still alive, or null: for class-level code
    // that has no node to start from (global volume, screen size).
    static Engine* Current();

    Scene& GetScene() { return *scene_; }
    Clock& GetClock() { return scene_->GetClock(); }
    const Screen& GetScreen() const { return scene_->GetScreen(); }
    PointerInput& GetPointer() { return pointer_; }
    KeyInput& GetKeys() { return keys_; }
    WindowDevice& GetWindow() { return *backend_.window; }
    Renderer& GetRenderer() { return *backend_.renderer; }
    TextMeasurer& GetTextMeasurer() { return *backend_.text; }
    AudioDevice& GetAudio() { return *backend_.audio; }

    void StepFrame();
    // Frames until Quit (or the window closes).
    void Run();
    void Quit() { quitting_ = true; }
    bool IsQuitting() const { return quitting_; }

    // What the last frame drew.
    const DrawList& LastDrawList() const;

private:
    Backend backend_;
    std::unique_ptr<Scene> scene_;
    PointerInput pointer_;
    KeyInput keys_;
    mutable DrawList drawList_;
    mutable bool drawListStale_ = false;  // a frame ended since drawList_ was built
    DrawListSource drawListSource_;
    bool quitting_ = false;
};

}  // namespace pushfold
