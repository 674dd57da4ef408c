#include "screens/Layout_Calculator.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "framework/GuardedClick.h"
#include "framework/KeyBindings.h"
#include "framework/LocalizedLabels.h"
#include "framework/PointerDrag.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_LayoutController.h"
#include "gametheory/HandClass.h"
#include "platform/Log.h"
#include "screens/ChartView.h"
#include "table/NashSolve.h"
#include "table/SceneTraining.h"
#include "text/FloatText.h"
#include "training/Calculator.h"
#include "training/NashVerdict.h"
#include "training/PowerNumberChart.h"
#include "training/Setting.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

using ChainClick = GuardedClick::ChainClick;
using Sounded = GuardedClick::Sounded;

// {0} the M point, {1} the effective M point.
constexpr LocalizedText kResultLine{"M: {0}   Effective M: {1}", "M値\uFF1A{0}\u3000有効M値\uFF1A{1}"};

// "15.0BB": tenths of a big blind, always with one decimal.
std::string TenthsText(int64_t tenths) {
    std::string sign = tenths < 0 ? "-" : "";
    const uint64_t magnitude = tenths < 0 ? 0 - static_cast<uint64_t>(tenths) : static_cast<uint64_t>(tenths);
    return sign + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10) + "BB";
}

}  // namespace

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
    ChartSwitch::Bind(*this, root.Find("Switch"), [](Layout_Calculator& screen) { screen.DrawChart(); });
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

// Every input the screen edits: its swipe's name, the panel it sits in, the
// row holding its Up / Down buttons and its swipe target (either may be
// absent: the level has no swipe, each blind no buttons of its own), and the
// panel its edit refreshes.
struct Layout_Calculator::InputRow {
    const char* name;
    Calculator::Input input;
    const char* panel;
    const char* steps;
    const char* swipe;
    void (Layout_Calculator::*refresh)();
};

const Layout_Calculator::InputRow Layout_Calculator::kInputs[] = {
    {"LiveBackCount", Calculator::Input::BackCount, "Common", "Common/BackCount",
     "Common/BackCount/SwipeTarget", &Layout_Calculator::RefreshSelectedPanel},
    {"LiveBrind", Calculator::Input::Level, "Live", "Live/Brind", nullptr,
     &Layout_Calculator::SetLiveModeImage},
    {"LiveBB", Calculator::Input::LiveBB, "Live", nullptr, "Live/Brind/BBSwipeTarget",
     &Layout_Calculator::SetLiveModeImage},
    {"LiveSB", Calculator::Input::LiveSB, "Live", nullptr, "Live/Brind/SBSwipeTarget",
     &Layout_Calculator::SetLiveModeImage},
    {"LiveStack", Calculator::Input::LiveStack, "Live", "Live/Stack", "Live/Stack/SwipeTarget",
     &Layout_Calculator::SetLiveModeImage},
    {"CustomPot", Calculator::Input::CustomPot, "Custom", "Custom/Pot", "Custom/Pot/SwipeTarget",
     &Layout_Calculator::SetCustomModeImage},
    {"CustomStack", Calculator::Input::CustomStack, "Custom", "Custom/Stack", "Custom/Stack/SwipeTarget",
     &Layout_Calculator::SetCustomModeImage},
};

void Layout_Calculator::ModeCommonInitialize() {
    BindInputs("Common");
}

void Layout_Calculator::LiveModeInitialize() {
    // Hand-adjusted blinds do not survive a new visit: the level decides.
    Calculator calc = Calculator::Load();
    if (!calc.TakeLevelBlinds()) {
        Log::Warning("Layout_Calculator: stored blind level " + std::to_string(calc.live_selectBrind) +
                     " is outside 1-" + std::to_string(Calculator::kBlinds.size()) + "; showing " +
                     std::to_string(calc.live_SB) + " / " + std::to_string(calc.live_BB));
    }
    calc.Store(Calculator::Input::LiveBB);
    calc.Store(Calculator::Input::LiveSB);

    for (int32_t unit : {100, 1000, 10000}) {
        GuardedClick::Click(*this, "Live/Unit/" + std::to_string(unit) + "/ClickTarget", Sounded::No,
                            ChainClick::Allowed, [unit](Layout_Calculator& screen) {
                                live_unit(unit);
                                screen.SetLiveModeImage();
                            });
    }
    BindInputs("Live");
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
    BindInputs("Custom");
}

