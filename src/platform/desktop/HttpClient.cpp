#include "platform/HttpClient.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/CurlLibrary.h"

namespace pushfold {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 5;
// How often a running transfer looks for a cancel request.
constexpr int kCancelPollMs = 50;
constexpr int kIdlePollMs = 10000;

HttpClient* shared = nullptr;

// Every call below runs after Submit has loaded libcurl.
const CurlLibrary& Curl() {
    std::string ignored;
    return *CurlLibrary::Load(ignored);
}

HttpResult Failed(HttpFailure failure, std::string error) {
    HttpResult result;
    result.failure = failure;
    result.error = std::move(error);
    return result;
}

// The scheme check happens here as well as in libcurl's protocol list so that
// a refused URL never reaches the worker at all.
std::string CheckUrl(const std::string& url) {
    if (url.find('\0') != std::string::npos) {
        return "the URL contains a NUL character";
    }
    CURLU* parsed = Curl().curl_url();
    if (parsed == nullptr) {
        return "out of memory";
    }
    std::string problem;
    char* scheme = nullptr;
    if (CURLUcode rc = Curl().curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0); rc != CURLUE_OK) {
        problem = std::string("malformed URL: ") + Curl().curl_url_strerror(rc);
    } else if (Curl().curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || scheme == nullptr) {
        problem = "the URL has no scheme";
    } else if (std::string_view(scheme) != "http" && std::string_view(scheme) != "https") {
        problem = std::string("only http and https URLs are allowed, not ") + scheme;
    }
    Curl().curl_free(scheme);
    Curl().curl_url_cleanup(parsed);
    return problem;
}

HttpFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::Connection;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpFailure::Refused;
        default:
            return HttpFailure::Transfer;
    }
}

struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        Curl().curl_easy_cleanup(easy);
        Curl().curl_mime_free(mime);
        Curl().curl_slist_free_all(headers);
    }
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    try {
        transfer->body.append(data, size * count);
    } catch (...) {
        return 0;  // libcurl then ends the transfer with a write error
    }
    return size * count;
}

// Builds the easy handle; an empty answer means ready, else the reason not.
std::string Configure(Transfer& transfer) {
    const HttpRequest& request = *transfer.request;
    transfer.easy = Curl().curl_easy_init();
    if (transfer.easy == nullptr) {
        return "cannot create a transfer";
    }
    CURL* easy = transfer.easy;
    bool ok =
        Curl().curl_easy_setopt(easy, CURLOPT_URL, request.Url().c_str()) == CURLE_OK &&
        Curl().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols) == CURLE_OK &&
        Curl().curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) == CURLE_OK &&
        Curl().curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        Curl().curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
        Curl().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        Curl().curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                                static_cast<long>(request.Options().timeout.count())) == CURLE_OK &&
        Curl().curl_easy_setopt(easy, CURLOPT_USERAGENT, request.Options().userAgent.c_str()) == CURLE_OK &&
        Curl().curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer) == CURLE_OK &&
        Curl().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody) == CURLE_OK &&
        Curl().curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
        Curl().curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK;
    if (!ok) {
        return "cannot configure the transfer";
    }
    if (request.GetMethod() == HttpRequest::Method::Get) {
        return {};
    }
    transfer.mime = Curl().curl_mime_init(easy);
    if (transfer.mime == nullptr) {
        return "cannot create the form";
    }
    for (const auto& field : request.Form().fields) {
        curl_mimepart* part = Curl().curl_mime_addpart(transfer.mime);
        if (part == nullptr || Curl().curl_mime_name(part, field.name.c_str()) != CURLE_OK ||
            Curl().curl_mime_data(part, field.value.data(), field.value.size()) != CURLE_OK) {
            return "cannot add the form field \"" + field.name + "\"";
        }
    }
    for (const auto& file : request.Form().files) {
        curl_mimepart* part = Curl().curl_mime_addpart(transfer.mime);
        const char* type = file.contentType.empty() ? "application/octet-stream" : file.contentType.c_str();
        if (part == nullptr || Curl().curl_mime_name(part, file.name.c_str()) != CURLE_OK ||
            Curl().curl_mime_data(part, file.data.data(), file.data.size()) != CURLE_OK ||
            Curl().curl_mime_filename(part, file.fileName.c_str()) != CURLE_OK ||
            Curl().curl_mime_type(part, type) != CURLE_OK) {
            return "cannot add the form file \"" + file.name + "\"";
        }
    }
    // No "Expect: 100-continue" round trip before the body.
    transfer.headers = Curl().curl_slist_append(nullptr, "Expect:");
    if (transfer.headers == nullptr ||
        Curl().curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime) != CURLE_OK ||
        Curl().curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers) != CURLE_OK) {
        return "cannot attach the form";
    }
    return {};
}

