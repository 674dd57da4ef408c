#pragma once

#include <map>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/Result.h"

namespace pushfold {

// The web's store: the browser's localStorage, every key under a prefix of
// our own ("pushfold." unless told), integers and texts in separate names.
// localStorage is synchronous, so a write is done when the call returns.
// A write the browser refuses (the quota is full) is logged once, the page
// tells the player once, and the value lives in memory and is offered to
// the browser again with each later write; every other value is kept.
class LocalStorageStore : public KeyValueStore {
public:
    explicit LocalStorageStore(std::string prefix = "pushfold.");

    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetText(std::string_view key) const override;
    void SetText(std::string_view key, std::string_view value) override;
    bool HasInt(std::string_view key) const override;
    bool HasText(std::string_view key) const override;
    Result<void> TrySetInt(std::string_view key, int32_t value) override;
    Result<void> TrySetText(std::string_view key, std::string_view value) override;

    // Whether the browser has a localStorage at all (not in node, nor with
    // storage blocked): without one every value lives in memory.
    static bool Available();

private:
    std::string Name(char kind, std::string_view key) const;
    void Write(const std::string& name, std::string value);
    // Offers the kept values again, then this one, and says whether the
    // browser took this one. The first refusal of the run is said once.
    Result<void> Offer(const std::string& name, const std::string& value);
    // One value to the browser; the failure names it and why it was refused.
    static Result<void> Put(const std::string& name, const std::string& value);
    // The first refusal's one line, and the page's notice when it is full.
    void Refused(const Failure& failure);
    Result<void> RetryUnsaved();

    std::string prefix_;
    // Values the browser would not take, by full name.
    std::map<std::string, std::string, std::less<>> unsaved_;
    bool warned_ = false;
};

}  // namespace pushfold
