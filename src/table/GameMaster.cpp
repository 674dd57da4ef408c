#include "table/GameMaster.h"

#include <cassert>
#include <exception>
#include <optional>
#include <utility>

#include "engine/Coroutine.h"
#include "engine/Node.h"
#include "engine/TextLabel.h"
#include "framework/GuardedClick.h"
#include "framework/SceneAccess.h"
#include "framework/Sound.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "table/NashSolve.h"
#include "table/PokerPlayer.h"
#include "table/SceneTraining.h"
#include "table/TableView.h"
#include "tablerules/HandHistory.h"
#include "tablerules/Pot.h"
#include "tablerules/QuestionHands.h"
#include "tablerules/RunTally.h"
#include "tablerules/SavedRun.h"
#include "tablerules/SingleHandSpot.h"
#include "tablerules/TableDeal.h"
#include "tablerules/TableRules.h"
#include "tablerules/TableTexts.h"
#include "training/CallVerdict.h"
#include "training/NashVerdict.h"
#include "training/PushFoldRule.h"
#include "training/Setting.h"
#include "training/UserData.h"
#include "training/VerdictLine.h"

namespace pushfold {

namespace {

// The note on the chart button takes two lines of a smaller size.
constexpr float kPeekNoteScale = 0.85f;

using ChainClick = GuardedClick::ChainClick;
using Sounded = GuardedClick::Sounded;

constexpr Color kButtonLit{1, 1, 1, 1};
constexpr Color kButtonDimmed{0.7f, 0.7f, 0.7f, 1};

constexpr const char* kFoldBase = "UI/Right/Bet/ButtonFold/ButtonBase";
constexpr const char* kAllInBase = "UI/Right/Bet/ButtonAllIn/ButtonBase";
constexpr std::string_view kLayoutName = "Layout_Game";

}  // namespace

void GameMaster::Initialize() {
    training_ = &SceneTraining(*this);
    Setting& setting = training_->setting;
    players.clear();
    Node& root = *GetNode();
    players = TableSeats::Build(setting, root);
    SceneAccess::Hide(root, "Pot/TotalPot");
    SceneAccess::Hide(root, "UI/Right/Bet");
    SceneAccess::Hide(root, "UI/Right/Bet/Judge");
    SceneAccess::SetText(root, "UI/Left/Data/Text", "");
    SceneAccess::SetText(root, "UI/Left/Data/Verdict", "");
    SceneAccess::SetText(root, "UI/Left/Nash", "");
    SceneAccess::Hide(root, "UI/Left/History");
    SceneAccess::Hide(root, "Popup_NoMistakes");
    SceneAccess::Show(root, "Player");
    SceneAccess::Show(root, "Button");
    setting.AddChipViewListener(this, [handle = Weak<GameMaster>(this)] {
        if (GameMaster* game = handle.Get()) {
            game->ChangeChipViewMode();
        }
    });
    pending_.reset();
    historyBar_.reset();
    if (std::optional<KeptRun> kept = training_->runKeeper.Take(kLayoutName)) {
        setting.buttonPosition = kept->buttonPosition;
        alreadyHand = std::move(kept->alreadyHand);
        handCount = kept->tally.handCount;
        correctCount = kept->tally.correctCount;
        pending_ = std::move(kept->pending);
        if (kept->history) {
            ShowHistoryBar(*kept->history);
        }
    } else {
        setting.buttonPosition = 0;
        alreadyHand.clear();
        training_->resultList.Reset();
        handCount = 0;
        correctCount = 0;
    }
    waitingForAnswer_ = false;
    reference_ = UserData::GetJudgeBySetting();
    drill_.reset();
    drillHand_.reset();
    drillAsked_ = 0;
    // No trophy is at stake in the mistakes drill; its panel would only mislead.
    SceneAccess::SetActive(root, "UI/Left/Trophy", setting.selectMode != Drill::Mistakes);
    SceneAccess::SetActive(root, "UI/Left/DrillLeft", setting.selectMode == Drill::Mistakes);
    if (setting.selectMode == Drill::Mistakes) {
        try {
            drill_ = MistakeDrill::FromHistory();
        } catch (const std::exception& e) {
            // The screen still opens, with its way back: the drill says why it cannot deal.
            NowTrophy();
            ShowDrillFailure(e.what());
            return;
        }
    }
    NowTrophy();
    StartNewGame();
}

KeptRun GameMaster::CurrentRun() const {
    KeptRun run{std::string(kLayoutName), RunTally{handCount, correctCount}, alreadyHand,
                handJudged_ ? GetSetting().buttonPosition : buttonBeforeHand_};
    // A hand dealt and not yet answered comes back as it is.
    if (!handJudged_ && !dealt_.hands.empty()) {
        run.pending = dealt_;
    }
    run.history = historyBar_;
    return run;
}

void GameMaster::KeepRun() const {
    GetTraining().runKeeper.Keep(CurrentRun());
}

void GameMaster::SaveRun(std::optional<KeptRun::HistoryBar> bar) const {
    KeptRun run = CurrentRun();
    if (bar) {
        run.history = std::move(bar);
    }
    SavedRun::Write(Store::Get(), GetTraining(), std::move(run));
}

void GameMaster::ShowHistoryBar(const KeptRun::HistoryBar& bar) {
    Node& root = *GetNode();
    historyBar_ = bar;
    SceneAccess::SetActive(root, "UI/Left/History/Maru", bar.correct);
    SceneAccess::SetActive(root, "UI/Left/History/Batsu", !bar.correct);
    SceneAccess::SetText(root, "UI/Left/History/Text", bar.text);
    GuardedClick::Click(*this, root.Find("UI/Left/History/ClickTarget"), Sounded::No, ChainClick::Allowed,
                        [handName = bar.handName, activeMPoint = bar.activeMPoint,
                         spot = bar.chartSpot](GameMaster& game) {
                            game.OpenChart(handName, activeMPoint, spot);
                        });
    SceneAccess::Show(root, "UI/Left/History");
}

void GameMaster::OnDestroy() {
    if (training_ != nullptr) {
        training_->setting.RemoveChipViewListener(this);
    }
}

Training& GameMaster::GetTraining() const {
    return training_ != nullptr ? *training_ : SceneTraining(*this);
}

void GameMaster::StartNewGame() {
    assert(training_ != nullptr && "Initialize comes first");
    if (drill_) {
        bool planned = false;
        try {
            planned = PlanDrillHand();
        } catch (const std::exception& e) {
            game_.Stop();
            ShowDrillFailure(e.what());
            return;
        }
        if (!planned) {
            game_.Stop();
            ShowNoMistakes(drillAsked_ > 0);
            return;
        }
    }
    TableView::GiveChips(GetSetting(), players);
    if (drillHand_) {
        Hero().SetChip(drillHand_->heroChips);
        Hero().ViewChipCount();
    } else if (pending_) {
        Hero().SetChip(pending_->heroChips);
        Hero().ViewChipCount();
    }
    startChips_ = Hero().chipCount;
    if (FacesPush()) {
        // The equilibrium's stacks are equal: the push is for the hero's stack too.
        for (const auto& [seat, player] : players) {
            Player(seat).SetChip(startChips_);
        }
    }
    dealt_ = {Hero().chipCount, {}};
    game_.Stop();
    game_ = StartRoutine(Game(UserData::GetSpeedSetting() == "Normal"));
}

Coroutine GameMaster::Game(bool normalSpeed) {
    Node& root = *GetNode();
    // The why-line explains the hand just played: it goes with that hand,
    // never under the next one's numbers.
    SceneAccess::SetText(root, "UI/Left/Data/Text", "");
    SceneAccess::SetText(root, "UI/Left/Data/Verdict", "");
    nashLine_.Stop();
    SceneAccess::SetText(root, "UI/Left/Nash", "");
    Setting& setting = GetSetting();
    buttonBeforeHand_ = setting.buttonPosition;
    handJudged_ = false;
    const bool facingPush = FacesPush();
    TableView::StartHand(setting, root, players, facingPush);
    const int32_t button = setting.buttonPosition;
    const int32_t playerCount = setting.playerCount;
    if (normalSpeed) {
        co_await Seconds{0.2};
    }

    PokerPlayer& hero = Hero();
    restPlayerCount = TableRules::RestPlayerCount(button, playerCount);
    heroSpot_ = HeroSpot::Take(hero.chipCount, Pot::totalPotSize(), restPlayerCount, hero.positionNumber);
    mPoint = heroSpot_.mPoint;
    heroSpot_.reference = reference_;
    const std::vector<int32_t> folds = TableRules::SeatsBeforeHero(button, playerCount);
    pusherSeat_ = 0;
    if (facingPush) {
        pusherSeat_ = PickPusher(folds);
        const CallSpot spot{playerCount, Player(pusherSeat_).positionNumber, hero.positionNumber, startChips_,
                            setting.GetAnte()};
        heroSpot_.facing = spot;
        heroSpot_.reference = CallReference(reference_);
        heroSpot_.pot = spot.PotBeforeCall();
        heroSpot_.mPoint = PushFoldRule::MPoint(heroSpot_.stack, heroSpot_.pot);
        mPoint = heroSpot_.mPoint;
        nashSpot_ = spot.SolverSpot(heroSpot_.reference);
        // The question is drawn from the equilibrium: the hand waits for it while the table keeps moving.
        while (!(heroSpot_.nash = GetTraining().nash.Find(*nashSpot_))) {
            SceneAccess::SetText(root, "UI/Left/Data/Text",
                                 NashLine::Text("", nullptr, "", 0, std::nullopt, UserData::GetLanguage()));
            co_await NextFrame{};
            GetTraining().nash.Pump(kNashFrameBudget);
        }
        SceneAccess::SetText(root, "UI/Left/Data/Text", "");
    } else {
        // Judged by the rule, the hand still shows the chip-EV equilibrium beside it.
        nashSpot_ = NashSpotFor(playerCount, restPlayerCount, hero.chipCount, hero.positionNumber, setting.GetAnte(),
                                IsNash(reference_) ? reference_ : Reference::kNashChip);
        try {
            // Asked now, so that it is likely solved by the time the hand is judged.
            GetTraining().nash.Request(*nashSpot_);
        } catch (const gametheory::SpotError&) {
            nashSpot_.reset();
        }
    }
    std::vector<Card> heroHand = drillHand_ && !drillHand_->handName.empty()
                                     ? MistakeDrill::CardsOf(drillHand_->handName)
                                 : pending_ && pending_->hands.size() == 1 ? pending_->hands.front()
                                 : heroSpot_.facing ? DrawCallQuestion(*heroSpot_.nash, *heroSpot_.facing)
                                                    : QuestionHands::DrawOne(heroSpot_, alreadyHand);
    pending_.reset();
    dealt_.hands = {heroHand};
    dealt_.pusherPositionNumber = heroSpot_.facing ? heroSpot_.facing->pusherPositionNumber : 0;
    // Saved before it shows, so a reload deals this hand again, not a new one.
    SaveRun();

    std::vector<DealtCard> deal = TableDeal::WithHeroHand(heroHand, button, playerCount);
    Sound::Deal();
    for (DealtCard& dealt : deal) {
        Player(dealt.seat).DealCard(std::move(dealt.card));
        if (normalSpeed) {
            co_await NextFrame{};
        }
    }

    for (int32_t seat : folds) {
        co_await NextFrame{};
        if (seat == pusherSeat_) {
            Player(seat).ActionAllIn();
            ViewPot();
            if (normalSpeed) {
                co_await Seconds{0.4};
            }
            continue;
        }
        Player(seat).ActionFold();
        if (normalSpeed) {
            co_await Seconds{0.06};
        }
    }
    co_await NextFrame{};
    // Judged by the equilibrium, the hand waits for it; the table keeps moving.
    while (!facingPush && IsNash(reference_) && nashSpot_ &&
           !(heroSpot_.nash = GetTraining().nash.Find(*nashSpot_))) {
        SceneAccess::SetText(root, "UI/Left/Data/Text",
                             NashLine::Text("", nullptr, "", 0, std::nullopt, UserData::GetLanguage()));
        co_await NextFrame{};
        GetTraining().nash.Pump(kNashFrameBudget);
    }
    HeroTurn();
}

void GameMaster::HeroTurn() {
    Node& root = *GetNode();
    SceneAccess::Show(root, "UI/Right/Bet");
    SceneAccess::SetColor(root, kFoldBase, kButtonLit);
    SceneAccess::SetColor(root, kAllInBase, kButtonLit);
    SceneAccess::Hide(root, "UI/Right/Bet/Judge");
    LabelAnswerButtons();
    const Language language = UserData::GetLanguage();
    SceneAccess::SetText(root, "UI/Left/Data/Text",
                         heroSpot_.facing
                             ? CallLine::Facing(TableTexts::PositionName(GetSetting(), heroSpot_.facing->pusherPositionNumber),
                                                Player(pusherSeat_).bettingAmount, language)
                             : TableTexts::DataText(language, TableTexts::DataLayout::OneLine, restPlayerCount,
                                                    mPoint));

    std::string handName = Hero().GetHandName();
    float activeMPoint = heroSpot_.ActiveMPoint();
    peeked_ = false;
    GuardedClick::Click(
        *this, root.Find("UI/Left/ButtonViewTable/ClickTarget"), Sounded::No, ChainClick::Allowed,
        [handName, activeMPoint](GameMaster& game) { game.Peek(handName, activeMPoint); });
    GuardedClick::Click(*this, root.Find("UI/Right/Bet/FoldClickTarget"), Sounded::No, ChainClick::Allowed,
                        [](GameMaster& game) { game.Judge(ActionType::Fold); });
    GuardedClick::Click(*this, root.Find("UI/Right/Bet/AllInClickTarget"), Sounded::No, ChainClick::Allowed,
                        [](GameMaster& game) {
                            game.Judge(game.GetHeroSpot().facing ? ActionType::Call : ActionType::Bet);
                        });
    waitingForAnswer_ = true;
}

void GameMaster::Judge(ActionType actionType) {
    // The overlay keeps taps off the targets; this keeps a hand from being
    // judged twice whatever reaches here.
    if (!waitingForAnswer_) {
        return;
    }
    waitingForAnswer_ = false;
    handJudged_ = true;
    Node& root = *GetNode();
    SceneAccess::SetColor(root, kFoldBase, kButtonDimmed);
    SceneAccess::SetColor(root, kAllInBase, kButtonDimmed);
    SceneAccess::Show(root, "UI/Right/Bet/Judge");

    PokerPlayer& hero = Hero();
    SingleHandJudgement judgement = SingleHandSpot::Judge(actionType, heroSpot_, hero.hand);
    judgement.record.sawChart = peeked_;
    TableView::ShowVerdictMark(root, "UI/Right/Bet/Judge", judgement.mark);
    if (judgement.record.isCorrect) {
        Sound::Right();
    } else {
        Sound::Wrong();
    }
    if (!peekNote_.empty()) {
        TextLabel& label = SceneAccess::Label(root, "UI/Left/ButtonViewTable/Text");
        label.SetText(std::exchange(peekNote_, ""));
        label.SetFontSize(label.GetFontSize() / kPeekNoteScale);
    }

    std::string handName = judgement.record.handName;
    float activeMPoint = judgement.record.activeMPoint;
    GuardedClick::Click(
        *this, root.Find("UI/Left/History/ClickTarget"), Sounded::No, ChainClick::Allowed,
        [handName, activeMPoint, spot = ChartSpot()](GameMaster& game) {
            game.OpenChart(handName, activeMPoint, spot);
        });
    Weak<GameMaster> handle(this);

    if (heroSpot_.facing) {
        ShowCallLine(handName, judgement.isCorrect);
    } else {
    // The mark goes on the line of the reference that judged.
    const bool nashJudged = IsNash(judgement.record.reference);
    const std::string ruleLine = VerdictLine::ForHand(handName, judgement.record.mPoint, judgement.record.backCount,
                                                      judgement.isCorrect, UserData::GetLanguage());
    constexpr LocalizedText kPractice{" (practice: the chart was open)", "（練習：チャートを見たため）"};
    SceneAccess::SetText(root, "UI/Left/Data/Verdict",
                         VerdictLine::ForLabel(nashJudged ? VerdictLine::Unmarked(ruleLine) : ruleLine) +
                             std::string(peeked_ ? kPractice.In(UserData::GetLanguage()) : ""));
    ShowNashLine(handName, PushFoldRule::GetVerdict(handName, activeMPoint),
                 nashJudged ? std::optional<bool>(judgement.isCorrect) : std::nullopt);
    }

    RunTally tally{handCount, correctCount};
    const int32_t earned = SingleHandSpot::Keep(GetTraining(), judgement, tally);
    if (drill_) {
        ++drillAsked_;
        const Setting& setting = GetSetting();
        drill_->Answer(HandHistory::Row(setting, judgement.record, HandHistory::CurrentDrill(setting), 0));
    }
    handCount = tally.handCount;
    correctCount = tally.correctCount;
    // The bar shows this hand only after the pause; the saved run has it at once.
    SaveRun(BarOf(judgement.record));
    NowTrophy();
    TableView::ShowTrophyEarned(root, earned, tally);

    AddWaitTask("Judge", 0.5f, {}, [handle, record = judgement.record] {
        if (GameMaster* game = handle.Get()) {
            game->AfterJudge(record);
        }
    });
}

KeptRun::HistoryBar GameMaster::BarOf(const ResultBase& record) const {
    return {TableTexts::HistoryLine(GetSetting(), record, UserData::GetLanguage()), record.isCorrect,
            record.handName, record.activeMPoint, ChartSpot()};
}

void GameMaster::AfterJudge(const ResultBase& record) {
    ShowHistoryBar(BarOf(record));
    StartNewGame();
}

void GameMaster::Peek(const std::string& handName, float activeMPoint) {
    if (waitingForAnswer_ && !peeked_) {
        peeked_ = true;
        // The first peek of a run says what it costs, on the button itself.
        if (!peekTold_) {
            peekTold_ = true;
            constexpr LocalizedText kPeekNote{"Peeking makes\nthis hand practice", "見たハンドは\n練習になります"};
            Node& root = *GetNode();
            TextLabel& label = SceneAccess::Label(root, "UI/Left/ButtonViewTable/Text");
            peekNote_ = label.GetText();
            label.SetText(std::string(kPeekNote.In(UserData::GetLanguage())));
            label.SetFontSize(label.GetFontSize() * kPeekNoteScale);
        }
    }
    OpenChart(handName, activeMPoint, ChartSpot());
}

NashChartSpot GameMaster::ChartSpot() const {
    // The stack as the table shows it: cut to a tenth.
    return NashChartSpot::Of(nashSpot_);
}

void GameMaster::OpenChart(const std::string& handName, float activeMPoint, const NashChartSpot& spot) {
    if (chartHighlighter) {
        chartHighlighter(handName, activeMPoint, spot);
    }
    SceneAccess::Show(*GetNode(), "Popup_Table");
}

void GameMaster::ViewPot() {
    TableView::ViewPot(GetSetting(), *GetNode(), players);
}

void GameMaster::NowTrophy() {
    TableView::NowTrophy(GetTraining().trophyFlag, *GetNode(), handCount, correctCount);
}

void GameMaster::ChangeChipViewMode() {
    TableView::RedrawChips(GetSetting(), *GetNode(), players);
}

bool GameMaster::PlanDrillHand() {
    Setting& setting = GetSetting();
    ShowDrillLeft();
    drillHand_ = drill_->Next(setting.playerCount);
    if (!drillHand_) {
        return false;
    }
    if (!drillHand_->handName.empty()) {
        MistakeDrill::CardsOf(drillHand_->handName);  // throws here, not halfway through the deal
    }
    setting.fixButtonPosition = drillHand_->positionNumber;
    setting.antePercent = drillHand_->antePercent;
    reference_ = drillHand_->reference.value_or(UserData::GetJudgeBySetting());
    return true;
}

void GameMaster::ShowNashLine(const std::string& handName, Verdict ruleVerdict, std::optional<bool> nashCorrect) {
    Node& root = *GetNode();
    nashLine_.Stop();
    SceneAccess::SetText(root, "UI/Left/Nash", "");
    if (!nashSpot_) {
        return;
    }
    const std::string seat = TableTexts::PositionName(GetSetting(), Hero().positionNumber);
    const int32_t heroChips = heroSpot_.stack;
    NashShow show = [handle = Weak<GameMaster>(this), handName, seat, heroChips, ruleVerdict,
                     nashCorrect](const gametheory::SolvedSpot* solved) {
        if (GameMaster* game = handle.Get()) {
            SceneAccess::SetText(*game->GetNode(), "UI/Left/Nash",
                                 NashLine::ForLabel(NashLine::Text(handName, solved, seat, heroChips, ruleVerdict,
                                                                   UserData::GetLanguage(), nashCorrect)));
        }
    };
    nashLine_ = StartRoutine(AwaitNash(GetTraining(), *nashSpot_, std::move(show)));
}

bool GameMaster::FacesPush() const {
    if (drill_) {
        return drillHand_ && drillHand_->pusherPositionNumber != 0;
    }
    return GetSetting().selectMode == Drill::Call;
}

int32_t GameMaster::PickPusher(const std::vector<int32_t>& seatsBefore) const {
    const int32_t wanted = drillHand_ ? drillHand_->pusherPositionNumber
                           : pending_ ? pending_->pusherPositionNumber
                                      : 0;
    for (const int32_t seat : seatsBefore) {
        if (wanted != 0 && Player(seat).positionNumber == wanted) {
            return seat;
        }
    }
    if (seatsBefore.empty()) {
        throw TableError("nobody sits before the hero to push");
    }
    return seatsBefore[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(seatsBefore.size())))];
}

