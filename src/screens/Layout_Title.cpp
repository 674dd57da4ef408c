#include "screens/Layout_Title.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <utility>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/GuardedClick.h"
#include "framework/KeyBindings.h"
#include "framework/LocalizedLabels.h"
#include "framework/PointerDrag.h"
#include "framework/SceneAccess.h"
#include "framework/StepRepeat.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_LayoutController.h"
#include "framework/Vek_WWW.h"
#include "platform/HistoryStore.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SystemLanguage.h"
#include "table/SceneTraining.h"
#include "tablerules/SavedRun.h"
#include "tablerules/TableRules.h"
#include "tablerules/TrophyView.h"
#include "training/MistakeList.h"
#include "training/Setting.h"
#include "training/Trophy.h"
#include "training/TrophyOverview.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

using ChainClick = GuardedClick::ChainClick;
using Sounded = GuardedClick::Sounded;

constexpr const char* kPanels[] = {"Top", "PositionSelect", "StackSelect", "CustomMode"};

// The cards on the mode buttons, drawn in the chosen colour scheme.
constexpr std::pair<const char*, const char*> kSampleCards[] = {
    {"Top/StartButton1/Art/Card1", "As"}, {"Top/StartButton1/Art/Card2", "Kd"},
    {"Top/StartButton2/Art/Card1", "Ah"}, {"Top/StartButton2/Art/Card2", "Qs"},
    {"Top/StartButton2/Art/Card3", "9d"}, {"Top/StartButton2/Art/Card4", "5c"},
    {"Top/StartButtonCall/Art/Card1", "Jh"}, {"Top/StartButtonCall/Art/Card2", "Js"},
};

constexpr LocalizedLabel kTexts[] = {
    {"Top/StartButton1/Title", {"Single hand", "1ハンドプレイモード"}},
    {"Top/StartButton1/ButtonBase/Text", {"Play", "プレイ"}},
    {"Top/StartButton2/Title", {"Four hands", "4ハンド同時プレイモード"}},
    {"Top/StartButton2/ButtonBase/Text", {"Play", "プレイ"}},
    {"Top/StartButtonCall/Title", {"Call or fold", "コールかフォールドか"}},
    {"Top/StartButtonCall/Art/Push/Text", {"ALL IN 8 BB", "オールイン 8BB"}},
    {"Top/StartButtonCall/ButtonBase/Text", {"Play", "プレイ"}},
    {"Top/StartButton3/Title", {"Power number calculator", "パワーナンバー電卓"}},
    {"Top/StartButton3/ButtonBase/Text", {"Open", "プレイ"}},
    {"Top/ButtonMistakes/Text", {"Drill mistakes", "ミスを復習"}},
    {"Top/ButtonStatistics/Text", {"Statistics", "成績の記録"}},
    {"PositionSelect/Unfixed/Title", {"Rotating seat", "席を固定しない"}},
    {"StackSelect/Text", {"Stack size", "スタック量"}},
    {"StackSelect/Fix_5BB/Title", {"5 BB fixed", "5BB固定"}},
    {"StackSelect/Fix_10BB/Title", {"10 BB fixed", "10BB固定"}},
    {"StackSelect/Fix_15BB/Title", {"15 BB fixed", "15BB固定"}},
    {"CustomMode/Stack/Tilde", {"–", "～"}},
    {"StackSelect/Range_5BB10BB/Title", {"5–10 BB random", "5BB～10BBランダム"}},
    {"StackSelect/Range_5BB15BB/Title", {"5–15 BB random", "5BB～15BBランダム"}},
    {"StackSelect/Range_Custam/Title", {"Custom", "カスタムモード"}},
    {"StackSelect/Fix_5BB/ButtonText", {"Play", "プレイ"}},
    {"StackSelect/Fix_10BB/ButtonText", {"Play", "プレイ"}},
    {"StackSelect/Fix_15BB/ButtonText", {"Play", "プレイ"}},
    {"StackSelect/Range_5BB10BB/ButtonText", {"Play", "プレイ"}},
    {"StackSelect/Range_5BB15BB/ButtonText", {"Play", "プレイ"}},
    {"StackSelect/Range_Custam/ButtonText", {"Play", "プレイ"}},
    {"CustomMode/Text", {"Custom mode", "カスタムモード"}},
    {"CustomMode/Stack/Title", {"Stack", "スタック"}},
    {"CustomMode/Ante/Title", {"Ante", "アンティ"}},
    {"CustomMode/ButtonStart/TextMesh", {"Start", "スタート"}},
    {"Popup_Trophies/Title", {"Trophies", "トロフィー一覧"}},
    {"Popup_Trophies/Single/Title", {"Single hand", "1ハンドプレイモード"}},
    {"Popup_Trophies/Four/Title", {"Four hands", "4ハンド同時プレイモード"}},
    {"Popup_Trophies/Single/Row_8/Seat", {"Rotating", "席固定なし"}},
    {"Popup_Trophies/Four/Row_8/Seat", {"Rotating", "席固定なし"}},
    {"Popup_Trophies/ButtonClose/Text", {"Close", "閉じる"}},
};

