#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tablerules/RunTally.h"
#include "text/Language.h"
#include "training/TrophyFlag.h"

namespace pushfold {

// Which of the running-trophy marks of a game screen are shown.
struct TrophyMarks {
    bool trophy1 = false;
    bool trophy2 = false;
    bool trophy3 = false;
    bool trophy4 = false;
    bool batsu = false;  // below every level: shown with trophy1

    bool operator==(const TrophyMarks&) const = default;
};

// The trophy panel of the game screens: how many hands are still needed and
// the level the run is heading for.
class TrophyView {
public:
    // The hands still needed before trophies count, "" once there are enough.
    static std::string CountLabel(int32_t handCount);
    // A level outside 0..4 shows no mark.
    static TrophyMarks MarksForLevel(int32_t level);
    // Nothing while a trophy won since the title screen is still to be
    // announced: the marks keep what they showed.
    static std::optional<TrophyMarks> RunningMarks(const TrophyFlag& flag, int32_t handCount,
                                                   int32_t correctCount);
    // "Bronze", "Silver", "Gold", "Platinum" for 1..4. Throws
    // std::out_of_range for a level outside 1..4.
    static std::string_view LevelName(int32_t level, Language language);
    // The announcement of a level just earned, with the score that earned
    // it: "Silver trophy: 46 of 50 right (92%)". Throws std::out_of_range for
    // a level outside 1..4.
    static std::string EarnedText(int32_t level, const RunTally& tally, Language language);
    // A share of right answers as every screen writes it: whole percent, cut
    // (never rounded up), with no space: "92%". "0%" for no hands.
    static std::string PercentText(int32_t correctCount, int32_t handCount);
};

}  // namespace pushfold
