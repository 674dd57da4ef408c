#include "platform/MemoryStore.h"

namespace pushfold {

int32_t MemoryStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
    ints_.insert_or_assign(std::string(key), value);
}

std::string MemoryStore::GetText(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
}

void MemoryStore::SetText(std::string_view key, std::string_view value) {
    texts_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryStore::HasInt(std::string_view key) const {
    return ints_.contains(key);
}
bool MemoryStore::HasText(std::string_view key) const {
    return texts_.contains(key);
}

}  // namespace pushfold
