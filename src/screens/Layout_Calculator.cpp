#include "screens/Layout_Calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "framework/Vek_ClickEvent.h"
#include "framework/Vek_LayoutController.h"
#include "platform/Log.h"
#include "screens/ChartView.h"
#include "table/SceneAccess.h"
#include "text/FloatText.h"
#include "training/PowerNumberChart.h"
#include "training/PushFoldRule.h"
#include "training/Setting.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

using Chain = Vek_ClickEvent::ChainClick;

constexpr int32_t kChipLimit = 1000000;
constexpr int32_t kPotLimit = 100;     // 10 BB in tenths
constexpr int32_t kStackLimit = 1000;  // 100 BB in tenths
constexpr int32_t kMaxBackCount = 8;
constexpr int32_t kSwipeDeadZone = 11;  // pixels that move nothing
constexpr int32_t kSwipeStep = 12;      // pixels a step

// The Japanese notice is the template's own.
constexpr const char* kNoticeEnglish =
    "<b>How to use the calculator</b>\n"
    "\n"
    "M point = your stack \u00F7 the pot before the action (blinds and antes).\n"
    "Effective M point = M point \u00D7 the players left to act behind you.\n"
    "\n"
    "Chip mode: pick the blind level (or adjust each blind) and enter your stack\n"
    "in chips. The antes are taken to total one big blind (a big-blind ante),\n"
    "so the pot is small blind + 2 \u00D7 big blind.\n"
    "BB mode: enter the pot and your stack in big blinds.\n"
    "\n"
    "Chart: a hand shaded <color=#d04040>red</color> has a power number at least the\n"
    "effective M point: move all in. Fold every other hand.\n"
    "Press a value and drag up or down to change it quickly.\n"
    "\n"
    "<b>Tap to close</b>";

bool IsEnglish() {
    return UserData::GetLocalizeSetting() == "English";
}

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

void Bind(Node& root, std::string_view path, Vek_ClickEvent::Action action, Chain chain = Chain::Allowed) {
    Vek_ClickEvent::SetOnClickEvent(root.Find(path), std::move(action), chain);
}

// A handler that reaches the screen only while it is alive.
template <class Call>
Vek_ClickEvent::Action Guarded(Layout_Calculator* screen, Call call) {
    Weak<Layout_Calculator> weak = screen;
    return [weak, call] {
        if (Layout_Calculator* live = weak.Get()) {
            call(*live);
        }
    };
}

}  // namespace

// clang-format off
const std::array<Layout_Calculator::Brind, 36> Layout_Calculator::brindList = {{
    {100, 100},       {100, 200},       {200, 300},       {200, 400},       {300, 500},       {300, 600},
    {400, 800},       {500, 1000},      {600, 1200},      {800, 1600},      {1000, 2000},     {1200, 2400},
    {1500, 3000},     {2000, 4000},     {2500, 5000},     {3000, 6000},     {4000, 8000},     {5000, 10000},
    {6000, 12000},    {8000, 16000},    {10000, 20000},   {12000, 24000},   {15000, 30000},   {20000, 40000},
    {25000, 50000},   {30000, 60000},   {40000, 80000},   {50000, 100000},  {60000, 120000},  {80000, 160000},
    {100000, 200000}, {120000, 240000}, {150000, 300000}, {200000, 400000}, {250000, 500000}, {300000, 600000},
}};
// clang-format on

std::optional<Layout_Calculator::Brind> Layout_Calculator::FindBrind(int32_t level) {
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
    self = this;
    Node& root = *GetNode();
    Localize();
    UserData::SetCalculatorMode(true);

    SceneAccess::Hide(root, "Notice");
    Bind(root, "Button_Exit", [] { Vek_LayoutController::ChangeLayout("Layout_Title"); });
    if (!UserData::IsCalculatorNoticeViewed()) {
        SceneAccess::Show(root, "Notice");
        Bind(root, "Notice/ClickTarget", Guarded(this, [](Layout_Calculator& screen) {
                 UserData::SetCalculatorNoticeViewed();
                 SceneAccess::Hide(*screen.GetNode(), "Notice");
             }));
    }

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
    Bind(root, "Tab/Live/ClickTarget",
         Guarded(this,
                 [](Layout_Calculator& screen) {
                     selectMode("Live");
                     screen.SetTabImage();
                 }),
         Chain::Prevented);
    Bind(root, "Tab/Custom/ClickTarget",
         Guarded(this,
                 [](Layout_Calculator& screen) {
                     selectMode("Custom");
                     screen.SetTabImage();
                 }),
         Chain::Prevented);
}

