// The canvas window: queued page events, real time, no waiting (WebWindow.h).
#include "backends/web/WebWindow.h"

#include <algorithm>
#include <cmath>

#include "backends/web/WebBridge.h"
#include "engine/KeyNames.h"

namespace pushfold {

WebWindow::WebWindow()
    : width_(std::max(pushfold_js_canvas_width(), 1)),
      height_(std::max(pushfold_js_canvas_height(), 1)),
      lastMs_(pushfold_js_now_ms()) {}

std::optional<InputEvent> WebWindow::PollEvent() {
    if (events_.empty()) {
        return std::nullopt;
    }
    InputEvent event = events_.front();
    events_.pop_front();
    ++handed_;
    return event;
}

double WebWindow::WaitNextFrame(double) {
    const double now = pushfold_js_now_ms();
    const double seconds = std::max(now - lastMs_, 0.0) / 1000.0;
    lastMs_ = now;
    return seconds;
}

float WebWindow::PixelsPerUnit() const {
    const double ratio = pushfold_js_pixel_ratio();
    return ratio > 0 ? static_cast<float>(ratio) : 1.0f;
}

float WebWindow::PixelsPerMm() const {
    const double mm = pushfold_js_mm_per_unit();
    return mm > 0 ? static_cast<float>(PixelsPerUnit() / mm) : WindowDevice::PixelsPerMm();
}

void WebWindow::Pointer(InputEventType type, float x, float y) {
    InputEvent event;
    event.type = type;
    event.position = {x, static_cast<float>(height_) - y};
    events_.push_back(event);
}

void WebWindow::Resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    events_.push_back({InputEventType::Resized, {}, width_, height_});
}

bool WebWindow::Key(std::string_view key, std::string_view code) {
    std::optional<std::string> name = KeyNames::FromBrowser(key, code);
    if (!name) {
        return false;
    }
    events_.push_back(InputEvent::KeyDown(std::move(*name)));
    return true;
}

void WebWindow::Wheel(float notches) {
    if (notches != 0 && std::isfinite(notches)) {
        events_.push_back(InputEvent::Wheel(notches));
    }
}

}  // namespace pushfold