void SetShown(Node& node, bool shown) {
    node.SetActive(shown);
}

const std::map<int32_t, std::string>& NinePlayerSeats() {
    return Setting::positionName.at(9);
}

// Each drill earns its own trophies: the four-hand drill's keys carry a
// prefix, the single-hand drill's are the keys stored before there were two.
std::string DrillTrophyPrefix(const Setting& setting) {
    switch (setting.selectMode) {
        case Drill::FourHands:
            return std::string(Layout_Title::kFourHandTrophyPrefix);
        case Drill::Call:
            return std::string(Layout_Title::kCallTrophyPrefix);
        case Drill::Single:
        case Drill::Mistakes:
            break;
    }
    return "";
}

std::string PresetTrophyName(const Setting& setting, std::string_view presetKey) {
    return DrillTrophyPrefix(setting) + std::to_string(setting.fixButtonPosition) + "_" + std::string(presetKey);
}

void OpenGame(const Setting& setting) {
    Vek_LayoutController::ChangeLayout(setting.selectMode == Drill::FourHands ? "Layout_4Answer" : "Layout_Game");
}

}  // namespace

Node& Layout_Title::Root() const {
    return *GetNode();
}

Setting& Layout_Title::GetSetting() const {
    return SceneTraining(*this).setting;
}

std::string Layout_Title::CustomTrophyName(int seat, int minStackBB, int maxStackBB, int antePercent) {
    return std::to_string(seat) + "_Custom_" + std::to_string(minStackBB) + "_" + std::to_string(maxStackBB) +
           "_" + std::to_string(antePercent);
}

void Layout_Title::OnActiveLayout() {
    // The GET host lives from the title on, so a later request finds it.
    Vek_WWW::Initialize();
    UserData::SetCalculatorMode(false);
    ShowPanel("Top");
    for (const auto& [path, card] : kSampleCards) {
        if (auto image = Vek_Asset::LoadSprite(card)) {
            SceneAccess::Image(Root(), path).SetImage(*image);
        }
    }

    GuardedClick::Click(*this, "Top/StartButton1/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Title& t) {
                            t.GetSetting().selectMode = Drill::Single;
                            t.PositionSelect();
                        });
    GuardedClick::Click(*this, "Top/StartButton2/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Title& t) {
                            t.GetSetting().selectMode = Drill::FourHands;
                            t.PositionSelect();
                        });
    GuardedClick::Click(*this, "Top/StartButtonCall/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Title& t) {
                            t.GetSetting().selectMode = Drill::Call;
                            t.PositionSelect();
                        });
    GuardedClick::Click(*this, "Top/StartButton3/ClickTarget", Sounded::No, ChainClick::Prevented,
                        [](Layout_Title&) { Vek_LayoutController::ChangeLayout("Layout_Calculator"); });
    GuardedClick::Click(*this, "Top/ButtonMistakes/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Title& t) {
                            // The spots bring their own seat, stack and ante; no trophy is at stake.
                            t.GetSetting().selectMode = Drill::Mistakes;
                            t.GetSetting().trophyName.clear();
                            Vek_LayoutController::ChangeLayout("Layout_Game");
                        });
    GuardedClick::Click(*this, "Top/ButtonStatistics/ClickTarget", Sounded::No, ChainClick::Prevented,
                        [](Layout_Title&) { Vek_LayoutController::ChangeLayout("Layout_Statistics"); });
    GuardedClick::Click(*this, "Top/Title_ButtonTrophies", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Title& t) { t.ShowTrophies(); });
    GuardedClick::Click(*this, "Popup_Trophies/ButtonClose/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Title& t) { t.Root().Find("Popup_Trophies").Hide(); });
    GuardedClick::Click(*this, "Top/Title_ButtonSetting", Sounded::No, ChainClick::Prevented,
                        [](Layout_Title&) { Vek_LayoutController::ChangeLayout("Layout_Setting"); });

    // Escape steps back one panel; Enter closes the language choice or starts a custom run.
    KeyBindings& keys = KeyBindings::On(*GetNode());
    keys.Taps("Escape", {"Popup_Trophies/ButtonClose/ClickTarget", "PositionSelect/Button_Exit",
                         "StackSelect/Button_Exit", "CustomMode/Button_Exit"});
    keys.Confirm({"Popup_SelectLanguage/ButtonOK/ClickTarget", "CustomMode/ButtonStart"});

    Training& training = SceneTraining(*this);
    training.trophyFlag.getTrophy = 0;
    // A run put aside for the results ends here, and so does the stored one.
    training.runKeeper.Clear();
    SavedRun::Clear(Store::Get());
    Localize();
    SetSelectLangage();
}

