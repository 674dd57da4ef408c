#include "training/TrophyOverview.h"

#include <algorithm>

#include "training/Setting.h"
#include "training/Trophy.h"

namespace pushfold {

namespace {

int32_t ValidLevel(int32_t level) {
    return Trophy::trophyScore.contains(level) ? level : 0;
}

}  // namespace

std::string TrophyOverview::TrophyName(Drill drill, int32_t seat, std::string_view stackKey,
                                       Reference reference) {
    std::string name = drill == Drill::FourHands ? std::string(kFourHandPrefix) : std::string();
    name += std::to_string(seat) + "_" + std::string(stackKey);
    return ReferenceTrophyName(name, reference);
}

TrophyOverview TrophyOverview::Read(Reference reference, const LevelReader& read) {
    static_assert(kStacks == Setting::stackChoices.size());
    TrophyOverview overview;
    for (const Drill drill : {Drill::Single, Drill::FourHands}) {
        Grid& grid = drill == Drill::FourHands ? overview.four : overview.single;
        for (std::size_t row = 0; row < kSeats.size(); ++row) {
            for (std::size_t column = 0; column < kStacks; ++column) {
                grid[row][column] = ValidLevel(
                    read(TrophyName(drill, kSeats[row], Setting::stackChoices[column].key, reference)));
            }
        }
    }
    return overview;
}

int32_t TrophyOverview::BestLevel() const {
    int32_t best = 0;
    for (const Grid* grid : {&single, &four}) {
        for (const auto& row : *grid) {
            for (const int32_t level : row) {
                best = std::max(best, level);
            }
        }
    }
    return best;
}

int32_t TrophyOverview::EarnedCount() const {
    int32_t count = 0;
    for (const Grid* grid : {&single, &four}) {
        for (const auto& row : *grid) {
            for (const int32_t level : row) {
                count += level > 0 ? 1 : 0;
            }
        }
    }
    return count;
}

int32_t TrophyOverview::BestScorePercent() const {
    const int32_t best = BestLevel();
    return best > 0 ? Trophy::trophyScore.at(best) : 0;
}

}  // namespace pushfold
