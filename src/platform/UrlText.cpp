#include "platform/UrlText.h"

#include <strings.h>

#include "platform/PrintableText.h"

namespace pushfold {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

std::string UrlTextProblem(std::string_view url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        return "only http:// and https:// URLs are opened";
    }
    for (size_t at = 0; at < url.size();) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(url, at, c);
        if (length == 0) {
            return "the URL is not valid UTF-8";
        }
        if (IsSpaceOrControl(c)) {
            return "the URL contains whitespace or a control character";
        }
        at += length;
    }
    return {};
}

}  // namespace pushfold
