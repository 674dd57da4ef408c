#include "screens/Layout_Game.h"

#include <stdexcept>

#include "engine/Node.h"
#include "engine/Weak.h"
#include "framework/GuardedClick.h"
#include "screens/HelpPage.h"
#include "framework/KeyBindings.h"
#include "framework/LocalizedLabels.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_LayoutController.h"
#include "screens/ChartView.h"
#include "screens/GameScreenParts.h"
#include "table/GameMaster.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

using ChainClick = GuardedClick::ChainClick;
using Sounded = GuardedClick::Sounded;

}  // namespace

void Layout_Game::OnActiveLayout() {
    Localize();
    Node& root = *GetNode();
    SceneAccess::Hide(root, "Popup_Table");
    auto* game = root.GetComponent<GameMaster>();
    if (game == nullptr) {
        throw std::runtime_error("Layout_Game: no GameMaster on " + root.GetName());
    }
    game->chartHighlighter = [screen = Weak<Layout_Game>(this)](std::string_view targetName, float activeMPoint,
                                                                const NashChartSpot& spot) {
        if (Layout_Game* live = screen.Get()) {
            live->SelecSell(targetName, activeMPoint, spot);
        }
    };
    game->Initialize();
    MakeTable();

    ChartSwitch::Bind(*this, root.Find("Popup_Table/Switch"), [](Layout_Game& screen) { screen.DrawChart(); });
    ChartSwitch::BindZoom(*this, root.Find("Popup_Table/Zoom"), [](Layout_Game& screen, int quadrant) {
        screen.chart_.quadrant = quadrant;
        screen.DrawChart();
    });
    GuardedClick::Click(*this, "Popup_Table/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Game& screen) { SceneAccess::Hide(*screen.GetNode(), "Popup_Table"); });
    // The chart's "?" opens the page on the power number and Nash; its Close returns to the chart.
    SceneAccess::Show(root, "Popup_Table/Help");
    SceneAccess::Hide(root, "Popup_Table/Help/Popup_Help");
    GuardedClick::Click(*this, "Popup_Table/Help/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Game& screen) {
                            HelpPage::Show(screen.GetNode()->Find("Popup_Table/Help/Popup_Help"),
                                           UserData::GetLanguage());
                        });
    GuardedClick::Click(*this, "Popup_Table/Help/Popup_Help/ButtonBack/ClickTarget", Sounded::Yes,
                        ChainClick::Allowed, [](Layout_Game& screen) {
                            SceneAccess::Hide(*screen.GetNode(), "Popup_Table/Help/Popup_Help");
                        });
    Weak<GameMaster> handle(game);
    GameScreenParts::BindCommonButtons(
        root,
        [handle] {
            if (GameMaster* live = handle.Get()) {
                live->KeepRun();
            }
        },
        [handle] {
            const GameMaster* live = handle.Get();
            return live != nullptr && live->handCount > 0;
        });

    GuardedClick::Click(*this, "Popup_NoMistakes/ButtonBack/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Game&) { Vek_LayoutController::ChangeLayout("Layout_Title"); });

    KeyBindings& keys = KeyBindings::On(root);
    keys.Taps({"F", "Left"}, {"UI/Right/Bet/FoldClickTarget"});
    // Facing a push the same button calls: C as well.
    keys.Taps({"A", "Right", "C"}, {"UI/Right/Bet/AllInClickTarget"});
    std::vector<std::string> popups = GameScreenParts::PopupCloseTargets();
    popups.insert(popups.begin(), "Popup_NoMistakes/ButtonBack/ClickTarget");
    keys.Confirm(popups);
    std::vector<std::string> back = popups;
    back.emplace_back("UI/Right/Button_Exit");
    keys.Taps("Escape", back);
}

void Layout_Game::Localize() {
    static constexpr LocalizedLabel kTexts[] = {
        {"UI/Left/ButtonViewTable/Text", {"View chart", "チャートを見る"}},
        {"UI/Right/Bet/ButtonFold/Text", {"Fold", "フォールド"}},
        {"UI/Right/Bet/ButtonAllIn/Text", {"All In", "オールイン"}},
        {"Popup_NoMistakes/ButtonBack/Text", {"Back", "戻る"}},
    };
    Node& root = *GetNode();
    const Language language = UserData::GetLanguage();
    WriteTexts(root, kTexts, language);
    GameScreenParts::LocalizeCommon(root, language);
}

void Layout_Game::MakeTable() {
    Node& root = *GetNode();
    ChartView::MakeTable(root.Find("Popup_Table/Table/Base"), root.Find("Popup_Table/Table/Parent"));
}

void Layout_Game::SelecSell(std::string_view targetName, float activeMPoint, const NashChartSpot& spot) {
    chart_ = {{std::string(targetName)}, activeMPoint, spot};
    DrawChart();
}

void Layout_Game::DrawChart() {
    Node& root = *GetNode();
    ChartSwitch::Draw(root.Find("Popup_Table/Table/Parent"), root.Find("Popup_Table/Switch"),
                      SceneTraining(*this).chartFace, chart_, UserData::GetLanguage());
}

}  // namespace pushfold