void Layout_Calculator::BindInputs(std::string_view panel) {
    for (const InputRow& row : kInputs) {
        if (row.panel != panel) {
            continue;
        }
        const Calculator::Input input = row.input;
        if (row.steps != nullptr) {
            const std::string at(row.steps);
            GuardedClick::Step(*this, at + "/Up/ClickTarget", Sounded::No,
                               [input](Layout_Calculator& screen) { screen.Edit(input, +1); });
            GuardedClick::Step(*this, at + "/Down/ClickTarget", Sounded::No,
                               [input](Layout_Calculator& screen) { screen.Edit(input, -1); });
        }
        if (row.swipe != nullptr) {
            const char* name = row.name;
            GuardedClick::PressAndRelease(
                *this, row.swipe, [name](Layout_Calculator& screen) { screen.SwipeStart(name); },
                [](Layout_Calculator& screen) { screen.SwipeEnd(); });
        }
    }
}

void Layout_Calculator::Edit(Calculator::Input input, int steps, Calculator::Ends ends) {
    Calculator calc = Calculator::Load();
    const bool heldAtFloor = calc.Step(input, steps, ends);
    if (input == Calculator::Input::CustomPot) {
        potFloorHit_ = heldAtFloor;
    }
    calc.Store(input);
    for (const InputRow& row : kInputs) {
        if (row.input == input) {
            (this->*row.refresh)();
            return;
        }
    }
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

    const Calculator calc = Calculator::Load();
    const int32_t sb = calc.live_SB;
    const int32_t bb = calc.live_BB;
    const int32_t stack = calc.live_stack;
    SceneAccess::SetText(root, "Live/Brind/Value", std::to_string(sb) + " / " + std::to_string(bb));
    SceneAccess::SetText(root, "Live/Stack/Value", std::to_string(stack));
    SceneAccess::SetText(root, "Common/BackCount/Value", std::to_string(calc.backCount));

    const int64_t pot = calc.LivePot();
    SceneAccess::SetText(root, "Live/Pot/Value", std::to_string(pot));
    const std::optional<int64_t> stackTenths = calc.LiveStackTenths();
    SceneAccess::SetText(root, "Live/BBStack/Value", stackTenths ? TenthsText(*stackTenths) : "-");

    const std::optional<float> mPoint = calc.LiveMPoint();
    if (!mPoint) {
        ShowNoResult("a pot of " + std::to_string(pot) + " chips (blinds " + std::to_string(sb) + " / " +
                     std::to_string(bb) + ")");
        return;
    }
    SelectSell(*mPoint);
    if (bb > 0) {
        // The antes are one big blind over the nine seats.
        ShowNash(double{1} * stack / bb, 1.0 / 9, calc.EffectiveM(*mPoint));
    }
}

void Layout_Calculator::SetCustomModeImage() {
    Node& root = *GetNode();
    const int32_t unit = custom_unit();
    SceneAccess::SetActive(root, "Custom/Unit/0.1/ButtonSelected", unit == 1);
    SceneAccess::SetActive(root, "Custom/Unit/0.5/ButtonSelected", unit == 5);
    SceneAccess::SetActive(root, "Custom/Unit/1/ButtonSelected", unit == 10);
    SceneAccess::SetActive(root, "Custom/Unit/5/ButtonSelected", unit == 50);

    Calculator calc = Calculator::Load();
    if (calc.RaiseOldPot()) {
        calc.Store(Calculator::Input::CustomPot);
    }
    const int32_t pot = calc.custom_pot;
    const int32_t stack = calc.custom_stack;
    SceneAccess::SetActive(root, "Custom/PotFloor", potFloorHit_ && pot == Calculator::kPotFloor);
    SceneAccess::SetText(root, "Custom/Pot/Value", TenthsText(pot));
    SceneAccess::SetText(root, "Custom/Stack/Value", TenthsText(stack));
    SceneAccess::SetText(root, "Common/BackCount/Value", std::to_string(calc.backCount));

    const std::optional<float> mPoint = calc.CustomMPoint();
    if (!mPoint) {
        ShowNoResult("a pot of " + TenthsText(pot));
        return;
    }
    SelectSell(*mPoint);
    ShowNash(stack / 10.0, std::max(0.0, (pot / 10.0 - 1.5) / 9), calc.EffectiveM(*mPoint));
}

