#include "tablerules/RunKeeper.h"

#include <utility>

namespace pushfold {

void RunKeeper::Keep(KeptRun run) {
    kept_ = std::move(run);
}

const KeptRun* RunKeeper::Kept() const {
    return kept_ ? &*kept_ : nullptr;
}

std::optional<KeptRun> RunKeeper::Take(std::string_view layoutName) {
    std::optional<KeptRun> run = std::exchange(kept_, std::nullopt);
    if (run && run->layoutName != layoutName) {
        return std::nullopt;
    }
    return run;
}

void RunKeeper::Clear() {
    kept_.reset();
}

}  // namespace pushfold
