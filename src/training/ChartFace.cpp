#include "training/ChartFace.h"

namespace pushfold {

NashChartSpot NashChartSpot::Of(const std::optional<gametheory::PushFoldSpot>& spot, double shownStack) {
    if (!spot || spot->players != gametheory::kFullTable || spot->pusher < 0 ||
        spot->pusher > gametheory::kFullTable - 2) {
        return {};
    }
    return {spot->pusher, spot->ante, shownStack};
}

}  // namespace pushfold
