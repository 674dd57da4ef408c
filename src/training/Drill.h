#pragma once

#include <string_view>

namespace pushfold {

// The drill a game screen runs, chosen on the title screen (Setting.selectMode).
enum class Drill {
    Single,     // the single-hand game
    FourHands,  // the four-hand game
    Mistakes,   // the single-hand game over the history's mistakes
    Call,       // the single-hand table facing a push: call or fold
};

// As the history stores it: "single", "four", "mistakes" or "call".
constexpr std::string_view DrillName(Drill drill) {
    switch (drill) {
        case Drill::FourHands:
            return "four";
        case Drill::Mistakes:
            return "mistakes";
        case Drill::Call:
            return "call";
        case Drill::Single:
            break;
    }
    return "single";
}

}  // namespace pushfold
