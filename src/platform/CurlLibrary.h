#pragma once

// The type checks of curl.h are macros named like the functions; they would
// swallow the calls through the table below.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

// The libcurl functions this program calls.
#define PUSHFOLD_CURL_FUNCTIONS(X)                                                                           \
    X(curl_global_init)                                                                                      \
    X(curl_easy_init)                                                                                        \
    X(curl_easy_setopt) X(curl_easy_getinfo) X(curl_easy_strerror) X(curl_easy_cleanup) X(curl_multi_init)   \
        X(curl_multi_add_handle) X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_info_read)   \
            X(curl_multi_poll) X(curl_multi_wakeup) X(curl_multi_cleanup) X(curl_mime_init)                  \
                X(curl_mime_addpart) X(curl_mime_name) X(curl_mime_data) X(curl_mime_filename)               \
                    X(curl_mime_type) X(curl_mime_free) X(curl_slist_append) X(curl_slist_free_all)          \
                        X(curl_url) X(curl_url_set) X(curl_url_get) X(curl_url_strerror) X(curl_url_cleanup) \
                            X(curl_free)

namespace pushfold {

// libcurl, loaded on first use: it and what it pulls in take longer to load
// than the rest of start-up, and most runs make no request at all.
struct CurlLibrary {
#define PUSHFOLD_CURL_MEMBER(name) decltype(&::name) name = nullptr;
    PUSHFOLD_CURL_FUNCTIONS(PUSHFOLD_CURL_MEMBER)
#undef PUSHFOLD_CURL_MEMBER

    // Loads libcurl and runs its global set-up on the first call, from any
    // thread; null (and `error` set) when it cannot.
    static const CurlLibrary* Load(std::string& error);
};

}  // namespace pushfold
