#include "screens/Layout_Calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Node.h"
#include "framework/GuardedClick.h"
#include "framework/KeyBindings.h"
#include "framework/LocalizedLabels.h"
#include "framework/PointerDrag.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_LayoutController.h"
#include "platform/Log.h"
#include "screens/ChartView.h"
#include "table/NashSolve.h"
#include "table/SceneTraining.h"
#include "text/FloatText.h"
#include "training/PowerNumberChart.h"
#include "training/NashVerdict.h"
#include "training/PushFoldRule.h"
#include "training/Setting.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

using ChainClick = GuardedClick::ChainClick;
using Sounded = GuardedClick::Sounded;

constexpr int32_t kChipLimit = 1000000;
constexpr int32_t kPotLimit = 100;  // 10 BB in tenths
// The pot before the action holds both blinds at least: 0.5 + 1 BB.
constexpr int32_t kPotFloor = 15;
constexpr int32_t kStackLimit = 1000;  // 100 BB in tenths
constexpr int32_t kMaxBackCount = 8;

// {0} the M point, {1} the effective M point.
constexpr LocalizedText kResultLine{"M: {0}   Effective M: {1}",
                                    "M値\uFF1A{0}\u3000有効M値\uFF1A{1}"};

// Stored values are used as stored, so sums are taken in 64 bits and only
// the final, clamped value goes back into 32.
int32_t Narrow(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

int64_t Stepped(int32_t value, int changeValue, int32_t unit) {
    return int64_t{value} + int64_t{changeValue} * unit;
}

// "15.0BB": tenths of a big blind, always with one decimal.
std::string TenthsText(int64_t tenths) {
    std::string sign = tenths < 0 ? "-" : "";
    const uint64_t magnitude = tenths < 0 ? 0 - static_cast<uint64_t>(tenths) : static_cast<uint64_t>(tenths);
    return sign + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10) + "BB";
}

}  // namespace

// clang-format off
const std::array<Layout_Calculator::Blind, 36> Layout_Calculator::brindList = {{
    {100, 100},       {100, 200},       {200, 300},       {200, 400},       {300, 500},       {300, 600},
    {400, 800},       {500, 1000},      {600, 1200},      {800, 1600},      {1000, 2000},     {1200, 2400},
    {1500, 3000},     {2000, 4000},     {2500, 5000},     {3000, 6000},     {4000, 8000},     {5000, 10000},
    {6000, 12000},    {8000, 16000},    {10000, 20000},   {12000, 24000},   {15000, 30000},   {20000, 40000},
    {25000, 50000},   {30000, 60000},   {40000, 80000},   {50000, 100000},  {60000, 120000},  {80000, 160000},
    {100000, 200000}, {120000, 240000}, {150000, 300000}, {200000, 400000}, {250000, 500000}, {300000, 600000},
}};
// clang-format on

std::optional<Layout_Calculator::Blind> Layout_Calculator::FindBlind(int32_t level) {
    if (level < 1 || level > static_cast<int32_t>(brindList.size())) {
        return std::nullopt;
    }
    return brindList[static_cast<size_t>(level - 1)];
}

// --- inputs ---

std::string Layout_Calculator::selectMode() {
    return UserData::GetCalculator_selectMode();
}
void Layout_Calculator::selectMode(std::string_view value) {
    UserData::SetCalculator_selectMode(value);
}
int32_t Layout_Calculator::backCount() {
    return UserData::GetCalculator_backCount();
}
void Layout_Calculator::backCount(int32_t value) {
    UserData::SetCalculator_backCount(value);
}
int32_t Layout_Calculator::live_selectBrind() {
    return UserData::GetCalculator_live_selectBrind();
}
void Layout_Calculator::live_selectBrind(int32_t value) {
    UserData::SetCalculator_live_selectBrind(value);
}
int32_t Layout_Calculator::live_SB() {
    return UserData::GetCalculator_live_SB();
}
void Layout_Calculator::live_SB(int32_t value) {
    UserData::SetCalculator_live_SB(value);
}
int32_t Layout_Calculator::live_BB() {
    return UserData::GetCalculator_live_BB();
}
void Layout_Calculator::live_BB(int32_t value) {
    UserData::SetCalculator_live_BB(value);
}
int32_t Layout_Calculator::live_stack() {
    return UserData::GetCalculator_live_stack();
}
void Layout_Calculator::live_stack(int32_t value) {
    UserData::SetCalculator_live_stack(value);
}
int32_t Layout_Calculator::live_unit() {
    return UserData::GetCalculator_live_unit();
}
void Layout_Calculator::live_unit(int32_t value) {
    UserData::SetCalculator_live_unit(value);
}
int32_t Layout_Calculator::custom_unit() {
    return UserData::GetCalculator_custom_unit();
}
void Layout_Calculator::custom_unit(int32_t value) {
    UserData::SetCalculator_custom_unit(value);
}
int32_t Layout_Calculator::custom_pot() {
    return UserData::GetCalculator_custom_pot();
}
void Layout_Calculator::custom_pot(int32_t value) {
    UserData::SetCalculator_custom_pot(value);
}
int32_t Layout_Calculator::custom_stack() {
    return UserData::GetCalculator_custom_stack();
}
void Layout_Calculator::custom_stack(int32_t value) {
    UserData::SetCalculator_custom_stack(value);
}

