#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/HttpRequest.h"

namespace pushfold {

// A response body as UTF-8 text: each byte sequence that is not valid UTF-8
// (a stray byte, a cut or overlong sequence, a surrogate) becomes U+FFFD,
// as a text decoder does; valid text passes unchanged.
std::string DecodeUtf8(std::string_view bytes);

// "Timeout: <libcurl's message>": the failure's kind, then its message.
std::string DescribeHttpFailure(const HttpResult& result);

// A caller's callback for a response text or an error text.
using HttpTextAction = std::function<void(const std::string&)>;
// The callback itself, or a shared do-nothing one when it is missing, so
// the request code can call it unchecked.
HttpTextAction OrNoTextAction(HttpTextAction action);

}  // namespace pushfold
