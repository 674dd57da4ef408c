// HTTP on the browser's fetch, one thread and no blocking wait (HttpClient.h).
// A request is handed to fetch at once; the browser calls back into
// pushfold_http_done when it ends, and the request is done from then on, so
// the frame loop's polling sees it the next time it looks. Cancels are looked
// for every 50 ms while something is in flight. Redirects are followed by
// the browser, which speaks only http and https.
#include "platform/HttpClient.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace pushfold {
namespace {

HttpResult Failed(HttpFailure failure, std::string error) {
    HttpResult result;
    result.failure = failure;
    result.error = std::move(error);
    return result;
}

// clang-format off
// Empty when fetch may take the URL, else why not (malloc'd).
EM_JS(char*, pushfold_js_http_check, (const char* url), {
    let problem = "";
    try {
        const parsed = new URL(UTF8ToString(url));
        if (parsed.protocol !== "http:" && parsed.protocol !== "https:") {
            problem = "only http and https URLs are allowed, not " + parsed.protocol.replace(":", "");
        }
    } catch (e) {
        problem = "malformed URL: " + UTF8ToString(url);
    }
    if (problem === "" && typeof fetch !== "function") problem = "this environment has no fetch";
    const size = lengthBytesUTF8(problem) + 1;
    const text = _malloc(size);
    stringToUTF8(problem, text, size);
    return text;
});

// Starts request `id`; `form` is a JSON list of [name, value] fields and
// [name, fileName, contentType, base64 data] files, or null for a GET.
EM_JS(void, pushfold_js_http_start, (int id, const char* url, const char* form, int timeoutMs), {
    const pf = (Module.pushfoldHttp = Module.pushfoldHttp || { running: new Map(), timer: 0 });
    const controller = new AbortController();
    const entry = { controller: controller, timedOut: false };
    pf.running.set(id, entry);
    const timer = setTimeout(() => { entry.timedOut = true; controller.abort(); }, timeoutMs);
    const init = { method: "GET", signal: controller.signal, cache: "no-store" };
    if (form) {
        const body = new FormData();
        for (const part of JSON.parse(UTF8ToString(form))) {
            if (part.length === 2) {
                body.append(part[0], part[1]);
            } else {
                const bytes = Uint8Array.from(atob(part[3]), (c) => c.charCodeAt(0));
                body.append(part[0], new Blob([bytes], { type: part[2] || "application/octet-stream" }), part[1]);
            }
        }
        init.method = "POST";
        init.body = body;
    }
    const done = (status, failure, bytes, error) => {
        clearTimeout(timer);
        if (!pf.running.delete(id)) return;
        const body = _malloc(Math.max(bytes.length, 1));
        HEAPU8.set(bytes, body);
        const size = lengthBytesUTF8(error) + 1;
        const text = _malloc(size);
        stringToUTF8(error, text, size);
        _pushfold_http_done(id, status, failure, body, bytes.length, text);
        _free(body);
        _free(text);
    };
    fetch(UTF8ToString(url), init)
        .then((response) => response.arrayBuffer().then((buffer) => {
            done(response.status, response.ok ? 0 : 1, new Uint8Array(buffer),
                 response.ok ? "" : "HTTP status " + response.status);
        }))
        .catch((e) => {
            if (entry.timedOut) done(0, 2, new Uint8Array(0), "timed out");
            else if (controller.signal.aborted) done(0, 3, new Uint8Array(0), "cancelled");
            else done(0, 4, new Uint8Array(0), String(e && e.message ? e.message : e));
        });
    if (!pf.timer) {
        pf.timer = setInterval(() => {
            _pushfold_http_poll();
            if (pf.running.size === 0) { clearInterval(pf.timer); pf.timer = 0; }
        }, 50);
    }
});

EM_JS(void, pushfold_js_http_abort, (int id), {
    const pf = Module.pushfoldHttp;
    const entry = pf && pf.running.get(id);
    if (entry) entry.controller.abort();
});
// clang-format on

std::string TakeText(char* text) {
    std::string value(text);
    std::free(text);
    return value;
}

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return out;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string FormJson(const HttpForm& form) {
    std::string json = "[";
    for (const HttpFormField& field : form.fields) {
        json += (json.size() > 1 ? "," : "") +
                ("[" + JsonString(field.name) + "," + JsonString(field.value) + "]");
    }
    for (const HttpFilePart& file : form.files) {
        json += (json.size() > 1 ? "," : "") +
                ("[" + JsonString(file.name) + "," + JsonString(file.fileName) + "," +
                 JsonString(file.contentType) + "," + JsonString(Base64(file.data)) + "]");
    }
    return json + "]";
}

}  // namespace

