// What the desktop and the web HTTP clients share: requests are made here,
// and each platform's Submit sends them (desktop/, web/HttpClient.cpp).
#include "platform/HttpClient.h"

#include <memory>
#include <string>
#include <utility>

namespace pushfold {

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpOptions options) {
    return Submit(std::make_shared<HttpRequest>(HttpRequest::Method::Get, std::move(url), HttpForm{},
                                                std::move(options)));
}

std::shared_ptr<HttpRequest> HttpClient::Post(std::string url, HttpForm form, HttpOptions options) {
    return Submit(std::make_shared<HttpRequest>(HttpRequest::Method::Post, std::move(url), std::move(form),
                                                std::move(options)));
}

}  // namespace pushfold