void GameMaster::LabelAnswerButtons() {
    constexpr LocalizedText kAllIn{"All In", "オールイン"};
    constexpr LocalizedText kCall{"Call", "コール"};
    SceneAccess::SetText(*GetNode(), "UI/Right/Bet/ButtonAllIn/Text",
                         std::string((heroSpot_.facing ? kCall : kAllIn).In(UserData::GetLanguage())));
}

void GameMaster::ShowCallLine(const std::string& handName, bool answerCorrect) {
    Node& root = *GetNode();
    nashLine_.Stop();
    SceneAccess::SetText(root, "UI/Left/Nash", "");
    const std::string pusher = TableTexts::PositionName(GetSetting(), heroSpot_.facing->pusherPositionNumber);
    SceneAccess::SetText(root, "UI/Left/Data/Verdict",
                         VerdictLine::ForLabel(CallLine::Text(handName, heroSpot_.nash.get(), *heroSpot_.facing, pusher,
                                                              UserData::GetLanguage(), answerCorrect)));
}

void GameMaster::ShowDrillLeft() {
    constexpr LocalizedText kLeft{"Mistakes\nleft: {0}", "残りのミス\n{0}"};
    SceneAccess::SetText(*GetNode(), "UI/Left/DrillLeft/Text",
                         Fill(kLeft.In(UserData::GetLanguage()), {std::to_string(drill_->size())}));
}

