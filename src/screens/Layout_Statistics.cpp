#include "screens/Layout_Statistics.h"

#include <algorithm>
#include <chrono>

#include "engine/Node.h"
#include "framework/GuardedClick.h"
#include "framework/KeyBindings.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_LayoutController.h"
#include "platform/HistoryStore.h"
#include "screens/ChartView.h"
#include "training/PowerNumberChart.h"
#include "training/Setting.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

using ChainClick = GuardedClick::ChainClick;
using Sounded = GuardedClick::Sounded;

constexpr Color kNeutral{0.62f, 0.65f, 0.69f, 1};
constexpr Color kNoMistakes{0.72f, 0.89f, 0.70f, 1};
constexpr Color kAllMistakes{0.90f, 0.30f, 0.24f, 1};
constexpr float kBarHeight = 140;

int64_t UtcSecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string TallyText(const StatTally& tally) {
    if (tally.asked == 0) {
        return "–";
    }
    return std::to_string(tally.AccuracyPercent()) + "% (" + std::to_string(tally.asked) + ")";
}

std::string Summary(const StatTally& tally, bool english) {
    // No hands have no share, as in the rows below.
    const std::string share = tally.asked == 0 ? "–" : std::to_string(tally.AccuracyPercent()) + "%";
    if (english) {
        return std::to_string(tally.asked) + (tally.asked == 1 ? " hand, " : " hands, ") + share +
               (tally.asked == 0 ? "" : " right");
    }
    return std::to_string(tally.asked) + "ハンド　正解率 " + share;
}

}  // namespace

Color Layout_Statistics::HeatColor(const StatTally& tally) {
    if (tally.asked == 0) {
        return kNeutral;
    }
    const float rate = static_cast<float>(tally.mistakes()) / static_cast<float>(tally.asked);
    auto mix = [rate](float a, float b) { return a + (b - a) * rate; };
    return {mix(kNoMistakes.r, kAllMistakes.r), mix(kNoMistakes.g, kAllMistakes.g),
            mix(kNoMistakes.b, kAllMistakes.b), 1};
}