// --- activation ---

void Layout_Calculator::OnActiveLayout() {
    Node& root = *GetNode();
    Localize();
    UserData::SetCalculatorMode(true);

    SceneAccess::Hide(root, "Notice");
    GuardedClick::Click(*this, "Button_Exit", Sounded::No, ChainClick::Allowed,
                        [](Layout_Calculator&) { Vek_LayoutController::ChangeLayout("Layout_Title"); });
    if (!UserData::IsCalculatorNoticeViewed()) {
        SceneAccess::Show(root, "Notice");
        GuardedClick::Click(*this, "Notice/ClickTarget", Sounded::No, ChainClick::Allowed,
                            [](Layout_Calculator& screen) {
                                UserData::SetCalculatorNoticeViewed();
                                SceneAccess::Hide(*screen.GetNode(), "Notice");
                            });
    }

    KeyBindings& keys = KeyBindings::On(root);
    keys.Confirm({"Notice/ClickTarget"});
    keys.Taps("Escape", {"Notice/ClickTarget", "Button_Exit"});

    MakeTable();
    ModeCommonInitialize();
    LiveModeInitialize();
    CustomModeInitialize();
    SetTabImage();
}

void Layout_Calculator::SetTabImage() {
    Node& root = *GetNode();
    const std::string mode = selectMode();
    const bool live = mode == "Live";
    SceneAccess::SetActive(root, "Tab/Live/ButtonSelected", live);
    SceneAccess::SetActive(root, "Tab/Custom/ButtonSelected", mode == "Custom");
    // Any other stored mode shows the BB panel, as the default does.
    SceneAccess::SetActive(root, "Live", live);
    SceneAccess::SetActive(root, "Custom", !live);
    if (live) {
        SetLiveModeImage();
    } else {
        SetCustomModeImage();
    }
    GuardedClick::Click(*this, "Tab/Live/ClickTarget", Sounded::No, ChainClick::Prevented,
                        [](Layout_Calculator& screen) {
                            selectMode("Live");
                            screen.SetTabImage();
                        });
    GuardedClick::Click(*this, "Tab/Custom/ClickTarget", Sounded::No, ChainClick::Prevented,
                        [](Layout_Calculator& screen) {
                            selectMode("Custom");
                            screen.SetTabImage();
                        });
}

void Layout_Calculator::ModeCommonInitialize() {
    BindSteps("Common/BackCount", &Layout_Calculator::EditLiveBackCount);
    BindSwipe("Common/BackCount/SwipeTarget", "LiveBackCount");
}

void Layout_Calculator::LiveModeInitialize() {
    // Hand-adjusted blinds do not survive a new visit: the level decides.
    const int32_t level = live_selectBrind();
    std::optional<Blind> blind = FindBlind(level);
    if (!blind) {
        const int32_t nearest = level < 1 ? 1 : static_cast<int32_t>(brindList.size());
        Log::Warning("Layout_Calculator: stored blind level " + std::to_string(level) + " is outside 1-" +
                     std::to_string(brindList.size()) + "; showing level " + std::to_string(nearest));
        blind = FindBlind(nearest);
    }
    live_BB(blind->bb);
    live_SB(blind->sb);

    BindSteps("Live/Brind", &Layout_Calculator::EditLiveBrind);
    BindSwipe("Live/Brind/BBSwipeTarget", "LiveBB");
    BindSwipe("Live/Brind/SBSwipeTarget", "LiveSB");
    for (int32_t unit : {100, 1000, 10000}) {
        GuardedClick::Click(*this, "Live/Unit/" + std::to_string(unit) + "/ClickTarget", Sounded::No,
                            ChainClick::Allowed, [unit](Layout_Calculator& screen) {
                                live_unit(unit);
                                screen.SetLiveModeImage();
                            });
    }
    BindSteps("Live/Stack", &Layout_Calculator::EditLiveStack);
    BindSwipe("Live/Stack/SwipeTarget", "LiveStack");
}