void Layout_Title::ShowTrophies() {
    ShowTrophies(UserData::GetJudgeBySetting());
}

void Layout_Title::ShowTrophies(Reference reference) {
    const Language language = UserData::GetLanguage();
    const TrophyOverview overview =
        TrophyOverview::Read(reference, [](std::string_view name) { return UserData::GetTrophyLevel(name); });
    Node& root = Root();
    for (const Drill drill : {Drill::Single, Drill::FourHands}) {
        const std::string grid =
            drill == Drill::FourHands ? "Popup_Trophies/Four/" : "Popup_Trophies/Single/";
        for (std::size_t row = 0; row < TrophyOverview::kSeats.size(); ++row) {
            for (std::size_t column = 0; column < TrophyOverview::kStacks; ++column) {
                SceneAccess::Image(root,
                                   grid + "Row_" + std::to_string(row) + "/Cell_" + std::to_string(column))
                    .SetImage("UI/Trophy" + std::to_string(overview.Of(drill)[row][column]));
            }
        }
    }
    // The store keeps each record's level only, so the best score is the
    // share the best level needs over a run's first hands.
    constexpr LocalizedText kBest{
        "Best: {0} ({1} or better over {2} hands)   Trophies won: {3} of {4}   Judged by: {5}",
        "最高：{0}（{2}ハンドで{1}以上）　獲得：{4}個中{3}個　判定：{5}"};
    constexpr LocalizedText kNone{
        "No trophies yet: {0} or better over {1} hands earns Bronze   Judged by: {2}",
        "トロフィーはまだありません：{1}ハンドで{0}以上正解すると銅　判定：{2}"};
    const std::string hands = std::to_string(Trophy::baseGameCount);
    const std::string judge(ReferenceLabel(reference, language));
    const std::string total = std::to_string(2 * TrophyOverview::kSeats.size() * TrophyOverview::kStacks);
    const int32_t best = overview.BestLevel();
    const std::string summary =
        best > 0 ? Fill(kBest.In(language), {TrophyView::LevelName(best, language),
                                             std::to_string(overview.BestScorePercent()) + "%", hands,
                                             std::to_string(overview.EarnedCount()), total, judge})
                 : Fill(kNone.In(language), {std::to_string(Trophy::trophyScore.at(1)) + "%", hands, judge});
    SceneAccess::SetText(root, "Popup_Trophies/Summary", summary);
    // Each reference keeps trophies of its own; the button names the one it shows next.
    const auto at = std::find(kReferences.begin(), kReferences.end(), reference);
    const Reference next = at == kReferences.end() || at + 1 == kReferences.end() ? kReferences.front() : *(at + 1);
    constexpr LocalizedText kNext{"Show: {0}", "表示：{0}"};
    SceneAccess::SetText(root, "Popup_Trophies/ButtonReference/Text",
                         Fill(kNext.In(language), {std::string(ReferenceLabel(next, language))}));
    GuardedClick::Click(*this, "Popup_Trophies/ButtonReference/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [next](Layout_Title& t) { t.ShowTrophies(next); });
    root.Find("Popup_Trophies").Show();
}

void Layout_Title::ShowPanel(std::string_view panel) {
    Node& root = Root();
    // Look every panel up first, so a template without one fails before
    // anything changed on screen.
    Node* nodes[std::size(kPanels)];
    for (std::size_t i = 0; i < std::size(kPanels); ++i) {
        nodes[i] = &root.Find(kPanels[i]);
    }
    for (std::size_t i = 0; i < std::size(kPanels); ++i) {
        SetShown(*nodes[i], panel == kPanels[i]);
    }
}

void Layout_Title::PositionSelect() {
    ShowPanel("PositionSelect");
    // Facing a push the big blind decides too, and the first to act never does.
    const bool facingPush = GetSetting().selectMode == Drill::Call;
    Node& root = Root();
    SceneAccess::SetActive(root, "PositionSelect/BB", facingPush);
    SceneAccess::SetActive(root, "PositionSelect/UTG", !facingPush);
    Localize();
    for (const auto& [key, name] : NinePlayerSeats()) {
        if (!(facingPush ? key != 4 : TableRules::HasDecision(key))) {
            continue;
        }
        const int32_t seat = key;
        GuardedClick::Click(*this, "PositionSelect/" + name + "/ClickTarget", Sounded::No,
                            ChainClick::Prevented, [seat](Layout_Title& t) {
                                t.GetSetting().fixButtonPosition = seat;
                                t.StackSelect();
                            });
    }
    GuardedClick::Click(*this, "PositionSelect/Button_Exit", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Title& t) { t.ShowPanel("Top"); });
}

