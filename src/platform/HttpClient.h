#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/HttpRequest.h"

namespace pushfold {

// HTTP and HTTPS on one worker thread that drives every transfer at once
// through libcurl's multi interface, so a slow server never holds up another
// request. Certificates are checked as libcurl does by default; only http and
// https are spoken, also after a redirect.
class HttpClient {
public:
    HttpClient();
    // Ends every queued or running request as Cancelled and joins the worker.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Both return at once. A request the client refuses up front (bad URL,
    // bad time-out) comes back already done.
    std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {});
    // A multipart/form-data POST: one part per field, then the files.
    std::shared_ptr<HttpRequest> Post(std::string url, HttpForm form, HttpOptions options = {});

    // The application's client, made on first use and ended at exit.
    static HttpClient& Shared();

private:
    struct Worker;

    std::shared_ptr<HttpRequest> Submit(std::shared_ptr<HttpRequest> request);

    std::unique_ptr<Worker> worker_;
    std::thread thread_;
};

}  // namespace pushfold