HttpResult Outcome(Transfer& transfer, CURLcode code) {
    HttpResult result;
    Curl().curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(transfer.body);
    if (code != CURLE_OK) {
        result.failure = FailureOf(code);
        result.error = Curl().curl_easy_strerror(code);
        if (transfer.errorBuffer[0] != '\0') {
            result.error += std::string(": ") + transfer.errorBuffer;
        }
    } else if (result.status < 200 || result.status > 299) {
        result.failure = HttpFailure::HttpStatus;
        result.error = "HTTP status " + std::to_string(result.status);
    } else {
        result.success = true;
    }
    return result;
}

}  // namespace

struct HttpClient::Worker {
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::shared_ptr<HttpRequest>> queue;
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> running;

    std::once_flag started;
    std::string unavailable;  // why HTTP cannot work, once started

    ~Worker() {
        if (multi != nullptr) {
            Curl().curl_multi_cleanup(multi);
        }
    }

    void Start(std::shared_ptr<HttpRequest> request) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        std::string problem = Configure(*transfer);
        if (problem.empty() && Curl().curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
            problem = "cannot start the transfer";
        }
        if (!problem.empty()) {
            transfer->request->Finish(Failed(HttpFailure::Transfer, problem));
            return;
        }
        running.push_back(std::move(transfer));
    }

    void End(size_t index, HttpResult result) {
        Curl().curl_multi_remove_handle(multi, running[index]->easy);
        running[index]->request->Finish(std::move(result));
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void Run() {
        while (multi != nullptr) {
            std::deque<std::shared_ptr<HttpRequest>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    break;
                }
                fresh.swap(queue);
            }
            for (auto& request : fresh) {
                Start(std::move(request));
            }
            int stillRunning = 0;
            Curl().curl_multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = Curl().curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                auto it = std::find_if(running.begin(), running.end(),
                                       [&](const auto& t) { return t->easy == message->easy_handle; });
                if (it != running.end()) {
                    size_t index = static_cast<size_t>(it - running.begin());
                    // The message points into the handle; read it before removing.
                    CURLcode code = message->data.result;
                    End(index, Outcome(**it, code));
                }
            }
            for (size_t i = running.size(); i-- > 0;) {
                if (running[i]->request->IsCancelRequested()) {
                    End(i, Failed(HttpFailure::Cancelled, "cancelled"));
                }
            }
            Curl().curl_multi_poll(multi, nullptr, 0, running.empty() ? kIdlePollMs : kCancelPollMs, nullptr);
        }
        while (!running.empty()) {
            End(running.size() - 1, Failed(HttpFailure::Cancelled, "cancelled: the client shut down"));
        }
        std::lock_guard lock(mutex);
        for (auto& request : queue) {
            request->Finish(Failed(HttpFailure::Cancelled, "cancelled: the client shut down"));
        }
        queue.clear();
    }
};

// libcurl and the worker start with the first request: a run that makes
// none never loads the library.
HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() {
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    Curl().curl_multi_wakeup(worker_->multi);
    thread_.join();
}

HttpClient& HttpClient::Shared() {
    // Deleted at exit once it has made a request (see Submit).
    static HttpClient* const client = shared = new HttpClient;
    return *client;
}

std::shared_ptr<HttpRequest> HttpClient::Submit(std::shared_ptr<HttpRequest> request) {
    std::call_once(worker_->started, [&] {
        if (CurlLibrary::Load(worker_->unavailable) == nullptr) {
            return;
        }
        worker_->multi = Curl().curl_multi_init();
        if (worker_->multi == nullptr) {
            worker_->unavailable = "libcurl did not start";
            return;
        }
        thread_ = std::thread([worker = worker_.get()] { worker->Run(); });
        if (this == shared) {
            // Registered after libcurl's start-up registered its TLS library's
            // clean-up, so it runs first: the transfers end before that.
            std::atexit([] { delete std::exchange(shared, nullptr); });
        }
    });
    if (worker_->multi == nullptr) {
        request->Finish(Failed(HttpFailure::Transfer, "HTTP is unavailable: " + worker_->unavailable));
        return request;
    }
    if (std::string problem = CheckUrl(request->Url()); !problem.empty()) {
        request->Finish(Failed(HttpFailure::Refused, problem));
        return request;
    }
    if (request->Options().timeout.count() <= 0) {
        request->Finish(Failed(HttpFailure::Refused, "the time-out must be positive"));
        return request;
    }
    {
        std::lock_guard lock(worker_->mutex);
        if (worker_->stopping) {
            request->Finish(Failed(HttpFailure::Cancelled, "cancelled: the client shut down"));
            return request;
        }
        worker_->queue.push_back(request);
    }
    Curl().curl_multi_wakeup(worker_->multi);
    return request;
}

}  // namespace pushfold
