#pragma once

#include <map>

#include "platform/KeyValueStore.h"

namespace pushfold {

class MemoryStore : public KeyValueStore {
public:
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetText(std::string_view key) const override;
    void SetText(std::string_view key, std::string_view value) override;
    bool HasInt(std::string_view key) const override;
    bool HasText(std::string_view key) const override;

private:
    std::map<std::string, int32_t, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace pushfold
