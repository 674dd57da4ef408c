#include "platform/CurlLibrary.h"

#include "platform/SharedLibrary.h"

namespace pushfold {

const CurlLibrary* CurlLibrary::Load(std::string& error) {
    static std::string failure;
    static const CurlLibrary* const loaded = []() -> const CurlLibrary* {
        static CurlLibrary curl;
        static SharedLibrary library;
        bool ok = library.Open("libcurl.so.4", "libcurl4");
#define PUSHFOLD_CURL_BIND(name) ok = ok && library.Bind(#name, curl.name);
        PUSHFOLD_CURL_FUNCTIONS(PUSHFOLD_CURL_BIND)
#undef PUSHFOLD_CURL_BIND
        if (!ok) {
            failure = library.Error();
            return nullptr;
        }
        if (curl.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = "libcurl did not start";
            return nullptr;
        }
        return &curl;
    }();
    if (loaded == nullptr) {
        error = failure;
    }
    return loaded;
}

}  // namespace pushfold
