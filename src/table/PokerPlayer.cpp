#include "table/PokerPlayer.h"

#include <utility>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_ClickEvent.h"
#include "framework/Vek_Easing.h"
#include "table/SceneTraining.h"
#include "tablerules/TableTexts.h"
#include "training/UserData.h"
#include "training/Setting.h"

namespace pushfold {

namespace {

// The icons that fade out; the bet and raise icons are only reset.
constexpr std::string_view kFadingIcons[] = {"Action/Icon_Fold", "Action/Icon_AllIn", "Action/Icon_Call",
                                             "Action/Icon_Check"};

}  // namespace

void PokerPlayer::Initialize(int32_t _number) {
    const Setting& setting = SceneTraining(*this).setting;
    SeatState::Initialize(_number, setting.buttonPosition, setting.playerCount);
    Node& seat = *GetNode();
    seat.Show();
    SceneAccess::SetText(seat, "PlayerIconBase/Text", "-");
    SceneAccess::SetText(seat, "Name", playerName);
    SceneAccess::SetText(seat, "Chip", "-");
    NewGameReady();
    // Any seat switches the whole table between chips and big blinds.
    Vek_ClickEvent::SetOnClickEvent(
        seat.Find("ChangeChipView"),
        [handle = Weak<PokerPlayer>(this)] {
            if (PokerPlayer* player = handle.Get()) {
                SceneTraining(*player).setting.ChangeChipViewMode();
            }
        },
        Vek_ClickEvent::ChainClick::Allowed);
}

void PokerPlayer::NewGameReady() {
    const Setting& setting = SceneTraining(*this).setting;
    SeatState::NewGameReady(setting.buttonPosition, setting.playerCount);
    ViewNewHand();
}

void PokerPlayer::ViewNewHand() {
    Node& seat = *GetNode();
    for (std::string_view path : {"Hand1", "Hand2", "PlayerBaseLight", "BetAmount"}) {
        SceneAccess::Hide(seat, path);
    }
    for (std::string_view path : kIconPaths) {
        SceneAccess::Hide(seat, path);
    }
    // After the hiding: a blind posted already shows its chips.
    ViewChipCount();
    SceneAccess::SetText(seat, "PlayerIconBase/Text",
                         TableTexts::PositionLabel(SceneTraining(*this).setting, *this));
}

void PokerPlayer::PayAnte(int32_t price) {
    SeatState::PayAnte(price);
    ViewChipCount();
}

void PokerPlayer::PayBrind(int32_t price) {
    SeatState::PayBrind(price);
    ViewChipCount();
}

void PokerPlayer::DealCard(Card card) {
    // A computer seat's card may be blank: its name is never read.
    std::string spriteName = IsHero() ? card.name() : "Ura";
    const char* path = SeatState::DealCard(std::move(card)) == 2 ? "Hand2" : "Hand1";
    Node& cardNode = GetNode()->Find(path);
    cardNode.Show();
    if (std::optional<std::string> image = Vek_Asset::LoadSprite(spriteName)) {
        SceneAccess::Image(*GetNode(), path).SetImage(std::move(*image));
    }
}

void PokerPlayer::ActionFold() {
    Node& seat = *GetNode();
    SceneAccess::Hide(seat, "Hand1");
    SceneAccess::Hide(seat, "Hand2");
    // The bubble's word is drawn in the artwork, one per language.
    SceneAccess::Image(seat, "Action/Icon_Fold")
        .SetImage(UserData::GetLanguage() == Language::Japanese ? "UI/Icon_Fold_ja" : "UI/Icon_Fold");
    SceneAccess::Show(seat, "Action/Icon_Fold");
    IconAnimation();
}

void PokerPlayer::ActionAllIn() {
    SeatState::GoAllIn();
    ViewChipCount();
    SceneAccess::Show(*GetNode(), "Action/Icon_AllIn");
}

void PokerPlayer::SetChip(int32_t setChip) {
    SeatState::SetChip(setChip);
    ViewChipCount();
}

void PokerPlayer::ViewChipCount() {
    Node& seat = *GetNode();
    const Setting& setting = SceneTraining(*this).setting;
    SceneAccess::SetText(seat, "Chip", TableTexts::ChipLabel(setting, *this));
    SceneAccess::SetActive(seat, "BetAmount", TableTexts::BetAmountShown(*this));
    SceneAccess::SetText(seat, "BetAmount/Text", TableTexts::BetLabel(setting, *this));
}

void PokerPlayer::IconAnimation() {
    // A fade still running stops without hiding the icon it restarts.
    TaskCancel("IconAnimation");
    Node& seat = *GetNode();
    for (std::string_view path : kIconPaths) {
        SceneAccess::SetColor(seat, path, Color::White());
    }
    Weak<Node> seatHandle(&seat);
    AddAnimationTask(
        "IconAnimation", 0.3f, 0.9f, 0, 1, 0, Vek_Easing::Linear, {}, {},
        [seatHandle](float r) {
            if (Node* node = seatHandle.Get()) {
                for (std::string_view path : kFadingIcons) {
                    SceneAccess::SetColor(*node, path, {1, 1, 1, r});
                }
            }
        },
        [seatHandle] {
            if (Node* node = seatHandle.Get()) {
                for (std::string_view path : kFadingIcons) {
                    SceneAccess::Hide(*node, path);
                }
            }
        });
}

}  // namespace pushfold
