#include "screens/Layout_4Answer.h"

#include <stdexcept>

#include "engine/Node.h"
#include "engine/Weak.h"
#include "framework/KeyBindings.h"
#include "framework/LocalizedLabels.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_ClickEvent.h"
#include "screens/ChartView.h"
#include "screens/GameScreenParts.h"
#include "table/Master4Answer.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

using Chain = Vek_ClickEvent::ChainClick;
using Popup = GameScreenParts::PopupChange;

constexpr const char* kChartParent = "Popup_AfterAnswer/Table/Parent";
}  // namespace

void Layout_4Answer::OnActiveLayout() {
    Localize();
    Node& root = *GetNode();
    SceneAccess::Hide(root, "Popup_Table");
    SceneAccess::Hide(root, "Popup_AfterAnswer");
    auto* game = root.GetComponent<Master4Answer>();
    if (game == nullptr) {
        throw std::runtime_error("Layout_4Answer: no Master4Answer on " + root.GetName());
    }
    // The first hero turn, which marks the chart, comes a frame after
    // Initialize at the earliest, so the cells built below are there by then.
    const Weak<Layout_4Answer> screen(this);
    game->chartSelector = [screen](const std::vector<std::string>& targetName, float activeMPoint,
                                   const NashChartSpot& spot) {
        if (Layout_4Answer* live = screen.Get()) {
            live->SelecSell(targetName, activeMPoint, spot);
        }
    };
    game->chartJudgeMarker = [screen](const std::map<std::string, bool>& correctData) {
        if (Layout_4Answer* live = screen.Get()) {
            live->SelecSellAfterJudge(correctData);
        }
    };
    game->Initialize();
    MakeTable();
    ChartSwitch::Bind(*this, root.Find("Popup_AfterAnswer/Switch"), [](Layout_4Answer& live) { live.DrawChart(); });
    ChartSwitch::BindZoom(*this, root.Find("Popup_AfterAnswer/Zoom"), [](Layout_4Answer& live, int quadrant) {
        live.chart_.quadrant = quadrant;
        live.DrawChart();
    });

    Vek_ClickEvent::SetOnClickEvent(root.Find("UI/Left/ButtonViewTable/ClickTarget"),
                                    GameScreenParts::SetPopup(root, "Popup_Table", Popup::Show),
                                    Chain::Allowed);
    Vek_ClickEvent::SetOnClickEvent(root.Find("Popup_Table/ClickTarget"),
                                    GameScreenParts::SetPopup(root, "Popup_Table", Popup::Hide),
                                    Chain::Allowed);
    Weak<Master4Answer> handle(game);
    GameScreenParts::BindCommonButtons(
        root,
        [handle] {
            if (Master4Answer* live = handle.Get()) {
                live->KeepRun();
            }
        },
        [handle] {
            const Master4Answer* live = handle.Get();
            return live != nullptr && live->handCount > 0;
        });

    // The after-answer chart closes by dealing the next spot, as a tap on it does.
    std::vector<std::string> popups = GameScreenParts::PopupCloseTargets();
    popups.emplace_back("Popup_AfterAnswer/ClickTarget");
    KeyBindings& keys = KeyBindings::On(root);
    std::vector<std::string> confirm = popups;
    confirm.emplace_back("Answers/ButtonJudge/ClickTarget");
    keys.Confirm(confirm);
    popups.emplace_back("UI/Right/Button_Exit");
    keys.Taps("Escape", popups);
}

void Layout_4Answer::Localize() {
    static constexpr LocalizedText kFold{"Fold", "フォールド"};
    static constexpr LocalizedText kAllIn{"All In", "オールイン"};
    static constexpr LocalizedLabel kTexts[] = {
        {"Answers/1/ButtonFold/Text", kFold},
        {"Answers/1/ButtonAllIn/Text", kAllIn},
        {"Answers/2/ButtonFold/Text", kFold},
        {"Answers/2/ButtonAllIn/Text", kAllIn},
        {"Answers/3/ButtonFold/Text", kFold},
        {"Answers/3/ButtonAllIn/Text", kAllIn},
        {"Answers/4/ButtonFold/Text", kFold},
        {"Answers/4/ButtonAllIn/Text", kAllIn},
        {"Answers/ButtonJudge/Text", {"Next", "次へ"}},
        {"UI/Left/ButtonViewTable/Text", {"Rules", "判定のしくみ"}},
        {"Popup_Table/Title", {"How answers are judged", "判定のしくみ"}},
        {"Popup_Table/Text",
         {"M = your stack ÷ (small blind + big blind + all antes)\n"
          "Effective M = M × players behind you\n"
          "All In is right when the effective M is\n"
          "at most the hand's power number; otherwise Fold is right.",
          "M値 ＝ 自分のスタック ÷（SB ＋ BB ＋ アンティの合計）\n"
          "有効M値 ＝ M値 × 後ろの人数\n"
          "有効M値がハンドのパワーナンバー以下なら\n"
          "オールイン、それより大きければフォールドが正解です。"}},
        {"Popup_Table/Hint", {"Tap to close", "タップで閉じる"}},
    };
    Node& root = *GetNode();
    const Language language = UserData::GetLanguage();
    WriteTexts(root, kTexts, language);
    GameScreenParts::LocalizeCommon(root, language);
}

void Layout_4Answer::MakeTable() {
    Node& root = *GetNode();
    ChartView::MakeTable(root.Find("Popup_AfterAnswer/Table/Base"), root.Find(kChartParent),
                         ChartView::NumberStyle::Graded, ChartView::VerdictMarks::Present);
}

void Layout_4Answer::SelecSell(const std::vector<std::string>& targetName, float activeMPoint,
                               const NashChartSpot& spot) {
    ChartView::SelecSell(GetNode()->Find(kChartParent), targetName, activeMPoint);
    chart_ = {targetName, activeMPoint, spot};
    DrawChart();
}

void Layout_4Answer::DrawChart() {
    ChartSwitch::Draw(GetNode()->Find(kChartParent), GetNode()->Find("Popup_AfterAnswer/Switch"),
                      SceneTraining(*this).chartFace, chart_, UserData::GetLanguage());
}

void Layout_4Answer::SelecSellAfterJudge(const std::map<std::string, bool>& correctData) {
    ChartView::SelecSellAfterJudge(GetNode()->Find(kChartParent), correctData);
}

}  // namespace pushfold
