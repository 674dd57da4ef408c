#include "platform/CurlLibrary.h"

#include "platform/SharedLibrary.h"

namespace pushfold {

namespace {

bool BindCurl(SharedLibrary& library, CurlLibrary& curl, std::string& failure) {
    bool ok = true;
#define PUSHFOLD_CURL_BIND(name) ok = ok && library.Bind(#name, curl.name);
    PUSHFOLD_CURL_FUNCTIONS(PUSHFOLD_CURL_BIND)
#undef PUSHFOLD_CURL_BIND
    if (ok && curl.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        failure = "libcurl did not start";
        return false;
    }
    return ok;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) {
    return LoadLibraryOnce<CurlLibrary>("libcurl.so.4", "libcurl4", BindCurl, error);
}

}  // namespace pushfold