void Layout_Calculator::CustomModeInitialize() {
    struct UnitButton {
        const char* name;
        int32_t tenths;
    };
    for (const UnitButton& button :
         {UnitButton{"0.1", 1}, UnitButton{"0.5", 5}, UnitButton{"1", 10}, UnitButton{"5", 50}}) {
        const int32_t tenths = button.tenths;
        GuardedClick::Click(*this, std::string("Custom/Unit/") + button.name + "/ClickTarget", Sounded::No,
                            ChainClick::Allowed, [tenths](Layout_Calculator& screen) {
                                custom_unit(tenths);
                                screen.SetCustomModeImage();
                            });
    }
    struct Editor {
        const char* row;
        const char* target;
        void (Layout_Calculator::*edit)(int);
    };
    for (const Editor& editor :
         {Editor{"Custom/Pot", "CustomPot", &Layout_Calculator::EditCustomPot},
          Editor{"Custom/Stack", "CustomStack", &Layout_Calculator::EditCustomStack}}) {
        BindSteps(editor.row, editor.edit);
        BindSwipe(std::string(editor.row) + "/SwipeTarget", editor.target);
    }
}

void Layout_Calculator::BindSteps(std::string_view row, void (Layout_Calculator::*edit)(int)) {
    const std::string at(row);
    GuardedClick::Step(*this, at + "/Up/ClickTarget", Sounded::No,
                       [edit](Layout_Calculator& screen) { (screen.*edit)(+1); });
    GuardedClick::Step(*this, at + "/Down/ClickTarget", Sounded::No,
                       [edit](Layout_Calculator& screen) { (screen.*edit)(-1); });
}

void Layout_Calculator::BindSwipe(std::string_view path, const char* target) {
    GuardedClick::PressAndRelease(
        *this, path, [target](Layout_Calculator& screen) { screen.SwipeStart(target); },
        [](Layout_Calculator& screen) { screen.SwipeEnd(); });
}

// --- edits ---

void Layout_Calculator::EditLiveBackCount(int changeValue) {
    int64_t count = int64_t{backCount()} + changeValue;
    // The arrows wrap to the other end; a swipe stops at the ends (below).
    if (count <= 0) {
        count = kMaxBackCount;
    } else if (count > kMaxBackCount) {
        count = 1;
    }
    backCount(static_cast<int32_t>(count));
    RefreshSelectedPanel();
}

void Layout_Calculator::EditLiveBrind(int changeValue) {
    const int32_t last = static_cast<int32_t>(brindList.size());
    int64_t level = int64_t{live_selectBrind()} + changeValue;
    if (level <= 0) {
        level = 1;
    } else if (level >= last) {
        level = last;
    }
    live_selectBrind(static_cast<int32_t>(level));
    const Blind& blind = brindList[static_cast<size_t>(level - 1)];
    live_BB(blind.bb);
    live_SB(blind.sb);
    SetLiveModeImage();
}

void Layout_Calculator::EditLiveSB(int changeValue) {
    const int32_t unit = live_unit();
    const int32_t bb = live_BB();
    int64_t sb = Stepped(live_SB(), changeValue, unit);
    if (sb <= unit) {
        sb = unit;
    }
    if (sb >= bb) {
        sb = bb;
    }
    live_SB(Narrow(sb));
    SetLiveModeImage();
}

void Layout_Calculator::EditLiveBB(int changeValue) {
    const int32_t unit = live_unit();
    int64_t bb = Stepped(live_BB(), changeValue, unit);
    // The floor is the small blind, not the unit.
    if (bb <= unit) {
        bb = live_SB();
    }
    if (bb >= kChipLimit) {
        bb = kChipLimit;
    }
    live_BB(Narrow(bb));
    SetLiveModeImage();
}

