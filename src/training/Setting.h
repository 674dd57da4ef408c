#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "training/Drill.h"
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

// The table as the training games see it, in memory only; one lives in the
// run's Training. The title screen writes the user's choices, the games read
// them on every hand and own buttonPosition while a game screen is open.
class Setting {
public:
    Drill selectMode = Drill::Single;
    bool chipViewBBMode = true;  // big blinds (true) or chips
    int32_t playerCount = 9;
    int32_t buttonPosition = 1;     // seat id holding the button
    int32_t fixButtonPosition = 0;  // hero's fixed position number, 0 rotates
    int32_t antePercent = 0;        // thousandths of the big blind
    int32_t minStackBB = 10;
    int32_t maxStackBB = 10;
    std::string trophyName;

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
    int32_t GetHeroStack() const;
    int32_t GetAnte() const;
    // In big blinds cut to one decimal ("10.5BB"), or in grouped chips ("10,549").
    std::string GetChipCountString(int32_t chipCount) const;

    // Flips the chip view and asks every listener (the open games) to redraw.
    void ChangeChipViewMode();
    // One listener per owner (a game controller): adding again for the same
    // owner replaces it, an empty one is not added; the owner removes its
    // own before it goes.
    using ChipViewListener = std::function<void()>;
    void AddChipViewListener(const void* owner, ChipViewListener listener);
    void RemoveChipViewListener(const void* owner);

    // The question list for a threshold (the effective M point truncated).
    static QuestionList GetQuestionList(int32_t activeMPoint);

    // Puts every field back to its start-up value; the listeners stay.
    void ResetToStartUp();

private:
    std::vector<std::pair<const void*, ChipViewListener>> listeners_;
};

}  // namespace pushfold
