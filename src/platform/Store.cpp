#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"

namespace pushfold {
namespace {
std::unique_ptr<KeyValueStore>& Slot() {
    static std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryStore>();
    return store;
}
}  // namespace

KeyValueStore& Store::Get() {
    return *Slot();
}

void Store::Install(std::unique_ptr<KeyValueStore> store) {
    if (store) {
        Slot() = std::move(store);
    }
}

}  // namespace pushfold