void Layout_Calculator::EditLiveStack(int changeValue) {
    const int32_t unit = live_unit();
    int64_t stack = Stepped(live_stack(), changeValue, unit);
    if (stack <= unit) {
        stack = unit;
    }
    if (stack >= kChipLimit) {
        stack = kChipLimit;
    }
    live_stack(Narrow(stack));
    SetLiveModeImage();
}

void Layout_Calculator::EditCustomPot(int changeValue) {
    int64_t pot = Stepped(custom_pot(), changeValue, custom_unit());
    potFloorHit_ = pot < kPotFloor;
    if (pot < kPotFloor) {
        pot = kPotFloor;
    }
    if (pot >= kPotLimit) {
        pot = kPotLimit;
    }
    custom_pot(Narrow(pot));
    SetCustomModeImage();
}

void Layout_Calculator::EditCustomStack(int changeValue) {
    int64_t stack = Stepped(custom_stack(), changeValue, custom_unit());
    if (stack <= 0) {
        stack = 1;
    }
    if (stack >= kStackLimit) {
        stack = kStackLimit;
    }
    custom_stack(Narrow(stack));
    SetCustomModeImage();
}

// --- panels ---

void Layout_Calculator::RefreshSelectedPanel() {
    if (selectMode() == "Live") {
        SetLiveModeImage();
    } else {
        SetCustomModeImage();
    }
}

void Layout_Calculator::SetLiveModeImage() {
    Node& root = *GetNode();
    const int32_t unit = live_unit();
    SceneAccess::SetActive(root, "Live/Unit/100/ButtonSelected", unit == 100);
    SceneAccess::SetActive(root, "Live/Unit/1000/ButtonSelected", unit == 1000);
    SceneAccess::SetActive(root, "Live/Unit/10000/ButtonSelected", unit == 10000);

    const int32_t sb = live_SB();
    const int32_t bb = live_BB();
    const int32_t stack = live_stack();
    SceneAccess::SetText(root, "Live/Brind/Value", std::to_string(sb) + " / " + std::to_string(bb));
    SceneAccess::SetText(root, "Live/Stack/Value", std::to_string(stack));
    SceneAccess::SetText(root, "Common/BackCount/Value", std::to_string(backCount()));

    // The antes are one big blind in all.
    const int64_t pot = int64_t{sb} + bb + bb;
    SceneAccess::SetText(root, "Live/Pot/Value", std::to_string(pot));
    if (bb > 0) {
        SceneAccess::SetText(root, "Live/BBStack/Value", TenthsText(int64_t{stack} * 10 / bb));
    } else {
        SceneAccess::SetText(root, "Live/BBStack/Value", "-");
    }

    if (pot <= 0 || pot > std::numeric_limits<int32_t>::max()) {
        ShowNoResult("a pot of " + std::to_string(pot) + " chips (blinds " + std::to_string(sb) + " / " +
                     std::to_string(bb) + ")");
        return;
    }
    SelectSell(PushFoldRule::MPoint(stack, static_cast<int32_t>(pot)));
    if (bb > 0) {
        // The antes are one big blind over the nine seats.
        ShowNash(double{1} * stack / bb, 1.0 / 9);
    }
}

void Layout_Calculator::SetCustomModeImage() {
    Node& root = *GetNode();
    const int32_t unit = custom_unit();
    SceneAccess::SetActive(root, "Custom/Unit/0.1/ButtonSelected", unit == 1);
    SceneAccess::SetActive(root, "Custom/Unit/0.5/ButtonSelected", unit == 5);
    SceneAccess::SetActive(root, "Custom/Unit/1/ButtonSelected", unit == 10);
    SceneAccess::SetActive(root, "Custom/Unit/5/ButtonSelected", unit == 50);

    int32_t pot = custom_pot();
    if (pot > 0 && pot < kPotFloor) {
        pot = kPotFloor;  // stored before the floor was kept
        custom_pot(pot);
    }
    const int32_t stack = custom_stack();
    SceneAccess::SetActive(root, "Custom/PotFloor", potFloorHit_ && pot == kPotFloor);
    SceneAccess::SetText(root, "Custom/Pot/Value", TenthsText(pot));
    SceneAccess::SetText(root, "Custom/Stack/Value", TenthsText(stack));
    SceneAccess::SetText(root, "Common/BackCount/Value", std::to_string(backCount()));

    if (pot <= 0) {
        ShowNoResult("a pot of " + TenthsText(pot));
        return;
    }
    // Tenths over tenths, cut to two decimals as at the table.
    SelectSell(PushFoldRule::MPoint(stack, pot));
    ShowNash(stack / 10.0, std::max(0.0, (pot / 10.0 - 1.5) / 9));
}

