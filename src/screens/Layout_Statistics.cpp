#include "screens/Layout_Statistics.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "framework/GuardedClick.h"
#include "framework/KeyBindings.h"
#include "framework/LocalizedLabels.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_LayoutController.h"
#include "platform/HistoryStore.h"
#include "screens/ChartView.h"
#include "training/PowerNumberChart.h"
#include "training/Setting.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

std::string DrillLabel(Drill drill, Language language) {
    constexpr LocalizedText kSingle{"Single hand", "1ハンド"};
    constexpr LocalizedText kFour{"Four hands", "4ハンド"};
    constexpr LocalizedText kMistakes{"Mistakes", "ミスの復習"};
    constexpr LocalizedText kCall{"Call or fold", "コールかフォールドか"};
    switch (drill) {
        case Drill::FourHands:
            return std::string(kFour.In(language));
        case Drill::Mistakes:
            return std::string(kMistakes.In(language));
        case Drill::Call:
            return std::string(kCall.In(language));
        case Drill::Single:
            break;
    }
    return std::string(kSingle.In(language));
}

}  // namespace

namespace {

using ChainClick = GuardedClick::ChainClick;
using Sounded = GuardedClick::Sounded;

constexpr Color kNeutral{0.62f, 0.65f, 0.69f, 1};
constexpr Color kNoMistakes{0.72f, 0.89f, 0.70f, 1};
constexpr Color kAllMistakes{0.90f, 0.30f, 0.24f, 1};
constexpr float kBarHeight = 140;
// Where the bars stand in the plot, and the hands a full block holds.
constexpr float kBarsBaseY = -170;
constexpr int64_t kBlockHands = 50;
constexpr Color kBarColor{0x5f / 255.0f, 0xb3 / 255.0f, 0x7a / 255.0f, 1};
constexpr Color kPartialBarColor{0x5f / 255.0f, 0xb3 / 255.0f, 0x7a / 255.0f, 0.45f};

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

// {0} the span, {1} hands, {2} the share right.
constexpr LocalizedText kSummaryNone{"{0}: 0 hands, –", "{0}：0ハンド　正解率 –"};
constexpr LocalizedText kSummaryOne{"{0}: 1 hand, {2} right", "{0}：1ハンド　正解率 {2}"};
constexpr LocalizedText kSummary{"{0}: {1} hands, {2} right", "{0}：{1}ハンド　正解率 {2}"};
constexpr LocalizedText kAll{"All", "全体"};
constexpr LocalizedText kLastWeek{"Last 7 days", "直近7日"};
constexpr LocalizedText kPlotEmpty{"Answer hands to see your trend here.",
                                   "ハンドに答えると推移がここに出ます。"};
constexpr LocalizedText kChartHint{"Tap a hand for its counts. Red: missed often.",
                                   "ハンドをタップで詳細。赤いほどミスが多い。"};
// In the zoom the hint stands above the counts, so it breaks where they would start.
constexpr LocalizedText kZoomHint{"Tap a hand for its counts.\nRed: missed often.",
                                  "ハンドをタップで詳細。\n赤いほどミスが多い。"};
// {0} the hand, {1} times asked, {2} mistakes, {3} its power number.
constexpr LocalizedText kCell{"{0}: asked {1}, mistakes {2}, power {3}",
                              "{0}：出題 {1}回　ミス {2}回　パワー {3}"};

std::string Summary(const LocalizedText& span, const StatTally& tally, Language language) {
    // No hands have no share, as in the rows below.
    const LocalizedText& form = tally.asked == 0 ? kSummaryNone : tally.asked == 1 ? kSummaryOne : kSummary;
    return Fill(form.In(language), {span.In(language), std::to_string(tally.asked),
                                    std::to_string(tally.AccuracyPercent()) + "%"});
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
    language_ = UserData::GetLanguage();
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
    filter_.reset();
    drillFilter_.reset();
    GuardedClick::Click(*this, "Summary/Filter/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Statistics& s) { s.NextFilter(); });
    GuardedClick::Click(*this, "Summary/DrillFilter/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Statistics& s) { s.NextDrillFilter(); });
    Node* zoom = root.TryFind("Zoom");
    if (zoom) {
        BindZoom(*zoom);
    }
    // Escape cancels the reset first, then closes the zoom; no key erases, only the tap on Erase does.
    std::vector<std::string> escape{"Popup_Reset/ButtonBack/ClickTarget"};
    if (zoom) {
        escape.emplace_back("Zoom/Close/ClickTarget");
    }
    escape.emplace_back("BackButton/ClickTarget");
    KeyBindings::On(root).Taps("Escape", escape);
    Localize();
    Redraw();
}

void Layout_Statistics::BindZoom(Node& zoom) {
    zoom.Hide();
    ChartView::MakeTable(zoom.Find("Grid/Base"), zoom.Find("Grid/Parent"), ChartView::NumberStyle::Plain);
    for (const auto& entry : Setting::powerNumber) {
        const std::string handName(entry.handName);
        GuardedClick::Click(*this, zoom.Find("Grid/Parent/" + handName + "/ClickTarget"), Sounded::No,
                            ChainClick::Allowed, [handName](Layout_Statistics& s) { s.ShowCell(handName); });
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            GuardedClick::Click(*this, "Chart/Regions/" + std::to_string(row) + std::to_string(column) + "/ClickTarget",
                                Sounded::Yes, ChainClick::Allowed, [row, column](Layout_Statistics& s) {
                                    s.ShowZoom(row * kZoomStride, column * kZoomStride);
                                });
        }
    }
    GuardedClick::Click(*this, "Zoom/Close/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Statistics& s) { SceneAccess::Hide(s.Root(), "Zoom"); });
}

void Layout_Statistics::ShowZoom(int row, int column) {
    Node& root = Root();
    Node& parent = root.Find("Zoom/Grid/Parent");
    for (int32_t r = 0; r < PowerNumberChart::kSide; ++r) {
        for (int32_t c = 0; c < PowerNumberChart::kSide; ++c) {
            const bool inside = r >= row && r < row + kZoomSide && c >= column && c < column + kZoomSide;
            const std::string handName(Setting::powerNumber.Cell(r, c).handName);
            SceneAccess::SetActive(parent, handName, inside);
            SceneAccess::Hide(parent, handName + "/Selected");
        }
    }
    // The window's top-left cell at the grid's corner.
    const Vector3 corner = ChartView::CellPosition(row, column);
    parent.SetLocalPosition({-corner.x, -corner.y - ChartView::kCellStep, 0});
    SceneAccess::SetText(root, "Zoom/Info", std::string(kZoomHint.In(language_)));
    SceneAccess::Show(root, "Zoom");
}

void Layout_Statistics::Localize() {
    static constexpr LocalizedLabel kTexts[] = {
        {"Title", {"Statistics", "成績の記録"}},
        {"BackButton/Title", {"Back", "戻る"}},
        {"ResetButton/Title", {"Reset", "リセット"}},
        {"Positions/Header", {"By position", "ポジション別"}},
        {"Stacks/Header", {"By stack", "スタック別"}},
        {"Bands/Header", {"By effective M", "有効M値別"}},
        {"Plot/Header", {"Accuracy per 50 hands", "50ハンドごとの正解率"}},
        {"Plot/Half/Text", {"half right", "半分正解"}},
        {"Popup_Reset/Text",
         {"Erase every recorded hand?\nThis cannot be undone.",
          "記録したハンドをすべて消しますか？\n元には戻せません。"}},
        {"Popup_Reset/ButtonBack/Text", {"Cancel", "やめる"}},
        {"Popup_Reset/ButtonOK/Text", {"Erase", "消す"}},
    };
    WriteTexts(Root(), kTexts, language_);
    if (Root().TryFind("Zoom")) {
        static constexpr LocalizedLabel kZoomTexts[] = {{"Zoom/Close/Title", {"Close", "閉じる"}}};
        WriteTexts(Root(), kZoomTexts, language_);
    }
}

void Layout_Statistics::NextFilter() {
    if (!filter_) {
        filter_ = kReferences.front();
    } else {
        auto at = std::find(kReferences.begin(), kReferences.end(), *filter_);
        filter_ = at + 1 == kReferences.end() ? std::nullopt : std::optional<Reference>(*(at + 1));
    }
    Redraw();
}

void Layout_Statistics::NextDrillFilter() {
    constexpr Drill kDrills[] = {Drill::Single, Drill::FourHands, Drill::Mistakes, Drill::Call};
    if (!drillFilter_) {
        drillFilter_ = kDrills[0];
    } else {
        auto at = std::find(std::begin(kDrills), std::end(kDrills), *drillFilter_);
        drillFilter_ = at + 1 == std::end(kDrills) ? std::nullopt : std::optional<Drill>(*(at + 1));
    }
    Redraw();
}

void Layout_Statistics::Redraw() {
    const int64_t now = UtcSecondsNow();
    if (filter_ || drillFilter_) {
        // The stored tallies count every hand: one reference's or drill's are counted here.
        const std::string_view reference = filter_ ? ReferenceHistoryName(*filter_) : "";
        const std::string_view drill = drillFilter_ ? DrillName(*drillFilter_) : "";
        HistorySummary summary;
        History::Get().ForEach([&](const HistoryRow& row) {
            if ((!filter_ || row.reference == reference) && (!drillFilter_ || row.drill == drill)) {
                // A spot facing a push counts for the hero's seat.
                if (const std::optional<CallSeats> seats = CallSeats::Of(row.position)) {
                    HistoryRow asHero = row;
                    asHero.position = seats->hero;
                    summary.Add(asHero, now);
                } else {
                    summary.Add(row, now);
                }
            }
        });
        stats_ = HistoryStats::FromSummary(summary);
    } else {
        stats_ = HistoryStats::FromSummary(History::Get().Summary(now));
    }
    Node& root = Root();
    constexpr LocalizedText kEveryReference{"Judged by: all", "基準：すべて"};
    constexpr LocalizedText kOneReference{"Judged by: {0}", "基準：{0}"};
    SceneAccess::SetText(root, "Summary/Filter/Title",
                         filter_ ? Fill(kOneReference.In(language_), {ReferenceLabel(*filter_, language_)})
                                 : std::string(kEveryReference.In(language_)));
    constexpr LocalizedText kEveryDrill{"Drill: all", "ドリル：すべて"};
    constexpr LocalizedText kOneDrill{"Drill: {0}", "ドリル：{0}"};
    SceneAccess::SetText(root, "Summary/DrillFilter/Title",
                         drillFilter_ ? Fill(kOneDrill.In(language_), {DrillLabel(*drillFilter_, language_)})
                                      : std::string(kEveryDrill.In(language_)));
    SceneAccess::SetText(root, "Summary/All", Summary(kAll, stats_.all, language_));
    SceneAccess::SetText(root, "Summary/Week", Summary(kLastWeek, stats_.lastWeek, language_));

    // Eight rows: past eight seats (the big blind facing a push), the seats never asked give way.
    std::vector<std::pair<std::string, StatTally>> positions = stats_.byPosition;
    for (auto at = positions.begin(); positions.size() > 8 && at != positions.end();) {
        at = at->second.asked == 0 ? positions.erase(at) : at + 1;
    }
    for (size_t i = 0; i < 8; ++i) {
        std::string text;
        if (i < positions.size()) {
            text = positions[i].first + "  " + TallyText(positions[i].second);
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
        // The newest block, still filling, is drawn faint and says how many hands it holds.
        const int64_t asked = stats_.blocks[block].asked;
        const bool partial = block + 1 == blocks && asked < kBlockHands;
        SceneAccess::SetColor(node, "", partial ? kPartialBarColor : kBarColor);
        if (block + 1 == blocks) {
            constexpr LocalizedText kHands{"{0} hands", "{0}ハンド"};
            SceneAccess::SetActive(root, "Plot/Partial", partial);
            SceneAccess::SetText(root, "Plot/Partial", Fill(kHands.In(language_), {std::to_string(asked)}));
            Node& label = root.Find("Plot/Partial");
            label.SetLocalPosition({position.x, kBarsBaseY + kBarHeight * share + 12, 0});
        }
    }
    if (blocks == 0) {
        SceneAccess::Hide(root, "Plot/Partial");
    }
    // The 50 % guide would run through the empty plot's message.
    SceneAccess::SetActive(root, "Plot/Half", blocks > 0);
    SceneAccess::SetText(root, "Plot/Empty", blocks > 0 ? "" : std::string(kPlotEmpty.In(language_)));

    for (const auto& entry : Setting::powerNumber) {
        const std::string handName(entry.handName);
        auto found = stats_.byHand.find(handName);
        const StatTally tally = found != stats_.byHand.end() ? found->second : StatTally{};
        SceneAccess::SetColor(root, "Chart/Parent/" + handName + "/Masu", HeatColor(tally));
        SceneAccess::Hide(root, "Chart/Parent/" + handName + "/Selected");
        if (Node* zoomed = root.TryFind("Zoom/Grid/Parent/" + handName)) {
            SceneAccess::SetColor(*zoomed, "Masu", HeatColor(tally));
        }
    }
    SceneAccess::SetText(root, "Info", std::string(kChartHint.In(language_)));
}

void Layout_Statistics::ShowCell(const std::string& handName) {
    Node& root = Root();
    Node* zoomed = root.TryFind("Zoom/Grid/Parent");
    for (const auto& entry : Setting::powerNumber) {
        const std::string cell = std::string(entry.handName) + "/Selected";
        SceneAccess::SetActive(root, "Chart/Parent/" + cell, entry.handName == handName);
        if (zoomed) {
            SceneAccess::SetActive(*zoomed, cell, entry.handName == handName);
        }
    }
    auto found = stats_.byHand.find(handName);
    const StatTally tally = found != stats_.byHand.end() ? found->second : StatTally{};
    const int32_t power = Setting::powerNumber.at(handName);
    const std::string powerText = PowerNumberChart::ShownPower(power);
    const std::string counts = Fill(kCell.In(language_), {handName, std::to_string(tally.asked),
                                                          std::to_string(tally.mistakes()), powerText});
    SceneAccess::SetText(root, "Info", counts);
    if (root.TryFind("Zoom/Info")) {
        SceneAccess::SetText(root, "Zoom/Info", counts);
    }
}

}  // namespace pushfold