void Layout_Statistics::OnActiveLayout() {
    english_ = UserData::GetLocalizeSetting() == "English";
    Node& root = Root();
    SceneAccess::Hide(root, "Popup_Reset");
    ChartView::MakeTable(root.Find("Chart/Base"), root.Find("Chart/Parent"), ChartView::NumberStyle::Plain);
    for (const auto& entry : Setting::powerNumber) {
        const std::string handName(entry.handName);
        GuardedClick::Click(*this, root.Find("Chart/Parent/" + handName + "/ClickTarget"), Sounded::No,
                            ChainClick::Allowed, [handName](Layout_Statistics& s) { s.ShowCell(handName); });
    }
    GuardedClick::Click(*this, "BackButton/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Statistics&) { Vek_LayoutController::ChangeLayout("Layout_Title"); });
    GuardedClick::Click(*this, "ResetButton/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Statistics& s) { SceneAccess::Show(s.Root(), "Popup_Reset"); });
    GuardedClick::Click(*this, "Popup_Reset/ButtonBack/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Statistics& s) { SceneAccess::Hide(s.Root(), "Popup_Reset"); });
    GuardedClick::Click(*this, "Popup_Reset/ButtonOK/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Statistics& s) {
                            History::Get().Clear();
                            SceneAccess::Hide(s.Root(), "Popup_Reset");
                            s.Redraw();
                        });
    // Escape cancels the reset first; no key erases, only the tap on Erase does.
    KeyBindings::On(root).Taps("Escape", {"Popup_Reset/ButtonBack/ClickTarget", "BackButton/ClickTarget"});
    Localize();
    Redraw();
}

void Layout_Statistics::Localize() {
    Node& root = Root();
    const bool en = english_;
    SceneAccess::SetText(root, "Title", en ? "Statistics" : "成績の記録");
    SceneAccess::SetText(root, "BackButton/Title", en ? "Back" : "戻る");
    SceneAccess::SetText(root, "ResetButton/Title", en ? "Reset" : "リセット");
    SceneAccess::SetText(root, "Positions/Header", en ? "By position" : "ポジション別");
    SceneAccess::SetText(root, "Stacks/Header", en ? "By stack" : "スタック別");
    SceneAccess::SetText(root, "Bands/Header", en ? "By effective M" : "有効M値別");
    SceneAccess::SetText(root, "Plot/Header", en ? "Accuracy per 50 hands" : "50ハンドごとの正解率");
    SceneAccess::SetText(root, "Popup_Reset/Text",
                         en ? "Erase every recorded hand?\nThis cannot be undone."
                            : "記録したハンドをすべて消しますか？\n元には戻せません。");
    SceneAccess::SetText(root, "Popup_Reset/ButtonBack/Text", en ? "Cancel" : "やめる");
    SceneAccess::SetText(root, "Popup_Reset/ButtonOK/Text", en ? "Erase" : "消す");
}

void Layout_Statistics::Redraw() {
    stats_ = HistoryStats::Compute(History::Get().All(), UtcSecondsNow());
    Node& root = Root();
    const bool en = english_;
    SceneAccess::SetText(root, "Summary/All", (en ? "All: " : "全体：") + Summary(stats_.all, en));
    SceneAccess::SetText(root, "Summary/Week",
                         (en ? "Last 7 days: " : "直近7日：") + Summary(stats_.lastWeek, en));

    for (size_t i = 0; i < 8; ++i) {
        std::string text;
        if (i < stats_.byPosition.size()) {
            text = stats_.byPosition[i].first + "  " + TallyText(stats_.byPosition[i].second);
        }
        SceneAccess::SetText(root, "Positions/" + std::to_string(i + 1), text);
    }
    for (size_t i = 0; i < stats_.byStack.size(); ++i) {
        SceneAccess::SetText(
            root, "Stacks/" + std::to_string(i + 1),
            std::string(HistoryStats::kStackLabels[i]) + "  " + TallyText(stats_.byStack[i]));
    }
    for (size_t i = 0; i < stats_.byEffectiveM.size(); ++i) {
        SceneAccess::SetText(
            root, "Bands/" + std::to_string(i + 1),
            std::string(HistoryStats::kEffectiveMLabels[i]) + "  " + TallyText(stats_.byEffectiveM[i]));
    }

    const size_t blocks = stats_.blocks.size();
    const size_t first = blocks > kShownBlocks ? blocks - kShownBlocks : 0;
    for (size_t bar = 0; bar < kShownBlocks; ++bar) {
        Node& node = root.Find("Plot/Bars/" + std::to_string(bar + 1));
        const size_t block = first + bar;
        node.SetActive(block < blocks);
        if (block >= blocks) {
            continue;
        }
        // At least a sliver, so a block with no right answer still shows.
        const float share =
            std::max(0.02f, static_cast<float>(stats_.blocks[block].AccuracyPercent()) / 100.0f);
        Vector3 position = node.GetLocalPosition();
        position.y = kBarHeight * share / 2;
        node.SetLocalPosition(position);
        node.SetLocalScale({1, share, 1});
    }
    // The 50 % guide would run through the empty plot's message.
    SceneAccess::SetActive(root, "Plot/Half", blocks > 0);
    SceneAccess::SetText(
        root, "Plot/Empty",
        blocks > 0 ? ""
                   : (en ? "Answer hands to see your trend here." : "ハンドに答えると推移がここに出ます。"));

    for (const auto& entry : Setting::powerNumber) {
        const std::string handName(entry.handName);
        auto found = stats_.byHand.find(handName);
        const StatTally tally = found != stats_.byHand.end() ? found->second : StatTally{};
        SceneAccess::SetColor(root, "Chart/Parent/" + handName + "/Masu", HeatColor(tally));
        SceneAccess::Hide(root, "Chart/Parent/" + handName + "/Selected");
    }
    SceneAccess::SetText(
        root, "Info",
        en ? "Tap a hand for its counts. Red: missed often." : "ハンドをタップで詳細。赤いほどミスが多い。");
}

void Layout_Statistics::ShowCell(const std::string& handName) {
    Node& root = Root();
    for (const auto& entry : Setting::powerNumber) {
        SceneAccess::SetActive(root, "Chart/Parent/" + std::string(entry.handName) + "/Selected",
                               entry.handName == handName);
    }
    auto found = stats_.byHand.find(handName);
    const StatTally tally = found != stats_.byHand.end() ? found->second : StatTally{};
    const int32_t power = Setting::powerNumber.at(handName);
    const std::string powerText = PowerNumberChart::ShownPower(power);
    if (english_) {
        SceneAccess::SetText(root, "Info",
                             handName + ": asked " + std::to_string(tally.asked) + ", mistakes " +
                                 std::to_string(tally.mistakes()) + ", power " + powerText);
    } else {
        SceneAccess::SetText(root, "Info",
                             handName + "：出題 " + std::to_string(tally.asked) + "回　ミス " +
                                 std::to_string(tally.mistakes()) + "回　パワー " + powerText);
    }
}

}  // namespace pushfold
