#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Card.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "table/TableSeats.h"
#include "tablerules/FourAnswers.h"
#include "tablerules/FourHandSpot.h"
#include "tablerules/HeroSpot.h"
#include "tablerules/KeptRun.h"
#include "tablerules/Training.h"
#include "training/Reference.h"

namespace pushfold {

class Node;
class PokerPlayer;

// The four-hand training game, on the root node of its screen: spot after
// spot it runs the single-hand game's table up to the hero's turn, then asks
// four question hands for that one spot, each with its own Fold and All In.
// The fourth answer judges all four at once, records them as four hands and
// shows the after-answer chart; Next or a tap on that popup deals the next spot.
class Master4Answer : public ComponentOf<Master4Answer> {
public:
    static constexpr std::string_view kTypeName = "Master4Answer";

    // Where one spot stands. Answers are taken only while Answering, and a
    // spot is judged and recorded once, whatever reaches the handlers.
    enum class Phase { Dealing, Answering, Judged };

    // The after-answer chart, supplied by the screen (the game cannot see the
    // screens): marks the four hands and colours the range at the hero's
    // turn, then puts the right and wrong marks on them after the verdict.
    using ChartSelector = std::function<void(const std::vector<std::string>& targetName, float activeMPoint,
                                             const NashChartSpot& spot)>;
    using ChartJudgeMarker = std::function<void(const std::map<std::string, bool>& correctData)>;
    ChartSelector chartSelector;
    ChartJudgeMarker chartJudgeMarker;

    // Every seat by seat number, 1 (the hero) first.
    PlayerMap players;

    int32_t restPlayerCount = 0;
    float mPoint = 0;
    FourHands heroHands;  // question k at k - 1
    FourAnswers answers;  // Thinking: no answer yet; Bet: All In
    std::vector<std::string> alreadyHand;
    int32_t handCount = 0;
    int32_t correctCount = 0;

    // Builds the table and starts the first spot of a new run, or of the run
    // kept for this screen while its results were on view.
    void Initialize();
    // Puts the run aside (RunKeeper) for the way back from the results.
    void KeepRun() const;
    void StartNewGame();
    // Shows the chosen answers, binds the answer buttons and judges once all
    // four are given.
    void ButtonImage();
    // Judges, records and shows the four answers; does nothing while one is
    // missing or when the spot has been judged already.
    void Judge();
    void ViewPot();
    void NowTrophy();
    // Redraws the pot and every chip label of this screen.
    void ChangeChipViewMode();
    static std::string GetHandName(const std::vector<Card>& hand);

    // Keys: 1 to 4 pick a question, and F / A (or the arrows) answer the
    // picked one by pressing its button, so only what a tap could do; the
    // pick then moves on to the next question left unanswered. The picked
    // question is framed once a key was used; each spot starts at 1.
    void PickQuestion(int32_t question);
    void AnswerPicked(ActionType choice);
    int32_t PickedQuestion() const { return picked_; }

    Phase GetPhase() const { return phase_; }
    // The hero's situation of the current spot, taken when the action reached the hero.
    const HeroSpot& GetHeroSpot() const { return heroSpot_; }

protected:
    void OnDestroy() override;

private:
    // A question's lines in the verdict popup: the rule's, then the equilibrium's.
    void ShowLines(int32_t question, const ResultBase& record);
    Training& GetTraining() const;
    Setting& GetSetting() const { return GetTraining().setting; }
    // The run as it stands, for the results' way back and for the store.
    KeptRun CurrentRun() const;
    // Stores the run (SavedRun) for a reload or a restart.
    void SaveRun() const;
    Coroutine Game(bool normalSpeed);
    void HeroTurn();
    // A tap on question's All In (Bet) or Fold button.
    void Choose(int32_t question, ActionType choice);
    // Next, or a tap on the after-answer popup.
    void NextSpot();
    PokerPlayer& Player(int32_t seat) const { return TableSeats::Get(players, seat); }
    PokerPlayer& Hero() const { return Player(1); }

    void ShowPick();

    // The scene's, from Initialize on; it outlives the screen.
    Training* training_ = nullptr;
    HeroSpot heroSpot_;
    // What judges this run (the stored choice when it began), and this
    // spot's equilibrium under it, or chip EV under the rule.
    Reference reference_ = Reference::kPowerNumber;
    std::optional<gametheory::PushFoldSpot> nashSpot_;

    Phase phase_ = Phase::Dealing;
    int32_t buttonBeforeHand_ = 0;
    // The spot being played, as dealt: what a kept run deals again.
    KeptRun::PendingHand dealt_;
    // A kept run's unanswered spot, for the next deal.
    std::optional<KeptRun::PendingHand> pending_;
    Routine game_;
    int32_t picked_ = 1;
    bool keysUsed_ = false;
};

}  // namespace pushfold