namespace {

constexpr LocalizedText kNashRange{"Nash, chip EV, {0} at {1} BB: pushes {2} of hands",
                                   "ナッシュ（チップEV）{0}・{1}BB：全ハンドの{2}をプッシュ"};

}  // namespace

void Layout_Calculator::ShowNash(double stackBB, double anteBB) {
    nashRoutine_.Stop();
    Node& root = *GetNode();
    SceneAccess::SetText(root, "Table/Nash", "");
    const int behind = backCount();
    const bool smallBlind = behind == 1;
    gametheory::PushFoldSpot spot;
    spot.players = gametheory::kFullTable;
    spot.pusher = spot.players - 1 - behind;
    spot.ante = std::min(anteBB, 0.999);
    spot.stack = stackBB + spot.ante + (smallBlind ? gametheory::kSmallBlind : 0);
    try {
        gametheory::CheckSpot(spot);
    } catch (const gametheory::SpotError&) {
        return;  // a spot the solver does not play (the big blind, a stack past its range): the rule alone
    }
    const std::string seat(gametheory::SeatName(spot.players, spot.pusher));
    const std::string stack = FloatToText(static_cast<float>(static_cast<int32_t>(stackBB * 10)) / 10.0f);
    NashShow show = [handle = Weak<Layout_Calculator>(this), seat, stack](const gametheory::SolvedSpot* solved) {
        if (Layout_Calculator* screen = handle.Get()) {
            const Language language = UserData::GetLanguage();
            SceneAccess::SetText(*screen->GetNode(), "Table/Nash",
                                 solved == nullptr
                                     ? NashLine::Text("", nullptr, "", 0, std::nullopt, language)
                                     : Fill(kNashRange.In(language),
                                            {seat, stack, NashLine::Percent(gametheory::RangeShare(solved->push))}));
        }
    };
    nashRoutine_ = StartRoutine(AwaitNash(SceneTraining(*this), spot, std::move(show)));
}

void Layout_Calculator::SelectSell(float mPoint) {
    Node& root = *GetNode();
    const float effective = PushFoldRule::ActiveMPoint(mPoint, backCount());
    const std::string m = FloatToText(mPoint);
    const std::string e = FloatToText(effective);
    SceneAccess::SetText(root, "Table/Data", Fill(kResultLine.In(UserData::GetLanguage()), {m, e}));

    // No hand is in question here: every "Selected" frame stays off.
    ChartView::SelecSell(root.Find("Table/Parent"), "", effective);
}

void Layout_Calculator::ShowNoResult(const std::string& why) {
    Log::Error("Layout_Calculator: no M point for " + why);
    Node& root = *GetNode();
    SceneAccess::SetText(root, "Table/Data", Fill(kResultLine.In(UserData::GetLanguage()), {"-", "-"}));
    for (const auto& cell : root.Find("Table/Parent").GetChildren()) {
        SceneAccess::SetColor(*cell, "Masu", Color::White());
        SceneAccess::SetText(*cell, "Number",
                             ChartView::BuiltNumberText(Setting::powerNumber.at(cell->GetName()),
                                                        ChartView::NumberStyle::Plain));
    }
}

void Layout_Calculator::MakeTable() {
    Node& root = *GetNode();
    // Plain numbers: SelectSell recolours them right after.
    ChartView::MakeTable(root.Find("Table/Base"), root.Find("Table/Parent"), ChartView::NumberStyle::Plain);
}

// --- swipe ---

void Layout_Calculator::SwipeStart(std::string target) {
    if (swipeRoutine.IsRunning()) {
        return;
    }
    swipeRoutine = StartRoutine(Swipe(std::move(target)));
}

void Layout_Calculator::SwipeEnd() {
    swipeRoutine.Stop();
}

