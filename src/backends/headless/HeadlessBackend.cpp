#include "backends/headless/HeadlessBackend.h"

#include <stdexcept>

namespace pushfold {

namespace {

template <class T, class Base>
T& As(Base& base) {
    auto* t = dynamic_cast<T*>(&base);
    if (!t) {
        throw std::logic_error("the engine does not run on the headless backend");
    }
    return *t;
}

}  // namespace

Backend HeadlessBackend::Make(const HeadlessOptions& options) {
    Backend b;
    b.window = std::make_unique<HeadlessWindow>(options.width, options.height, options.frameSeconds);
    static_cast<HeadlessWindow&>(*b.window).SetPixelsPerMm(options.pixelsPerMm);
    b.renderer = std::make_unique<HeadlessRenderer>();
    b.text = std::make_unique<EstimateTextMeasurer>();
    b.audio = std::make_unique<HeadlessAudio>();
    return b;
}

HeadlessWindow& HeadlessBackend::Window(Engine& engine) {
    return As<HeadlessWindow>(engine.GetWindow());
}
HeadlessRenderer& HeadlessBackend::Renderer(Engine& engine) {
    return As<HeadlessRenderer>(engine.GetRenderer());
}
HeadlessAudio& HeadlessBackend::Audio(Engine& engine) {
    return As<HeadlessAudio>(engine.GetAudio());
}

}  // namespace pushfold