namespace {

// {0} the seat, {1} the stack, {2} the range, {3} its share of all hands.
constexpr LocalizedText kNashRange{"Nash, chip EV, {0} at {1} BB: {2} ({3})",
                                   "ナッシュ（チップEV）{0}・{1}BB：{2}（{3}）"};
// {0} how many hands.
constexpr LocalizedText kNashParts{"Framed: hands where the rule and Nash part ({0})",
                                   "枠：ルールとナッシュで答えが分かれるハンド（{0}）"};
constexpr LocalizedText kNashAgrees{"The rule and Nash agree on every hand here",
                                    "ここでは全ハンドでルールとナッシュが一致"};
// The label has no wrapping: a long range goes on several lines.
constexpr size_t kRangeLineWidth = 56;

}  // namespace

std::vector<std::string> Layout_Calculator::PartingHands(const gametheory::ClassFrequencies& push,
                                                         float effectiveM) {
    std::vector<std::string> parting;
    for (int handClass = 0; handClass < gametheory::kClassCount; ++handClass) {
        const std::string hand = gametheory::ClassName(handClass);
        const Verdict rule =
            Calculator::Pushes(Setting::powerNumber.at(hand), effectiveM) ? Verdict::AllIn : Verdict::Fold;
        if (NashLine::Parts(rule, push[static_cast<size_t>(handClass)])) {
            parting.push_back(hand);
        }
    }
    return parting;
}

void Layout_Calculator::ShowNash(double stackBB, double anteBB, float effectiveM) {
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
    chart_.spot = NashChartSpot::Of(spot);
    DrawChart();
    const std::string seat(gametheory::SeatName(spot.players, spot.pusher));
    const std::string stack = FloatToText(static_cast<float>(static_cast<int32_t>(stackBB * 10)) / 10.0f);
    NashShow show = [handle = Weak<Layout_Calculator>(this), seat, stack,
                     effectiveM](const gametheory::SolvedSpot* solved) {
        Layout_Calculator* screen = handle.Get();
        if (screen == nullptr) {
            return;
        }
        Node& root = *screen->GetNode();
        const Language language = UserData::GetLanguage();
        if (solved == nullptr) {
            SceneAccess::SetText(root, "Table/Nash", NashLine::Text("", nullptr, "", 0, std::nullopt, language));
            return;
        }
        const std::string range = NashLine::Wrapped(
            Fill(kNashRange.In(language), {seat, stack, NashLine::RangeText(solved->push, language),
                                           NashLine::Percent(gametheory::RangeShare(solved->push))}),
            kRangeLineWidth);
        const std::vector<std::string> parting = PartingHands(solved->push, effectiveM);
        const std::string parts = parting.empty()
                                      ? std::string(kNashAgrees.In(language))
                                      : Fill(kNashParts.In(language), {std::to_string(parting.size())});
        SceneAccess::SetText(root, "Table/Nash", range + "\n" + parts);
        screen->chart_.targetName = parting;
        screen->DrawChart();
    };
    nashRoutine_ = StartRoutine(AwaitNash(SceneTraining(*this), spot, std::move(show)));
}

void Layout_Calculator::SelectSell(float mPoint) {
    Node& root = *GetNode();
    const float effective = Calculator::Load().EffectiveM(mPoint);
    const std::string m = FloatToText(mPoint);
    const std::string e = FloatToText(effective);
    SceneAccess::SetText(root, "Table/Data", Fill(kResultLine.In(UserData::GetLanguage()), {m, e}));

    // No hand is in question here: every "Selected" frame stays off until
    // the equilibrium marks where it parts from the rule.
    chart_ = {{}, effective, {}};
    DrawChart();
}

void Layout_Calculator::DrawChart() {
    Node& root = *GetNode();
    ChartSwitch::Draw(root.Find("Table/Parent"), root.Find("Switch"), SceneTraining(*this).chartFace, chart_,
                      UserData::GetLanguage());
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

void Layout_Calculator::SwipeStart(std::string_view target) {
    if (swipeRoutine.IsRunning()) {
        return;
    }
    for (const InputRow& row : kInputs) {
        if (row.swipe != nullptr && row.name == target) {
            swipeRoutine = StartRoutine(Swipe(row));
            return;
        }
    }
    Log::Error("Layout_Calculator: unknown swipe target \"" + std::string(target) + "\"");
}

void Layout_Calculator::SwipeEnd() {
    swipeRoutine.Stop();
}

Coroutine Layout_Calculator::Swipe(const InputRow& row) {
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
        // A swipe that overshoots an end stays there: past 8 behind is not 1.
        Edit(row.input, steps, Calculator::Ends::Stop);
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