void Layout_Title::StackSelect() {
    Setting& setting = GetSetting();
    setting.antePercent = 100;
    setting.minStackBB = 10;
    setting.maxStackBB = 10;
    ShowPanel("StackSelect");
    GuardedClick::Click(*this, "StackSelect/Button_Exit", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Title& t) { t.PositionSelect(); });

    Node& root = Root();
    for (const StackChoice& choice : Setting::stackChoices) {
        const std::string key(choice.key);
        const int32_t minBB = choice.minStackBB;
        const int32_t maxBB = choice.maxStackBB;
        GuardedClick::Click(*this, "StackSelect/" + key + "/ClickTarget", Sounded::No, ChainClick::Prevented,
                            [key, minBB, maxBB](Layout_Title& t) {
                                Setting& chosen = t.GetSetting();
                                chosen.trophyName = PresetTrophyName(chosen, key);
                                chosen.minStackBB = minBB;
                                chosen.maxStackBB = maxBB;
                                OpenGame(chosen);
                            });
        const int32_t level = UserData::GetTrophyLevel(PresetTrophyName(setting, key));
        for (int i = 0; i <= 4; ++i) {
            SetShown(root.Find("StackSelect/" + key + "/Trophy/Trophy_" + std::to_string(i)), i == level);
        }
    }
    GuardedClick::Click(*this, "StackSelect/Range_Custam/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Title& t) { t.CostomMode(); });
}

void Layout_Title::CostomMode() {
    Setting& setting = GetSetting();
    setting.antePercent = UserData::GetCustomAnte();
    setting.minStackBB = UserData::GetCustomMin();
    setting.maxStackBB = UserData::GetCustomMax();
    ShowPanel("CustomMode");

    GuardedClick::Click(*this, "CustomMode/Button_Exit", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Title& t) { t.StackSelect(); });
    GuardedClick::Step(*this, "CustomMode/Stack/MinDown/ClickTarget", Sounded::Yes,
                       [](Layout_Title& t) { t.EditCustomeMin(-1); });
    GuardedClick::Step(*this, "CustomMode/Stack/MinUp/ClickTarget", Sounded::Yes,
                       [](Layout_Title& t) { t.EditCustomeMin(1); });
    BindSwipe("CustomMode/Stack/MinSwipeTarget", SwipeTarget::Min);
    GuardedClick::Step(*this, "CustomMode/Stack/MaxDown/ClickTarget", Sounded::Yes,
                       [](Layout_Title& t) { t.EditCustomeMax(-1); });
    GuardedClick::Step(*this, "CustomMode/Stack/MaxUp/ClickTarget", Sounded::Yes,
                       [](Layout_Title& t) { t.EditCustomeMax(1); });
    BindSwipe("CustomMode/Stack/MaxSwipeTarget", SwipeTarget::Max);
    // A tap steps the ante by 0.001 BB; held, it moves by 0.005 and then by
    // 0.025, to the next multiple, so 10 % and 12.5 % are quick to reach.
    for (const std::pair<const char*, int>& button : {std::pair{"CustomMode/Ante/Down/ClickTarget", -1},
                                                      std::pair{"CustomMode/Ante/Up/ClickTarget", 1}}) {
        GuardedClick::Step(*this, button.first, Sounded::Yes,
                           [path = std::string(button.first), direction = button.second](Layout_Title& t) {
            const StepRepeat* hold = t.Root().Find(path).GetComponent<StepRepeat>();
            const int repeats = hold != nullptr ? hold->Repeats() : 0;
            const int32_t size = repeats == 0 ? 1 : repeats <= kHeldAnteSlowSteps ? 5 : 25;
            t.StepCustomeAnte(direction, size);
        });
    }
    BindSwipe("CustomMode/Ante/SwipeTarget", SwipeTarget::Ante);
    GuardedClick::Click(*this, "CustomMode/ButtonStart", Sounded::No, ChainClick::Prevented,
                        [](Layout_Title& t) { t.StartRun(); });

    ViewCustomeImage();
}

