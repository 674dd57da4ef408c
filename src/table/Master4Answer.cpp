#include "table/Master4Answer.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

#include "core/Deck.h"
#include "engine/Coroutine.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/Sound.h"
#include "framework/GuardedClick.h"
#include "framework/KeyBindings.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_Asset.h"
#include "table/NashSolve.h"
#include "table/PokerPlayer.h"
#include "table/SceneTraining.h"
#include "table/TableView.h"
#include "platform/KeyValueStore.h"
#include "tablerules/Pot.h"
#include "tablerules/QuestionHands.h"
#include "tablerules/RunTally.h"
#include "tablerules/SavedRun.h"
#include "tablerules/TableDeal.h"
#include "tablerules/TableRules.h"
#include "tablerules/TableTexts.h"
#include "tablerules/VerdictMark.h"
#include "training/PushFoldRule.h"
#include "training/Setting.h"
#include "training/UserData.h"
#include "training/NashVerdict.h"
#include "training/VerdictLine.h"

namespace pushfold {

namespace {

using ChainClick = GuardedClick::ChainClick;
using Sounded = GuardedClick::Sounded;

constexpr Color kButtonDimmed{0.7f, 0.7f, 0.7f, 1};
// Off the visible table: the hero's seat shows no cards in this game.
constexpr Vector3 kHeroSeatPosition{0, -180, 0};
constexpr Vector3 kHeroCardsAway{0, 2000, 0};

constexpr const char* kNextBase = "Answers/ButtonJudge/ButtonBase";
constexpr const char* kNextTarget = "Answers/ButtonJudge/ClickTarget";
constexpr std::string_view kLayoutName = "Layout_4Answer";

// "Answers/2/Hand1": the node of question k under the screen root.
std::string QuestionPath(int32_t question, std::string_view suffix) {
    return "Answers/" + std::to_string(question) + std::string(suffix);
}

}  // namespace

void Master4Answer::Initialize() {
    reference_ = UserData::GetJudgeBySetting();
    training_ = &SceneTraining(*this);
    Setting& setting = training_->setting;
    players.clear();
    Node& root = *GetNode();
    players = TableSeats::Build(setting, root);
    Node& heroSeat = *Hero().GetNode();
    heroSeat.SetLocalPosition(kHeroSeatPosition);
    heroSeat.Find("Hand1").SetLocalPosition(kHeroCardsAway);
    heroSeat.Find("Hand2").SetLocalPosition(kHeroCardsAway);

    SceneAccess::Hide(root, "Pot/TotalPot");
    SceneAccess::Hide(root, "UI/Right/Bet");
    SceneAccess::SetText(root, "UI/Left/Data/Text", "");
    SceneAccess::Hide(root, "Answers");
    setting.AddChipViewListener(this, [handle = Weak<Master4Answer>(this)] {
        if (Master4Answer* game = handle.Get()) {
            game->ChangeChipViewMode();
        }
    });
    std::optional<KeptRun> kept = training_->runKeeper.Take(kLayoutName);
    pending_.reset();
    if (kept) {
        setting.buttonPosition = kept->buttonPosition;
        alreadyHand = std::move(kept->alreadyHand);
        pending_ = std::move(kept->pending);
    } else {
        setting.buttonPosition = 0;
        alreadyHand.clear();
        training_->resultList.Reset();
    }

    for (const char* path : {kNextTarget, "Popup_AfterAnswer/ClickTarget"}) {
        GuardedClick::Click(*this, root.Find(path), Sounded::No, ChainClick::Prevented,
                            [](Master4Answer& game) { game.NextSpot(); });
    }

    for (int32_t question = 1; question <= FourAnswers::kQuestionCount; ++question) {
        for (const std::string& key : {std::to_string(question), "Keypad " + std::to_string(question)}) {
            GuardedClick::Key(*this, key, [question](Master4Answer& game) { game.PickQuestion(question); });
        }
    }
    for (const char* key : {"F", "Left"}) {
        GuardedClick::Key(*this, key, [](Master4Answer& game) { game.AnswerPicked(ActionType::Fold); });
    }
    for (const char* key : {"A", "Right"}) {
        GuardedClick::Key(*this, key, [](Master4Answer& game) { game.AnswerPicked(ActionType::Bet); });
    }

    handCount = kept ? kept->tally.handCount : 0;
    correctCount = kept ? kept->tally.correctCount : 0;
    NowTrophy();
    StartNewGame();
}

KeptRun Master4Answer::CurrentRun() const {
    KeptRun run{std::string(kLayoutName), RunTally{handCount, correctCount}, alreadyHand,
                phase_ == Phase::Judged ? GetSetting().buttonPosition : buttonBeforeHand_};
    // A spot on view and not yet judged comes back as it is, unanswered.
    if (phase_ == Phase::Answering && !dealt_.hands.empty()) {
        run.pending = dealt_;
    }
    return run;
}

void Master4Answer::KeepRun() const {
    GetTraining().runKeeper.Keep(CurrentRun());
}

void Master4Answer::SaveRun() const {
    SavedRun::Write(Store::Get(), GetTraining(), CurrentRun());
}

void Master4Answer::OnDestroy() {
    if (training_ != nullptr) {
        training_->setting.RemoveChipViewListener(this);
    }
}

Training& Master4Answer::GetTraining() const {
    return training_ != nullptr ? *training_ : SceneTraining(*this);
}

void Master4Answer::StartNewGame() {
    assert(training_ != nullptr && "Initialize comes first");
    Node& root = *GetNode();
    SceneAccess::Hide(root, "Answers");
    SceneAccess::Hide(root, "Popup_AfterAnswer");
    phase_ = Phase::Dealing;
    picked_ = 1;
    ShowPick();
    TableView::GiveChips(GetSetting(), players);
    if (pending_) {
        Hero().SetChip(pending_->heroChips);
        Hero().ViewChipCount();
    }
    dealt_ = {Hero().chipCount, {}};
    game_.Stop();
    game_ = StartRoutine(Game(UserData::GetSpeedSetting() == "Normal"));
}

void Master4Answer::PickQuestion(int32_t question) {
    if (question < 1 || question > FourAnswers::kQuestionCount) {
        return;
    }
    picked_ = question;
    keysUsed_ = true;
    ShowPick();
}

void Master4Answer::AnswerPicked(ActionType choice) {
    keysUsed_ = true;
    const int32_t question = picked_;
    const char* button = choice == ActionType::Fold ? "/ButtonFold/ClickTarget" : "/ButtonAllIn/ClickTarget";
    if (!KeyBindings::Tap(*GetNode(), QuestionPath(question, button))) {
        ShowPick();
        return;
    }
    if (answers.Answer(question) != ActionType::Thinking) {
        for (int32_t step = 1; step < FourAnswers::kQuestionCount; ++step) {
            const int32_t next = (question - 1 + step) % FourAnswers::kQuestionCount + 1;
            if (answers.Answer(next) == ActionType::Thinking) {
                picked_ = next;
                break;
            }
        }
    }
    ShowPick();
}

void Master4Answer::ShowPick() {
    Node& root = *GetNode();
    for (int32_t question = 1; question <= FourAnswers::kQuestionCount; ++question) {
        SceneAccess::SetActive(root, QuestionPath(question, "/KeyPick"), keysUsed_ && question == picked_);
    }
}

void Master4Answer::NextSpot() {
    // Both targets are hidden outside the verdict; this keeps a spot from
    // being cut short whatever reaches here.
    if (phase_ != Phase::Judged) {
        return;
    }
    StartNewGame();
}

Coroutine Master4Answer::Game(bool normalSpeed) {
    Node& root = *GetNode();
    SceneAccess::SetText(root, "UI/Left/Data/Text", "");
    Setting& setting = GetSetting();
    buttonBeforeHand_ = setting.buttonPosition;
    TableView::StartHand(setting, root, players);
    const int32_t button = setting.buttonPosition;
    const int32_t playerCount = setting.playerCount;
    if (normalSpeed) {
        co_await Seconds{0.2};
    }

    // Every seat draws from one deck; the hero's cards land off the table.
    Deck deck;
    std::vector<DealtCard> deal = TableDeal::FromDeck(deck, button, playerCount);
    Sound::Deal();
    for (DealtCard& dealt : deal) {
        Player(dealt.seat).DealCard(std::move(dealt.card));
        if (normalSpeed) {
            co_await NextFrame{};
        }
    }

    restPlayerCount = playerCount - 1;
    std::vector<int32_t> folds = TableRules::SeatsBeforeHero(button, playerCount);
    for (int32_t seat : folds) {
        co_await NextFrame{};
        Player(seat).ActionFold();
        restPlayerCount -= 1;
        if (normalSpeed) {
            co_await Seconds{0.06};
        }
    }
    co_await NextFrame{};
    PokerPlayer& hero = Hero();
    nashSpot_ = NashSpotFor(playerCount, restPlayerCount, hero.chipCount, hero.positionNumber, setting.GetAnte(),
                            IsNash(reference_) ? reference_ : Reference::kNashChip);
    std::shared_ptr<const gametheory::SolvedSpot> solved;
    try {
        solved = GetTraining().nash.Find(*nashSpot_);
    } catch (const gametheory::SpotError&) {
        nashSpot_.reset();
    }
    // Judged by the equilibrium, the spot waits for it; the table keeps moving.
    while (IsNash(reference_) && nashSpot_ && !solved) {
        SceneAccess::SetText(root, "UI/Left/Data/Text",
                             NashLine::Text("", nullptr, "", 0, std::nullopt, UserData::GetLanguage()));
        co_await NextFrame{};
        GetTraining().nash.Pump(kNashFrameBudget);
        solved = GetTraining().nash.Find(*nashSpot_);
    }
    HeroTurn();
    if (IsNash(reference_)) {
        heroSpot_.reference = reference_;
        heroSpot_.nash = std::move(solved);
    }
}

void Master4Answer::HeroTurn() {
    Node& root = *GetNode();
    PokerPlayer& hero = Hero();
    heroSpot_ = HeroSpot::Take(hero.chipCount, Pot::totalPotSize(), restPlayerCount, hero.positionNumber);
    mPoint = heroSpot_.mPoint;
    // Drawn before anything changes on screen, so a failed draw leaves no half-shown spot.
    if (pending_ && pending_->hands.size() == heroHands.size()) {
        std::copy(pending_->hands.begin(), pending_->hands.end(), heroHands.begin());
    } else {
        heroHands = QuestionHands::DrawFour(heroSpot_, alreadyHand);
    }
    pending_.reset();
    dealt_.hands.assign(heroHands.begin(), heroHands.end());

    SceneAccess::SetText(root, "UI/Left/Data/Text",
                         TableTexts::DataText(UserData::GetLanguage(), TableTexts::DataLayout::ThreeLines,
                                              restPlayerCount, mPoint));
    answers = FourAnswers{};
    ButtonImage();
    SceneAccess::Show(root, "Answers");
    SceneAccess::Show(*hero.GetNode(), "PlayerBaseLight");

    std::vector<std::string> names;
    for (int32_t question = 1; question <= FourAnswers::kQuestionCount; ++question) {
        const std::vector<Card>& hand = heroHands[static_cast<size_t>(question - 1)];
        for (int32_t card = 1; card <= 2; ++card) {
            const std::string path = QuestionPath(question, card == 1 ? "/Hand1" : "/Hand2");
            Sprite& sprite = SceneAccess::Image(root, path);
            if (std::optional<std::string> image =
                    Vek_Asset::LoadSprite(hand.at(static_cast<size_t>(card - 1)).name())) {
                sprite.SetImage(std::move(*image));
            }
        }
        SceneAccess::SetColor(root, QuestionPath(question, "/ButtonAllIn/ButtonBase"), Color::White());
        SceneAccess::SetColor(root, QuestionPath(question, "/ButtonFold/ButtonBase"), Color::White());
        for (std::string_view mark : {"/MaruAllIn", "/BatsuAllIn", "/MaruFold", "/BatsuFold"}) {
            SceneAccess::Hide(root, QuestionPath(question, mark));
        }
        names.push_back(GetHandName(hand));
    }
    if (chartSelector) {
        chartSelector(names, heroSpot_.ActiveMPoint(),
                      NashChartSpot::Of(nashSpot_));
    }
    phase_ = Phase::Answering;
    // A reload asks these four again, not four new ones.
    SaveRun();
}

void Master4Answer::ButtonImage() {
    Node& root = *GetNode();
    for (int32_t question = 1; question <= FourAnswers::kQuestionCount; ++question) {
        const ActionType answer = answers.Answer(question);
        SceneAccess::SetActive(root, QuestionPath(question, "/ButtonAllIn/ButtonSelected"),
                               answer == ActionType::Bet);
        SceneAccess::SetActive(root, QuestionPath(question, "/ButtonFold/ButtonSelected"),
                               answer == ActionType::Fold);
    }
    for (int32_t question = 1; question <= FourAnswers::kQuestionCount; ++question) {
        GuardedClick::Click(*this, root.Find(QuestionPath(question, "/ButtonAllIn/ClickTarget")), Sounded::No,
                            ChainClick::Allowed,
                            [question](Master4Answer& game) { game.Choose(question, ActionType::Bet); });
        GuardedClick::Click(*this, root.Find(QuestionPath(question, "/ButtonFold/ClickTarget")), Sounded::No,
                            ChainClick::Allowed,
                            [question](Master4Answer& game) { game.Choose(question, ActionType::Fold); });
    }
    const NextButtonLook look = answers.NextButton();
    SceneAccess::SetColor(root, kNextBase, {look.r, look.g, look.b, look.a});
    SceneAccess::SetActive(root, kNextTarget, look.clickable);
    if (answers.AllAnswered()) {
        Judge();
    }
}

void Master4Answer::Choose(int32_t question, ActionType choice) {
    // The popup covers the answers after the verdict; a tap that still gets
    // through changes nothing.
    if (phase_ != Phase::Answering) {
        return;
    }
    answers.Toggle(question, choice);
    ButtonImage();
}

void Master4Answer::Judge() {
    if (phase_ != Phase::Answering) {
        return;
    }
    std::optional<FourHandJudgement> judgement = FourHandSpot::Judge(answers, heroSpot_, heroHands);
    if (!judgement) {
        return;
    }
    phase_ = Phase::Judged;
    Node& root = *GetNode();
    // One sound for the spot: right only when all four are.
    if (std::all_of(judgement->correct.begin(), judgement->correct.end(), [](bool right) { return right; })) {
        Sound::Right();
    } else {
        Sound::Wrong();
    }
    for (int32_t question = 1; question <= FourAnswers::kQuestionCount; ++question) {
        SceneAccess::SetColor(root, QuestionPath(question, "/ButtonAllIn/ButtonBase"), kButtonDimmed);
        SceneAccess::SetColor(root, QuestionPath(question, "/ButtonFold/ButtonBase"), kButtonDimmed);
        const VerdictMark mark =
            MarkFor(answers.Answer(question), judgement->correct[static_cast<size_t>(question - 1)]);
        TableView::ShowVerdictMark(root, QuestionPath(question, ""), mark);
        const ResultBase& record = judgement->records[static_cast<size_t>(question - 1)];
        ShowLines(question, record);
    }

    RunTally tally{handCount, correctCount};
    const int32_t earned = FourHandSpot::Keep(GetTraining(), *judgement, tally);
    handCount = tally.handCount;
    correctCount = tally.correctCount;
    SaveRun();
    NowTrophy();
    TableView::ShowTrophyEarned(root, earned, tally);
    if (chartJudgeMarker) {
        chartJudgeMarker(judgement->correctByHandName);
    }
    SceneAccess::Show(root, "Popup_AfterAnswer");
}

void Master4Answer::ShowLines(int32_t question, const ResultBase& record) {
    const Language language = UserData::GetLanguage();
    const bool nashJudged = IsNash(record.reference);
    const std::string ruleLine =
        VerdictLine::ForHand(record.handName, record.mPoint, record.backCount, record.isCorrect, language);
    const std::string number = std::to_string(question);
    SceneAccess::SetText(*GetNode(), "Popup_AfterAnswer/Lines/" + number,
                         VerdictLine::ForLabel(nashJudged ? VerdictLine::Unmarked(ruleLine) : ruleLine));
    // Under the rule the chip-EV equilibrium is shown when already solved:
    // the popup is read at once, so it never waits for one.
    std::shared_ptr<const gametheory::SolvedSpot> solved = heroSpot_.nash;
    if (!solved && nashSpot_) {
        solved = GetTraining().nash.Find(*nashSpot_);
    }
    SceneAccess::SetText(*GetNode(), "Popup_AfterAnswer/Lines/Nash/" + number,
                         !solved ? ""
                                 : NashLine::ForLabel(NashLine::Short(
                                       PushFrequency(*solved, record.handName),
                                       PushFoldRule::GetVerdict(record.handName, record.activeMPoint), language,
                                       nashJudged ? std::optional<bool>(record.isCorrect) : std::nullopt)));
}

void Master4Answer::ViewPot() {
    TableView::ViewPot(GetSetting(), *GetNode(), players);
}

void Master4Answer::NowTrophy() {
    TableView::NowTrophy(GetTraining().trophyFlag, *GetNode(), handCount, correctCount);
}

void Master4Answer::ChangeChipViewMode() {
    TableView::RedrawChips(GetSetting(), *GetNode(), players);
}

std::string Master4Answer::GetHandName(const std::vector<Card>& hand) {
    return pushfold::GetHandName(hand);
}

}  // namespace pushfold