namespace {
// The browser calls back into functions with C names; these reach the
// client whose requests are in flight.
void (*gDone)(int id, HttpResult result) = nullptr;
void (*gPoll)() = nullptr;
}  // namespace

struct HttpClient::Worker {
    std::map<int, std::shared_ptr<HttpRequest>> running;
    int next = 1;

    static inline Worker* current = nullptr;

    static void Done(int id, HttpResult result) {
        if (current == nullptr) {
            return;
        }
        auto it = current->running.find(id);
        if (it == current->running.end()) {
            return;
        }
        std::shared_ptr<HttpRequest> request = std::move(it->second);
        current->running.erase(it);
        request->Finish(std::move(result));
    }

    static void Poll() {
        if (current == nullptr) {
            return;
        }
        for (const auto& [id, request] : current->running) {
            if (request->IsCancelRequested()) {
                pushfold_js_http_abort(id);
            }
        }
    }
};

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {
    Worker::current = worker_.get();
    gDone = &Worker::Done;
    gPoll = &Worker::Poll;
}

HttpClient::~HttpClient() {
    for (auto& [id, request] : worker_->running) {
        pushfold_js_http_abort(id);
        request->Finish(Failed(HttpFailure::Cancelled, "cancelled: the client shut down"));
    }
    if (Worker::current == worker_.get()) {
        Worker::current = nullptr;
    }
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

std::shared_ptr<HttpRequest> HttpClient::Submit(std::shared_ptr<HttpRequest> request) {
    if (request->Url().find('\0') != std::string::npos) {
        request->Finish(Failed(HttpFailure::Refused, "the URL contains a NUL character"));
        return request;
    }
    if (std::string problem = TakeText(pushfold_js_http_check(request->Url().c_str())); !problem.empty()) {
        request->Finish(Failed(HttpFailure::Refused, problem));
        return request;
    }
    if (request->Options().timeout.count() <= 0) {
        request->Finish(Failed(HttpFailure::Refused, "the time-out must be positive"));
        return request;
    }
    const int id = worker_->next++;
    worker_->running[id] = request;
    const std::string form =
        request->GetMethod() == HttpRequest::Method::Post ? FormJson(request->Form()) : "";
    const long long timeout = request->Options().timeout.count();
    pushfold_js_http_start(id, request->Url().c_str(), form.empty() ? nullptr : form.c_str(),
                           static_cast<int>(std::min<long long>(timeout, 0x7fffffff)));
    return request;
}

// Called by the browser glue above.
extern "C" EMSCRIPTEN_KEEPALIVE void pushfold_http_done(int id, int status, int failure, const char* body,
                                                        int length, const char* error) {
    HttpResult result;
    result.status = status;
    result.body.assign(body, static_cast<std::size_t>(length));
    result.error = error;
    static constexpr HttpFailure kFailures[] = {HttpFailure::None, HttpFailure::HttpStatus,
                                                HttpFailure::Timeout, HttpFailure::Cancelled,
                                                HttpFailure::Connection};
    result.failure = failure >= 0 && failure < 5 ? kFailures[failure] : HttpFailure::Transfer;
    result.success = result.failure == HttpFailure::None;
    if (gDone != nullptr) {
        gDone(id, std::move(result));
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void pushfold_http_poll() {
    if (gPoll != nullptr) {
        gPoll();
    }
}

}  // namespace pushfold
