#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"

namespace pushfold {
namespace {
std::unique_ptr<KeyValueStore>& Slot() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryStore>();
    return store;
}
}  // namespace

void KeyValueStore::CountUp(std::string_view key) {
    const int32_t count = GetInt(key);
    if (count < std::numeric_limits<int32_t>::max()) {
        SetInt(key, count + 1);
    }
}

KeyValueStore& Store::Get() {
    return *Slot();
}

void Store::Install(std::unique_ptr<KeyValueStore> store) {
    if (store) {
        Slot() = std::move(store);
    }
}

}  // namespace pushfold
