#include "engine/Engine.h"

#include <stdexcept>

#include "engine/TemplateLoader.h"

namespace pushfold {

namespace {
Engine* current = nullptr;
}

Engine::Engine(Backend backend, BuildKind build) : backend_(std::move(backend)) {
    if (!backend_.window || !backend_.renderer || !backend_.text || !backend_.audio) {
        throw std::invalid_argument("Engine: the backend lacks a device");
    }
    scene_ = std::make_unique<Scene>();
    scene_->SetDevices(
        {backend_.window.get(), backend_.renderer.get(), backend_.text.get(), backend_.audio.get()});
    Screen& screen = scene_->GetScreen();
    screen.width = backend_.window->Width();
    screen.height = backend_.window->Height();
    screen.pixelsPerMm = backend_.window->PixelsPerMm();
    screen.build = build;
    TemplateLoader::Global().SetCompact(screen.IsCompact());
    drawListSource_ = [this]() -> const DrawList& { return LastDrawList(); };
    current = this;
}

Engine::~Engine() {
    // The scene's teardown still reaches the devices (audio sources let go).
    scene_.reset();
    if (current == this) {
        current = nullptr;
    }
}

Engine* Engine::Current() {
    return current;
}

void Engine::StepFrame() {
    Clock& clock = scene_->GetClock();
    const double seconds = backend_.window->WaitNextFrame(clock.TargetFrameSeconds());
    clock.Advance(seconds);
    backend_.audio->Update(seconds);
    while (auto event = backend_.window->PollEvent()) {
        switch (event->type) {
            case InputEventType::Quit:
                quitting_ = true;
                break;
            case InputEventType::Resized:
                scene_->GetScreen().width = event->width;
                scene_->GetScreen().height = event->height;
                // A move to another display, or a new zoom in a page.
                scene_->GetScreen().pixelsPerMm = backend_.window->PixelsPerMm();
                // What is built from now on takes the form of the new size;
                // the layout controller rebuilds what is shown.
                TemplateLoader::Global().SetCompact(scene_->GetScreen().IsCompact());
                scene_->ScreenChanged();
                break;
            case InputEventType::KeyDown:
                keys_.Queue(*event);
                break;
            default:
                pointer_.Queue(*event);
                break;
        }
    }
    pointer_.Deliver(*scene_);
    keys_.Deliver(*scene_);
    scene_->Step();
    drawListStale_ = true;
    backend_.renderer->RenderFrame(drawListSource_, scene_->GetCamera(), scene_->GetScreen());
}

const DrawList& Engine::LastDrawList() const {
    if (drawListStale_) {
        scene_->BuildDrawList(drawList_);
        drawListStale_ = false;
    }
    return drawList_;
}

void Engine::Run() {
    while (!quitting_) {
        StepFrame();
    }
}

}  // namespace pushfold
