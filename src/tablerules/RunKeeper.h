#pragma once

#include <optional>
#include <string_view>

#include "tablerules/KeptRun.h"

namespace pushfold {

// Holds the run of the game screen the results were opened from, so the
// result screen can lead back to it. The records themselves stay in
// ResultList; a run is kept until its game takes it back or the title opens.
class RunKeeper {
public:
    void Keep(KeptRun run);
    // The run waiting to be taken back, null when there is none.
    const KeptRun* Kept() const;
    // Takes the kept run out: the run itself for `layoutName`, nothing for
    // another game (whose run then ends) or when none is kept.
    std::optional<KeptRun> Take(std::string_view layoutName);
    void Clear();

private:
    std::optional<KeptRun> kept_;
};

}  // namespace pushfold