void GameMaster::ShowNoMistakes(bool anyAsked) {
    constexpr LocalizedText kAllFixed{"No mistakes left to drill. Well played!",
                                      "復習するミスはもうありません。お見事！"};
    constexpr LocalizedText kNoneYet{"No mistakes to drill yet.\nPlay a few hands first.",
                                     "復習するミスはまだありません。\nまずは何ハンドかプレイしましょう。"};
    // With hands in the history and none open, every mistake has been fixed.
    const bool fixed = anyAsked || (drill_ && drill_->HasHistory());
    const std::string text((fixed ? kAllFixed : kNoneYet).In(UserData::GetLanguage()));
    // The drill is over: a restart opens the title, not this message.
    SavedRun::Clear(Store::Get());
    Node& root = *GetNode();
    SceneAccess::Hide(root, "UI/Right/Bet");
    // No hand is on the table: its seats would show stale labels behind the message.
    if (!anyAsked) {
        SceneAccess::Hide(root, "Player");
        SceneAccess::Hide(root, "Button");
    }
    SceneAccess::SetText(root, "Popup_NoMistakes/Text", text);
    SceneAccess::Show(root, "Popup_NoMistakes");
}

void GameMaster::ShowDrillFailure(const std::string& why) {
    Log::Error("mistakes drill: cannot deal the missed spots (" + why + ")");
    SavedRun::Clear(Store::Get());
    constexpr LocalizedText kCannotOpen{"The mistakes drill cannot open:\nits saved hands do not read.",
                                        "ミスの復習を開けません。\n保存されたハンドが読めません。"};
    Node& root = *GetNode();
    SceneAccess::Hide(root, "UI/Right/Bet");
    SceneAccess::Hide(root, "Player");
    SceneAccess::Hide(root, "Button");
    SceneAccess::SetText(root, "Popup_NoMistakes/Text", std::string(kCannotOpen.In(UserData::GetLanguage())));
    SceneAccess::Show(root, "Popup_NoMistakes");
}

PokerPlayer& GameMaster::Player(int32_t seat) const {
    return TableSeats::Get(players, seat);
}

}  // namespace pushfold
