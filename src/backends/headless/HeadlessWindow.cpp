#include "backends/headless/HeadlessWindow.h"

namespace pushfold {

std::optional<InputEvent> HeadlessWindow::PollEvent() {
    if (events_.empty()) {
        return std::nullopt;
    }
    InputEvent e = events_.front();
    events_.pop_front();
    if (e.type == InputEventType::Resized) {
        width_ = e.width;
        height_ = e.height;
    }
    return e;
}

}  // namespace pushfold
