#pragma once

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

}  // namespace pushfold
