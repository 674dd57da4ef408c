#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Card.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "framework/Vek_TaskHost.h"
#include "table/TableSeats.h"
#include "tablerules/ActionType.h"
#include "tablerules/HeroSpot.h"
#include "tablerules/KeptRun.h"
#include "tablerules/MistakeDrill.h"
#include "tablerules/SeatState.h"
#include "tablerules/Training.h"
#include "training/PushFoldRule.h"
#include "training/Reference.h"

namespace pushfold {

class Node;
class PokerPlayer;

// The single-hand training game, on the root node of its screen: hand after
// hand it moves the button, posts antes and blinds, deals the hero a question
// hand, folds every seat before the hero and waits for Fold or All In; the
// answer is judged, recorded for the result screen and written into the
// history panel 0.5 s later, when the next hand begins. The line under the
// numbers explains the verdict until the next answer. With Setting.selectMode
// Drill::Mistakes it is the mistakes drill: each hand is the next spot of the
// list, and "Popup_NoMistakes" says so when there is none (left), or when
// the spots cannot be dealt. With Drill::Call (and for a missed call spot)
// the hero faces a push: a seat before the hero moves all in, everyone else
// before folds, and the answer is Call or Fold, judged by the equilibrium's
// call range; the why-line gives the equity against the push and the price.
class GameMaster : public ComponentOf<GameMaster, Vek_TaskHost> {
public:
    static constexpr std::string_view kTypeName = "GameMaster";

    // The chart popup's highlight, supplied by the screen (the game cannot
    // see the screens): marks a hand and colours the range for an effective
    // M point, and says the spot for the chart's Nash faces. Called just
    // before "Popup_Table" is shown.
    using ChartHighlighter =
        std::function<void(std::string_view targetName, float activeMPoint, const NashChartSpot& spot)>;
    ChartHighlighter chartHighlighter;

    // Every seat by seat number, 1 (the hero) first.
    PlayerMap players;

    int32_t restPlayerCount = 0;
    float mPoint = 0;
    std::vector<std::string> alreadyHand;
    int32_t handCount = 0;
    int32_t correctCount = 0;

    // Builds the table and starts the first hand of a new run, or of the run
    // kept for this screen while its results were on view, in the training
    // state of the scene.
    void Initialize();
    // Puts the run aside (RunKeeper) for the way back from the results.
    void KeepRun() const;
    void StartNewGame();
    // Judges the answer of the hand waiting for one; any other call (a second
    // tap, a call between hands) does nothing.
    void Judge(ActionType actionType);
    void ViewPot();
    void NowTrophy();
    // Redraws the pot and every chip label of this screen.
    void ChangeChipViewMode();

    // The hand waits for the user's answer.
    bool IsWaitingForAnswer() const { return waitingForAnswer_; }
    // The mistakes drill of this run, if it is one.
    const std::optional<MistakeDrill>& GetDrill() const { return drill_; }
    // The hero's situation of the current hand, taken when the action reached the hero.
    const HeroSpot& GetHeroSpot() const { return heroSpot_; }
    // The next hand (or the one on the table) faces a push.
    bool FacesPush() const;

protected:
    void OnDestroy() override;

private:
    Training& GetTraining() const;
    Setting& GetSetting() const { return GetTraining().setting; }
    // The run as it stands, for the results' way back and for the store.
    KeptRun CurrentRun() const;
    // Stores the run (SavedRun) for a reload or a restart; `bar` stands for
    // the history bar when it is about to change.
    void SaveRun(std::optional<KeptRun::HistoryBar> bar = std::nullopt) const;
    KeptRun::HistoryBar BarOf(const ResultBase& record) const;
    Coroutine Game(bool normalSpeed);
    void HeroTurn();
    // The history panel line of the judged hand, from its record; then the next hand.
    void AfterJudge(const ResultBase& record);
    void ShowHistoryBar(const KeptRun::HistoryBar& bar);
    void OpenChart(const std::string& handName, float activeMPoint, const NashChartSpot& spot);
    // The hand on the table's spot for the chart.
    NashChartSpot ChartSpot() const;
    // The chart before the answer: the hand becomes practice.
    void Peek(const std::string& handName, float activeMPoint);
    // Sets the table up for the drill's next spot; false when none is left.
    bool PlanDrillHand();
    void ShowNoMistakes(bool anyAsked);
    // The equilibrium's line for the hand just judged, "solving…" until
    // known; marked when the equilibrium judged it.
    void ShowNashLine(const std::string& handName, Verdict ruleVerdict, std::optional<bool> nashCorrect);
    // The why-line of a call spot: equity, price and the equilibrium's answer.
    void ShowCallLine(const std::string& handName, bool answerCorrect);
    // The seat that pushes this hand, among those before the hero.
    int32_t PickPusher(const std::vector<int32_t>& seatsBefore) const;
    // The answer buttons' words: Call facing a push, else All In.
    void LabelAnswerButtons();
    // The drill's open spots, in the panel the trophy has elsewhere.
    void ShowDrillLeft();
    // The drill's spots cannot be dealt: one error line, and the popup's way
    // back to the title with the reason in the chosen language.
    void ShowDrillFailure(const std::string& why);
    PokerPlayer& Player(int32_t seat) const;
    PokerPlayer& Hero() const { return Player(1); }

    // The scene's, from Initialize on; it outlives the screen.
    Training* training_ = nullptr;
    HeroSpot heroSpot_;
    std::optional<MistakeDrill> drill_;
    std::optional<DrillHand> drillHand_;
    int32_t drillAsked_ = 0;
    bool waitingForAnswer_ = false;
    bool handJudged_ = false;
    // The chart was opened for the hand waiting for its answer.
    bool peeked_ = false;
    // Whether this screen has said what a peek costs, and the button's own
    // text while it says so.
    bool peekTold_ = false;
    std::string peekNote_;
    int32_t buttonBeforeHand_ = 0;
    // The hand being played, as dealt: what a kept run deals again.
    KeptRun::PendingHand dealt_;
    // A kept run's unanswered hand, for the next deal.
    std::optional<KeptRun::PendingHand> pending_;
    // What the history bar shows, for a kept run to bring back.
    std::optional<KeptRun::HistoryBar> historyBar_;
    Routine game_;
    // This hand's spot for the solver, asked for as the hand is dealt; none
    // where the solver has no answer (a table it does not play).
    std::optional<gametheory::PushFoldSpot> nashSpot_;
    // What judges this run: the stored choice when it began.
    Reference reference_ = Reference::kPowerNumber;
    Routine nashLine_;
    // The hero's chips at the start of the hand (every seat's, facing a push).
    int32_t startChips_ = 0;
    // The seat pushing into the hero this hand, 0 when first in.
    int32_t pusherSeat_ = 0;
};

}  // namespace pushfold
