#pragma once

#include "tablerules/ActionType.h"

namespace pushfold {

// Which verdict mark a judged answer shows: right (Maru) or wrong (Batsu), on
// the All In or the Fold button. An answer other than Fold or Bet shows none.
enum class VerdictMark { None, MaruAllIn, BatsuAllIn, MaruFold, BatsuFold };

constexpr VerdictMark MarkFor(ActionType answer, bool isCorrect) {
    switch (answer) {
        case ActionType::Bet:
            return isCorrect ? VerdictMark::MaruAllIn : VerdictMark::BatsuAllIn;
        case ActionType::Fold:
            return isCorrect ? VerdictMark::MaruFold : VerdictMark::BatsuFold;
        default:
            return VerdictMark::None;
    }
}

}  // namespace pushfold