void Layout_Calculator::ModeCommonInitialize() {
    Node& root = *GetNode();
    Bind(root, "Common/BackCount/Up/ClickTarget",
         Guarded(this, [](Layout_Calculator& screen) { screen.EditLiveBackCount(+1); }));
    Bind(root, "Common/BackCount/Down/ClickTarget",
         Guarded(this, [](Layout_Calculator& screen) { screen.EditLiveBackCount(-1); }));
    Node& swipe = root.Find("Common/BackCount/SwipeTarget");
    Vek_ClickEvent::SetOnPressEvent(
        swipe, Guarded(this, [](Layout_Calculator& screen) { screen.SwipeStart("LiveBackCount"); }),
        Chain::Allowed);
    Vek_ClickEvent::SetOnReleaseEvent(
        swipe, Guarded(this, [](Layout_Calculator& screen) { screen.SwipeEnd(); }), Chain::Allowed);
}

void Layout_Calculator::LiveModeInitialize() {
    Node& root = *GetNode();
    // Hand-adjusted blinds do not survive a new visit: the level decides.
    const int32_t level = live_selectBrind();
    std::optional<Brind> brind = FindBrind(level);
    if (!brind) {
        const int32_t nearest = level < 1 ? 1 : static_cast<int32_t>(brindList.size());
        Log::Warning("Layout_Calculator: stored blind level " + std::to_string(level) + " is outside 1-" +
                     std::to_string(brindList.size()) + "; showing level " + std::to_string(nearest));
        brind = FindBrind(nearest);
    }
    live_BB(brind->bb);
    live_SB(brind->sb);

    auto bindSteps = [&](std::string_view up, std::string_view down, void (Layout_Calculator::*edit)(int)) {
        Bind(root, up, Guarded(this, [edit](Layout_Calculator& screen) { (screen.*edit)(+1); }));
        Bind(root, down, Guarded(this, [edit](Layout_Calculator& screen) { (screen.*edit)(-1); }));
    };
    auto bindSwipe = [&](std::string_view path, const char* target) {
        Node& node = root.Find(path);
        Vek_ClickEvent::SetOnPressEvent(
            node, Guarded(this, [target](Layout_Calculator& screen) { screen.SwipeStart(target); }),
            Chain::Allowed);
        Vek_ClickEvent::SetOnReleaseEvent(
            node, Guarded(this, [](Layout_Calculator& screen) { screen.SwipeEnd(); }), Chain::Allowed);
    };

    bindSteps("Live/Brind/Up/ClickTarget", "Live/Brind/Down/ClickTarget", &Layout_Calculator::EditLiveBrind);
    bindSwipe("Live/Brind/BBSwipeTarget", "LiveBB");
    bindSwipe("Live/Brind/SBSwipeTarget", "LiveSB");
    for (int32_t unit : {100, 1000, 10000}) {
        Bind(root, "Live/Unit/" + std::to_string(unit) + "/ClickTarget",
             Guarded(this, [unit](Layout_Calculator& screen) {
                 live_unit(unit);
                 screen.SetLiveModeImage();
             }));
    }
    bindSteps("Live/Stack/Up/ClickTarget", "Live/Stack/Down/ClickTarget", &Layout_Calculator::EditLiveStack);
    bindSwipe("Live/Stack/SwipeTarget", "LiveStack");
}

void Layout_Calculator::CustomModeInitialize() {
    Node& root = *GetNode();
    struct UnitButton {
        const char* name;
        int32_t tenths;
    };
    for (const UnitButton& button :
         {UnitButton{"0.1", 1}, UnitButton{"0.5", 5}, UnitButton{"1", 10}, UnitButton{"5", 50}}) {
        const int32_t tenths = button.tenths;
        Bind(root, std::string("Custom/Unit/") + button.name + "/ClickTarget",
             Guarded(this, [tenths](Layout_Calculator& screen) {
                 custom_unit(tenths);
                 screen.SetCustomModeImage();
             }));
    }
    struct Editor {
        const char* row;
        const char* target;
        void (Layout_Calculator::*edit)(int);
    };
    for (const Editor& editor :
         {Editor{"Custom/Pot", "CustomPot", &Layout_Calculator::EditCustomPot},
          Editor{"Custom/Stack", "CustomStack", &Layout_Calculator::EditCustomStack}}) {
        const std::string row = editor.row;
        auto edit = editor.edit;
        const char* target = editor.target;
        Bind(root, row + "/Up/ClickTarget",
             Guarded(this, [edit](Layout_Calculator& screen) { (screen.*edit)(+1); }));
        Bind(root, row + "/Down/ClickTarget",
             Guarded(this, [edit](Layout_Calculator& screen) { (screen.*edit)(-1); }));
        Node& swipe = root.Find(row + "/SwipeTarget");
        Vek_ClickEvent::SetOnPressEvent(
            swipe, Guarded(this, [target](Layout_Calculator& screen) { screen.SwipeStart(target); }),
            Chain::Allowed);
        Vek_ClickEvent::SetOnReleaseEvent(
            swipe, Guarded(this, [](Layout_Calculator& screen) { screen.SwipeEnd(); }), Chain::Allowed);
    }
}

// --- edits ---

