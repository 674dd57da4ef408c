// localStorage through the JS bridge; what it refuses stays in memory (LocalStorageStore.h).
#include "platform/web/LocalStorageStore.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <optional>

#include "platform/Log.h"

namespace pushfold {
namespace {

// Every reply is a malloc'd UTF-8 string, or null for "not there".
// clang-format off
EM_JS(char*, pushfold_js_storage_get, (const char* name), {
    try {
        const value = globalThis.localStorage && localStorage.getItem(UTF8ToString(name));
        if (value === null || value === undefined) return 0;
        const size = lengthBytesUTF8(value) + 1;
        const text = _malloc(size);
        stringToUTF8(value, text, size);
        return text;
    } catch (e) {
        return 0;
    }
});

// 0: written; 1: refused (quota); 2: no storage.
EM_JS(int, pushfold_js_storage_set, (const char* name, const char* value, int length), {
    if (!globalThis.localStorage) return 2;
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(value, length));
        return 0;
    } catch (e) {
        return 1;
    }
});

// The page's notice to the player, where there is a page.
EM_JS(void, pushfold_js_storage_full, (), {
    if (Module.pf && Module.pf.storageFull) Module.pf.storageFull();
});

EM_JS(int, pushfold_js_storage_available, (), {
    try {
        return globalThis.localStorage ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

std::optional<std::string> Read(const std::string& name) {
    char* text = pushfold_js_storage_get(name.c_str());
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string value(text);
    std::free(text);
    return value;
}

}  // namespace

LocalStorageStore::LocalStorageStore(std::string prefix) : prefix_(std::move(prefix)) {}

bool LocalStorageStore::Available() {
    return pushfold_js_storage_available() != 0;
}

std::string LocalStorageStore::Name(char kind, std::string_view key) const {
    std::string name = prefix_;
    name += kind;
    name += '.';
    name += key;
    return name;
}

Result<void> LocalStorageStore::Put(const std::string& name, const std::string& value) {
    switch (pushfold_js_storage_set(name.c_str(), value.data(), static_cast<int>(value.size()))) {
        case 0:
            return {};
        case 1:
            return Failure{Failure::Kind::Unavailable, "the browser's storage is full", {name}};
        default:
            return Failure{Failure::Kind::NotFound, "this browser has no localStorage", {name}};
    }
}

void LocalStorageStore::Refused(const Failure& failure) {
    if (warned_) {
        return;
    }
    warned_ = true;
    if (failure.kind == Failure::Kind::Unavailable) {
        Log::Error("store: " + failure.what + "; \"" + failure.TriedList() +
                   "\" and later refused values are kept only until the page closes");
        pushfold_js_storage_full();
    } else {
        Log::Error("store: " + failure.what + "; values are kept only until the page closes");
    }
}

// Room may have come back (the player or another page freed some).
Result<void> LocalStorageStore::RetryUnsaved() {
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (Result<void> put = Put(it->first, it->second); !put) {
            return put;  // still full: the rest would be refused too
        }
        it = unsaved_.erase(it);
    }
    return {};
}

Result<void> LocalStorageStore::Offer(const std::string& name, const std::string& value) {
    Result<void> retried = RetryUnsaved();
    Result<void> put = Put(name, value);
    if (!retried || !put) {
        Refused(!retried ? retried.failure() : put.failure());
    }
    if (put) {
        unsaved_.erase(name);
    }
    return put;
}

void LocalStorageStore::Write(const std::string& name, std::string value) {
    if (!Offer(name, value)) {
        unsaved_[name] = std::move(value);
    }
}

Result<void> LocalStorageStore::TrySetInt(std::string_view key, int32_t value) {
    return Offer(Name('i', key), std::to_string(value));
}

Result<void> LocalStorageStore::TrySetText(std::string_view key, std::string_view value) {
    return Offer(Name('t', key), std::string(value));
}

int32_t LocalStorageStore::GetInt(std::string_view key, int32_t fallback) const {
    const std::string name = Name('i', key);
    std::optional<std::string> text;
    if (auto it = unsaved_.find(name); it != unsaved_.end()) {
        text = it->second;
    } else {
        text = Read(name);
    }
    if (!text) {
        return fallback;
    }
    int32_t value = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end) {
        Log::Warning("store: \"" + name + "\" holds no whole number; read as the default");
        return fallback;
    }
    return value;
}

void LocalStorageStore::SetInt(std::string_view key, int32_t value) {
    Write(Name('i', key), std::to_string(value));
}

std::string LocalStorageStore::GetText(std::string_view key) const {
    const std::string name = Name('t', key);
    if (auto it = unsaved_.find(name); it != unsaved_.end()) {
        return it->second;
    }
    return Read(name).value_or("");
}

void LocalStorageStore::SetText(std::string_view key, std::string_view value) {
    Write(Name('t', key), std::string(value));
}

bool LocalStorageStore::HasInt(std::string_view key) const {
    const std::string name = Name('i', key);
    return unsaved_.count(name) != 0 || Read(name).has_value();
}

bool LocalStorageStore::HasText(std::string_view key) const {
    const std::string name = Name('t', key);
    return unsaved_.count(name) != 0 || Read(name).has_value();
}

}  // namespace pushfold
