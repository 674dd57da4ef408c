#include "platform/HistoryStore.h"
#include "platform/MemoryHistory.h"

namespace pushfold {
namespace {
std::unique_ptr<HistoryStore>& Slot() {
    static std::unique_ptr<HistoryStore> history = std::make_unique<MemoryHistory>();
    return history;
}
}  // namespace

HistoryStore& History::Get() {
    return *Slot();
}

void History::Install(std::unique_ptr<HistoryStore> history) {
    if (history) {
        Slot() = std::move(history);
    }
}

}  // namespace pushfold