void Layout_Title::StartRun() {
    Setting& setting = GetSetting();
    UserData::SetCustomMax(setting.maxStackBB);
    UserData::SetCustomMin(setting.minStackBB);
    UserData::SetCustomAnte(setting.antePercent);
    setting.trophyName = DrillTrophyPrefix(setting) + CustomTrophyName(setting.fixButtonPosition, setting.minStackBB,
                                                                       setting.maxStackBB, setting.antePercent);
    OpenGame(setting);
}

void Layout_Title::ViewCustomeImage() {
    const Setting& setting = GetSetting();
    Node& root = Root();
    SceneAccess::SetText(root, "CustomMode/Stack/MinBB", std::to_string(setting.minStackBB) + "BB");
    SceneAccess::SetText(root, "CustomMode/Stack/MaxBB", std::to_string(setting.maxStackBB) + "BB");
    // Stored values are shown as they are; only edits clamp them.
    // Thousandths of a big blind without trailing zeros: "0.1 BB", "0.125 BB".
    char ante[32];
    std::snprintf(ante, sizeof ante, "%.3f", static_cast<double>(setting.antePercent) / 1000.0);
    std::string text(ante);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        text.pop_back();
    }
    SceneAccess::SetText(root, "CustomMode/Ante/Ante", text + " BB");
}

