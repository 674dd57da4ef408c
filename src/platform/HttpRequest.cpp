#include "platform/HttpRequest.h"

namespace pushfold {

HttpRequest::HttpRequest(Method method, std::string url, HttpForm form, HttpOptions options)
    : method_(method), url_(std::move(url)), form_(std::move(form)), options_(std::move(options)) {}

HttpResult HttpRequest::Result() const {
    std::lock_guard lock(mutex_);
    return result_;
}

bool HttpRequest::WaitFor(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return finished_.wait_for(lock, limit, [this] { return IsDone(); });
}

void HttpRequest::Finish(HttpResult result) {
    {
        std::lock_guard lock(mutex_);
        if (IsDone()) {
            return;
        }
        result_ = std::move(result);
        done_.store(true, std::memory_order_release);
    }
    finished_.notify_all();
}

}  // namespace pushfold
