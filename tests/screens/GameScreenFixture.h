#pragma once

#include <string>

#include "TableScreenFixture.h"
#include "screens/Layout_Game.h"
#include "support/Waits.h"
#include "table/GameMaster.h"
#include "table/PokerPlayer.h"
#include "tablerules/ActionType.h"
#include "tablerules/ResultList.h"

namespace pushfold {

// The single-hand screen, seeded with 7. Open() activates the screen,
// which deals the first hand.
struct GameScreenFixture : TableScreenFixture {
    GameScreenFixture() : TableScreenFixture(7) {}

    void Open(const std::string& speed = "Normal", const std::string& language = "Japanese") {
        OpenScreen<Layout_Game>("Layout/Game/Layout_Game", speed, language);
    }
    GameMaster& Game() { return *root->GetComponent<GameMaster>(); }
    PokerPlayer& Seat(int seat) {
        return *root->Find("Player/Parent/Seat" + std::to_string(seat)).GetComponent<PokerPlayer>();
    }
    // Steps frames until the hand waits for the answer (at most `limit`).
    int FramesToHeroTurn(int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            if (Game().IsWaitingForAnswer()) {
                return frame;
            }
            driver.Frames(1);
        }
        ADD_FAILURE() << "the hero's turn never came";
        return limit;
    }
    // The answer targets drop taps in the first 0.3 s after they appear.
    void PastTapGuard() { driver.Seconds(test::kPastFirstTapWait); }
    // The answer the rule calls right for the hand on the table.
    std::string RightAnswerTarget() {
        const HeroSpot& spot = Game().GetHeroSpot();
        bool allIn = spot.IsCorrect(spot.facing ? ActionType::Call : ActionType::Bet, Seat(1).GetHandName());
        return allIn ? "UI/Right/Bet/AllInClickTarget" : "UI/Right/Bet/FoldClickTarget";
    }
    std::string WrongAnswerTarget() {
        return RightAnswerTarget() == "UI/Right/Bet/AllInClickTarget" ? "UI/Right/Bet/FoldClickTarget"
                                                                      : "UI/Right/Bet/AllInClickTarget";
    }
};

}  // namespace pushfold
