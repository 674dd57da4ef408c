#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace pushfold {

enum class HttpFailure {
    None,
    Refused,     // malformed URL, a scheme other than http/https (also on a redirect), bad time-out
    Connection,  // name lookup or connect failed
    Timeout,
    HttpStatus,  // the server answered with a status outside 200-299
    Cancelled,
    Transfer,  // anything else on the way (TLS, a broken read, ...)
};

struct HttpResult {
    bool success = false;
    long status = 0;    // the HTTP status, 0 when no response came
    std::string body;   // the bytes as received, also for an error status
    std::string error;  // empty on success
    HttpFailure failure = HttpFailure::None;
};

struct HttpOptions {
    std::chrono::milliseconds timeout{10000};  // the whole exchange; must be positive
    std::string userAgent = "pushfold";
};

struct HttpFormField {
    std::string name;
    std::string value;
};

struct HttpFilePart {
    std::string name;
    std::string fileName;
    std::string contentType;  // empty: application/octet-stream
    std::string data;
};

struct HttpForm {
    std::vector<HttpFormField> fields;  // sent in this order
    std::vector<HttpFilePart> files;    // after the fields
};

// One request's shared state: the caller polls it from the main thread while
// the client's worker fills it in. The worker holds its own reference, so the
// caller may drop its copy at any time.
class HttpRequest {
public:
    enum class Method { Get, Post };

    HttpRequest(Method method, std::string url, HttpForm form, HttpOptions options);

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // The finished result; an empty unsuccessful one while not done.
    HttpResult Result() const;
    // Blocks until done or `limit` passed; true when done. For tools and tests:
    // the frame loop polls IsDone instead.
    bool WaitFor(std::chrono::milliseconds limit) const;
    // Asks the transfer to stop; it then ends soon with HttpFailure::Cancelled.
    // Does nothing once done.
    void Cancel() { cancelled_.store(true, std::memory_order_release); }
    bool IsCancelRequested() const { return cancelled_.load(std::memory_order_acquire); }

    Method GetMethod() const { return method_; }
    const std::string& Url() const { return url_; }
    const HttpForm& Form() const { return form_; }
    const HttpOptions& Options() const { return options_; }

private:
    friend class HttpClient;
    // The first call wins; the client calls it exactly once per request.
    void Finish(HttpResult result);

    const Method method_;
    const std::string url_;
    const HttpForm form_;
    const HttpOptions options_;

    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;
    HttpResult result_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
};

}  // namespace pushfold