namespace {

// Adds without overflow: a step of any size is clamped right after.
int32_t AddClamped(int32_t value, int changeValue) {
    const long long sum = static_cast<long long>(value) + changeValue;
    if (sum > INT32_MAX) {
        return INT32_MAX;
    }
    if (sum < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(sum);
}

}  // namespace

void Layout_Title::EditCustomeMin(int changeValue) {
    Setting& setting = GetSetting();
    int32_t min = AddClamped(setting.minStackBB, changeValue);
    if (min <= 0) {
        min = 1;
    }
    if (min >= kMaxStackBB) {
        min = kMaxStackBB;
    }
    if (min >= setting.maxStackBB) {
        min = setting.maxStackBB;
    }
    setting.minStackBB = min;
    ViewCustomeImage();
}

void Layout_Title::EditCustomeMax(int changeValue) {
    Setting& setting = GetSetting();
    int32_t max = AddClamped(setting.maxStackBB, changeValue);
    if (max <= setting.minStackBB) {
        max = setting.minStackBB;
    }
    if (max <= 0) {
        max = 1;
    }
    if (max >= kMaxStackBB) {
        max = kMaxStackBB;
    }
    setting.maxStackBB = max;
    ViewCustomeImage();
}

void Layout_Title::StepCustomeAnte(int direction, int32_t size) {
    const int32_t ante = GetSetting().antePercent;
    // To the next multiple of the step in that direction.
    const int32_t onGrid = direction > 0 ? (ante / size + 1) * size : ((ante + size - 1) / size - 1) * size;
    EditCustomeAnte(onGrid - ante);
}

void Layout_Title::EditCustomeAnte(int changeValue) {
    Setting& setting = GetSetting();
    int32_t ante = AddClamped(setting.antePercent, changeValue);
    if (ante <= 0) {
        ante = 1;
    }
    if (ante >= kMaxAntePercent) {
        ante = kMaxAntePercent;
    }
    setting.antePercent = ante;
    ViewCustomeImage();
}

void Layout_Title::BindSwipe(std::string_view path, SwipeTarget target) {
    const char* name = target == SwipeTarget::Min ? "Min" : target == SwipeTarget::Max ? "Max" : "Ante";
    GuardedClick::PressAndRelease(
        *this, path, [name](Layout_Title& t) { t.SwipeStart(name); }, [](Layout_Title& t) { t.SwipeEnd(); });
}

void Layout_Title::SwipeStart(const std::string& target) {
    if (swipeRoutine.IsRunning()) {
        return;
    }
    SwipeTarget which;
    if (target == "Min") {
        which = SwipeTarget::Min;
    } else if (target == "Max") {
        which = SwipeTarget::Max;
    } else if (target == "Ante") {
        which = SwipeTarget::Ante;
    } else {
        Log::Error("Layout_Title: unknown swipe target \"" + target + "\"");
        return;
    }
    swipeRoutine = StartRoutine(Swipe(which));
}

void Layout_Title::SwipeEnd() {
    swipeRoutine.Stop();
    swipeRoutine = Routine{};
}

void Layout_Title::ApplySwipeStep(SwipeTarget target, int step) {
    switch (target) {
        case SwipeTarget::Min:
            EditCustomeMin(step);
            break;
        case SwipeTarget::Max:
            EditCustomeMax(step);
            break;
        case SwipeTarget::Ante:
            EditCustomeAnte(step);
            break;
    }
}

Coroutine Layout_Title::Swipe(SwipeTarget target) {
    PointerDrag drag;
    co_await NextFrame{};
    while (PointerDrag::Held()) {
        if (const int steps = drag.TakeSteps()) {
            ApplySwipeStep(target, steps);
        }
        co_await NextFrame{};
    }
    swipeRoutine = Routine{};
}

void Layout_Title::SetSelectLangage() {
    Node& popup = Root().Find("Popup_SelectLanguage");
    if (!UserData::GetLocalizeSetting().empty()) {
        popup.Hide();
        return;
    }
    // The dialog still asks; it starts on the system's language.
    UserData::SetLocalizeSetting(UserData::FirstStartLanguage(SystemLanguage()));
    popup.Show();
    GuardedClick::Click(*this, "Popup_SelectLanguage/ButtonOK/ClickTarget", Sounded::No,
                        ChainClick::Prevented,
                        [](Layout_Title& t) { t.Root().Find("Popup_SelectLanguage").Hide(); });
    GuardedClick::Click(*this, "Popup_SelectLanguage/English/ClickTarget", Sounded::No, ChainClick::Prevented,
                        [](Layout_Title& t) {
                            UserData::SetLanguage(Language::English);
                            t.SetSelectLangageImage();
                        });
    GuardedClick::Click(*this, "Popup_SelectLanguage/Japanese/ClickTarget", Sounded::No,
                        ChainClick::Prevented, [](Layout_Title& t) {
                            UserData::SetLanguage(Language::Japanese);
                            t.SetSelectLangageImage();
                        });
    SetSelectLangageImage();
}

void Layout_Title::SetSelectLangageImage() {
    const std::string language = UserData::GetLocalizeSetting();
    Node& root = Root();
    // As stored: a value neither language knows marks neither.
    SetShown(root.Find("Popup_SelectLanguage/English/Selected"), language == LanguageName(Language::English));
    SetShown(root.Find("Popup_SelectLanguage/Japanese/Selected"),
             language == LanguageName(Language::Japanese));
    Localize();
}

void Layout_Title::Localize() {
    const Language language = UserData::GetLanguage();
    WriteTexts(Root(), kTexts, language);
    constexpr LocalizedText kFirstIn{"Choose your seat", "プレイする席を選択"};
    constexpr LocalizedText kFacing{"Choose your seat: someone before you moves all in",
                                    "席を選択：前の誰かがオールインします"};
    SceneAccess::SetText(Root(), "PositionSelect/Title",
                         std::string((GetSetting().selectMode == Drill::Call ? kFacing : kFirstIn).In(language)));
    // How many spots the mistakes drill has open.
    const size_t open = MistakeList::FromStore(History::Get()).spots().size();
    if (open > 0) {
        constexpr LocalizedText kDrill{"Drill mistakes ({0})", "ミスを復習（{0}）"};
        SceneAccess::SetText(Root(), "Top/ButtonMistakes/Text",
                             Fill(kDrill.In(language), {std::to_string(open)}));
    }
}

}  // namespace pushfold