void Layout_Calculator::EditLiveBackCount(int changeValue) {
    int64_t count = int64_t{backCount()} + changeValue;
    // Wraps to the other end, however far a fast swipe overshoots.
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
    const Brind& brind = brindList[static_cast<size_t>(level - 1)];
    live_BB(brind.bb);
    live_SB(brind.sb);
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
    if (pot <= 0) {
        pot = 1;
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
}

void Layout_Calculator::SetCustomModeImage() {
    Node& root = *GetNode();
    const int32_t unit = custom_unit();
    SceneAccess::SetActive(root, "Custom/Unit/0.1/ButtonSelected", unit == 1);
    SceneAccess::SetActive(root, "Custom/Unit/0.5/ButtonSelected", unit == 5);
    SceneAccess::SetActive(root, "Custom/Unit/1/ButtonSelected", unit == 10);
    SceneAccess::SetActive(root, "Custom/Unit/5/ButtonSelected", unit == 50);

    const int32_t pot = custom_pot();
    const int32_t stack = custom_stack();
    SceneAccess::SetText(root, "Custom/Pot/Value", TenthsText(pot));
    SceneAccess::SetText(root, "Custom/Stack/Value", TenthsText(stack));
    SceneAccess::SetText(root, "Common/BackCount/Value", std::to_string(backCount()));

    if (pot <= 0) {
        ShowNoResult("a pot of " + TenthsText(pot));
        return;
    }
    // Tenths over tenths, cut to two decimals as at the table.
    SelectSell(PushFoldRule::MPoint(stack, pot));
}

void Layout_Calculator::SelectSell(float mPoint) {
    Node& root = *GetNode();
    const float effective = PushFoldRule::ActiveMPoint(mPoint, backCount());
    const std::string m = FloatToText(mPoint);
    const std::string e = FloatToText(effective);
    SceneAccess::SetText(root, "Table/Data",
                         IsEnglish() ? "M point\uFF1A" + m + "\u3000Effective M point\uFF1A" + e
                                     : "M値\uFF1A" + m + "\u3000有効M値\uFF1A" + e);

    // No hand is in question here: every "Selected" frame stays off.
    ChartView::SelecSell(root.Find("Table/Parent"), "", effective);
}

void Layout_Calculator::ShowNoResult(const std::string& why) {
    Log::Error("Layout_Calculator: no M point for " + why);
    Node& root = *GetNode();
    SceneAccess::SetText(
        root, "Table/Data",
        IsEnglish() ? "M point\uFF1A-\u3000Effective M point\uFF1A-" : "M値\uFF1A-\u3000有効M値\uFF1A-");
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
        EditLiveBackCount(steps);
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

namespace {

const PointerInput* Pointer() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetPointer() : nullptr;
}

}  // namespace

Coroutine Layout_Calculator::Swipe(std::string target) {
    const PointerInput* pointer = Pointer();
    if (!pointer) {
        co_return;
    }
    double recorded = pointer->Position().y;
    for (;;) {
        co_await NextFrame{};
        // The tap guard may drop a quick second release; a swipe that
        // outlived its finger would turn the next tap into a jump.
        if (!pointer->IsPressed()) {
            co_return;
        }
        const double current = pointer->Position().y;
        const double d = std::trunc(current - recorded);
        if (!(std::abs(d) > kSwipeDeadZone)) {
            continue;
        }
        recorded = current;
        // Steps past any input's range all clamp alike, so a bound keeps the
        // conversion defined for any pointer position.
        const double steps = std::clamp(std::trunc(d / kSwipeStep), -1.0e7, 1.0e7);
        if (!EditBySwipeTarget(target, static_cast<int>(steps))) {
            Log::Error("Layout_Calculator: unknown swipe target \"" + target + "\"");
            co_return;
        }
        RefreshSelectedPanel();
    }
}

// --- texts ---

void Layout_Calculator::Localize() {
    if (!IsEnglish()) {
        return;
    }
    struct Text {
        const char* path;
        const char* english;
    };
    static constexpr Text kTexts[] = {
        {"Tab/Live/TextMesh", "Chip mode"},
        {"Tab/Custom/TextMesh", "BB mode"},
        {"Common/BackCount/Text", "Left count"},
        {"Live/Pot/Text", "Pot"},
        {"Live/BBStack/Text", "BB Stack"},
        {"Live/Brind/Text", "Blind"},
        {"Live/Unit/Text", "Unit"},
        {"Live/Stack/Text", "Stack"},
        {"Custom/Unit/Text", "Unit"},
        {"Custom/Pot/Text", "Pot"},
        {"Custom/Stack/Text", "Stack"},
    };
    Node& root = *GetNode();
    for (const Text& text : kTexts) {
        SceneAccess::SetText(root, text.path, text.english);
    }
    SceneAccess::SetText(root, "Notice/Text", kNoticeEnglish);
}

}  // namespace pushfold
