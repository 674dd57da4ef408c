#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace pushfold {

// Persistent 32-bit integers and texts under text keys. A missing integer
// reads as the caller's default (0 unless named), a missing text as "".
// Integers and texts live in separate namespaces: the same key may hold both.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual int32_t GetInt(std::string_view key, int32_t fallback = 0) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual std::string GetText(std::string_view key) const = 0;
    virtual void SetText(std::string_view key, std::string_view value) = 0;
    virtual bool HasInt(std::string_view key) const = 0;
    virtual bool HasText(std::string_view key) const = 0;
    // Adds one to the integer (a missing one counts as 0), never past
    // INT32_MAX. A store that other processes share makes it one step none
    // of them can split.
    virtual void CountUp(std::string_view key);

    // As SetInt and SetText, but a value the store cannot keep for later
    // runs is not taken at all and the failure says why: for a caller that
    // keeps such values itself and writes them again later.
    virtual Result<void> TrySetInt(std::string_view key, int32_t value) {
        SetInt(key, value);
        return {};
    }
    virtual Result<void> TrySetText(std::string_view key, std::string_view value) {
        SetText(key, value);
        return {};
    }
};

// The store the application uses. Defaults to an in-memory store until the
// app opens its file store; tests install their own.
class Store {
public:
    static KeyValueStore& Get();
    static void Install(std::unique_ptr<KeyValueStore> store);
};

}  // namespace pushfold
