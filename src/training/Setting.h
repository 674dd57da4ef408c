#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "training/PowerNumberChart.h"
#include "training/QuestionList.h"
#include "training/TablePoint.h"

namespace pushfold {

// One of the title screen's preset stack choices. The key is also the node
// name on that screen and the second half of a trophy name.
struct StackChoice {
    std::string_view key;
    int32_t minStackBB = 0;
    int32_t maxStackBB = 0;
    int32_t antePercent = 0;
};

// The table as the training games see it: class-wide, in memory only, never
// instantiated. The title screen writes the user's choices, the games read
// them on every hand and own buttonPosition while a game screen is open.
class Setting {
public:
    Setting() = delete;

    static inline std::string selectMode = "normal";  // "normal", "4Answer" or "mistakes"
    static inline bool chipViewBBMode = true;         // big blinds (true) or chips
    static inline int32_t playerCount = 9;
    static inline int32_t buttonPosition = 1;     // seat id holding the button
    static inline int32_t fixButtonPosition = 0;  // hero's fixed position number, 0 rotates
    static inline int32_t antePercent = 0;        // thousandths of the big blind
    static inline int32_t minStackBB = 10;
    static inline int32_t maxStackBB = 10;
    static inline std::string trophyName;

    // Seat count -> seat id -> local position.
    using SeatTable = std::map<int32_t, std::map<int32_t, TablePoint>>;
    static const SeatTable playerPosition;
    static const SeatTable buttonImagePosition;
    static const SeatTable betAmountPosition;  // relative to the seat node
    // Seat count -> position number (0 "Unfixed", 1 "BTN", …) -> name.
    static const std::map<int32_t, std::map<int32_t, std::string>> positionName;
    static constexpr PowerNumberChart powerNumber{};

    // The blinds never change; there is nothing to set.
    static constexpr int32_t bigBlind = 1000;
    static constexpr int32_t smallBlind = 500;

    static constexpr std::array<StackChoice, 5> stackChoices = {{
        {"Fix_5BB", 5, 5, 100},
        {"Fix_10BB", 10, 10, 100},
        {"Fix_15BB", 15, 15, 100},
        {"Range_5BB10BB", 5, 10, 100},
        {"Range_5BB15BB", 5, 15, 100},
    }};
    static const StackChoice* FindStackChoice(std::string_view key);  // null when unknown

    // The hero's chips at the start of a hand, ante included: a whole number
    // of half big blinds between the bounds, both included, plus the ante.
    // Bounds stored the wrong way round are drawn between as they stand
    // (with a warning in the log); the fields keep their values.
    static int32_t GetHeroStack();
    static int32_t GetAnte();
    // In big blinds cut to one decimal ("10.5BB"), or in grouped chips ("10,549").
    static std::string GetChipCountString(int32_t chipCount);

    // Flips the chip view and asks every listener (the open games) to redraw.
    static void ChangeChipViewMode();
    using ChipViewListener = void (*)();
    static void AddChipViewListener(ChipViewListener listener);  // added once however often

    // The question list for a threshold (the effective M point truncated).
    static QuestionList GetQuestionList(int32_t activeMPoint);

    // Puts every field back to its start-up value (for a new run and for tests).
    static void ResetToStartUp();

private:
    static std::vector<ChipViewListener>& Listeners();
};

}  // namespace pushfold