bool Layout_Calculator::EditBySwipeTarget(std::string_view target, int steps) {
    if (target == "LiveStack") {
        EditLiveStack(steps);
    } else if (target == "LiveBackCount") {
        // Past either end stays there: a swipe that overshoots 8 must not
        // land on 1.
        const int32_t count = backCount();
        EditLiveBackCount(static_cast<int>(std::clamp<int64_t>(int64_t{count} + steps, 1, kMaxBackCount) - count));
    } else if (target == "LiveSB") {
        EditLiveSB(steps);
    } else if (target == "LiveBB") {
        EditLiveBB(steps);
    } else if (target == "CustomPot") {
        EditCustomPot(steps);
    } else if (target == "CustomStack") {
        EditCustomStack(steps);
    } else {
        return false;
    }
    return true;
}

Coroutine Layout_Calculator::Swipe(std::string target) {
    PointerDrag drag;
    for (;;) {
        co_await NextFrame{};
        if (!PointerDrag::Held()) {
            co_return;
        }
        const int steps = drag.TakeSteps();
        if (steps == 0) {
            continue;
        }
        if (!EditBySwipeTarget(target, steps)) {
            Log::Error("Layout_Calculator: unknown swipe target \"" + target + "\"");
            co_return;
        }
        RefreshSelectedPanel();
    }
}

// --- texts ---

void Layout_Calculator::Localize() {
    static constexpr LocalizedLabel kTexts[] = {
        {"Tab/Live/TextMesh", {"Chip mode", "チップモード"}},
        {"Tab/Custom/TextMesh", {"BB mode", "BBモード"}},
        {"Common/BackCount/Text", {"Players\nbehind", "残り人数"}},
        {"Live/Pot/Text", {"Pot", "ポット"}},
        {"Live/BBStack/Text", {"Stack in BB", "BBスタック"}},
        {"Live/Brind/Text", {"Blinds", "ブラインド"}},
        {"Live/Unit/Text", {"Unit", "単位"}},
        {"Live/Stack/Text", {"Stack", "スタック"}},
        {"Custom/Unit/Text", {"Unit", "単位"}},
        {"Custom/Pot/Text", {"Pot", "ポット"}},
        {"Custom/Stack/Text", {"Stack", "スタック"}},
        {"Custom/PotFloor",
         {"The pot holds at least the blinds:\n1.5BB (small blind 0.5 + big blind 1).",
          "ポットには少なくともブラインドが入ります：\n1.5BB（SB 0.5 ＋ BB 1）"}},
        {"Notice/Text",
         {"<b>How to use the calculator</b>\n"
          "\n"
          "M = your stack \u00F7 the pot before the action (blinds and antes).\n"
          "Effective M = M \u00D7 the players still to act behind you.\n"
          "\n"
          "Chip mode: pick the blind level (or adjust each blind) and enter your stack\n"
          "in chips. The antes count as one big blind in all (a big-blind ante),\n"
          "so the pot is small blind + 2 \u00D7 big blind.\n"
          "BB mode: enter the pot and your stack in big blinds.\n"
          "\n"
          "Chart: a hand shaded <color=#d04040>red</color> has a power number of at least the\n"
          "effective M: move all in with it. Fold every other hand.\n"
          "Press a value and drag up or down to change it quickly.\n"
          "\n"
          "<b>Tap to close</b>",
          "<b>計算機の使い方</b>\n"
          "\n"
          "M値 ＝ 自分のスタック ÷ アクション前のポット（ブラインドとアンティ）\n"
          "有効M値 ＝ M値 × 自分より後ろでアクションする人数\n"
          "\n"
          "チップモード：ブラインドのレベルを選び（SB・BBは個別にも調整可）、\n"
          "スタックをチップ数で入力します。アンティは合計1BB（BBアンティ）\n"
          "とみなし、ポットは SB ＋ 2 × BB です。\n"
          "BBモード：ポットとスタックをBB単位で入力します。\n"
          "\n"
          "表：パワーナンバーが有効M値以上のハンドは<color=#d04040>赤</color>で表示されます。\n"
          "赤いハンドはオールイン、それ以外はフォールドです。\n"
          "数値を押したまま上下にドラッグすると、すばやく変更できます。\n"
          "\n"
          "<b>タップして閉じる</b>"}},
    };
    WriteTexts(*GetNode(), kTexts, UserData::GetLanguage());
}

}  // namespace pushfold
