#include "training/ChartFace.h"

#include <cmath>

namespace pushfold {

NashChartSpot NashChartSpot::Of(const std::optional<gametheory::PushFoldSpot>& spot) {
    if (!spot || spot->players != gametheory::kFullTable || spot->pusher < 0 ||
        spot->pusher > gametheory::kFullTable - 2) {
        return {};
    }
    const double blind = spot->pusher == gametheory::kFullTable - 2 ? gametheory::kSmallBlind : 0;
    const double shown = std::floor((spot->stack - spot->ante - blind) * 10 + 1e-6) / 10;
    return {spot->pusher, spot->ante, shown};
}

}  // namespace pushfold
