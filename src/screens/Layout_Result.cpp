#include "screens/Layout_Result.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"
#include "framework/GuardedClick.h"
#include "framework/KeyBindings.h"
#include "framework/LocalizedLabels.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_CloneMaker.h"
#include "framework/Vek_LayoutController.h"
#include "screens/ChartView.h"
#include "screens/OrbitBannerController.h"
#include "screens/WheelAction.h"
#include "table/SceneTraining.h"
#include "tablerules/TrophyView.h"
#include "text/FloatText.h"
#include "training/PushFoldRule.h"
#include "training/Setting.h"
#include "training/UserData.h"
#include "training/NashVerdict.h"
#include "training/VerdictLine.h"

namespace pushfold {

namespace {

using ChainClick = GuardedClick::ChainClick;
using Sounded = GuardedClick::Sounded;

constexpr LocalizedLabel kTexts[] = {
    {"Title", {"Results", "結果"}},
    {"Left/Count_Text", {"Hands", "ハンド数"}},
    {"Left/Percentage_Text", {"Correct", "正解率"}},
    {"Right/Title/Hand", {"Hand", "ハンド"}},
    {"Right/Title/Position", {"Seat", "席"}},
    {"Right/Title/Stack", {"Stack", "スタック"}},
    {"Right/Title/EffectiveM", {"Eff. M", "有効M値"}},
    {"Right/Title/Answer", {"Yours", "あなた"}},
    {"Right/Title/Right", {"Right", "正解"}},
    {"Paging/Befor/Text", {"Previous", "前へ"}},
    {"Paging/Next/Text", {"Next", "次へ"}},
    {"BackToTable/Title", {"Back to table", "テーブルに戻る"}},
    {"BackButton/Title", {"Main menu", "タイトルへ"}},
    {"Popup_TrophyGet/Title", {"Congratulations!", "おめでとうございます！"}},
};

struct LevelEntry {
    int lowest;  // percentage
    LocalizedText text;
};

// Level 1 first.
constexpr LevelEntry kLevels[] = {
    {0, {"You are at Beginner level.", "あなたは　初級　レベル"}},
    {70, {"You are at Intermediate level.", "あなたは　中級　レベル"}},
    {80, {"You are at Advanced level.", "あなたは　上級　レベル"}},
    {85, {"You are at Pro level.", "あなたは　プロ　レベル"}},
    {90, {"You are at Shark level.", "あなたは　シャーク　レベル"}},
    {95, {"You are at Predator level.", "あなたは　プレデター　レベル"}},
};

constexpr LocalizedText kAllIn{"All In", "オールイン"};
constexpr LocalizedText kFold{"Fold", "フォールド"};
// A mixed hand under Nash: either answer is right.
constexpr LocalizedText kEither{"Either", "どちらも"};
constexpr LocalizedText kCall{"Call", "コール"};
// A call spot's line in the chart popup: the equilibrium's answer.
constexpr LocalizedText kNashCall{"Nash: Call", "ナッシュ：コール"};
constexpr LocalizedText kNashFold{"Nash: Fold", "ナッシュ：フォールド"};
constexpr LocalizedText kNashMixedCall{"Nash: mixed: called {0} of the time", "ナッシュ：混合：{0}の頻度でコール"};
constexpr LocalizedText kNoHands{"No hands yet", "まだハンドがありません"};

}  // namespace

Node& Layout_Result::Root() const {
    return *GetNode();
}

int Layout_Result::Level(int percentage) {
    int level = 1;
    for (int i = 0; i < static_cast<int>(std::size(kLevels)); ++i) {
        if (percentage >= kLevels[i].lowest) {
            level = i + 1;
        }
    }
    return level;
}

std::string Layout_Result::LevelText(int level, Language language) {
    return std::string(kLevels[std::clamp(level, 1, 6) - 1].text.In(language));
}

std::string Layout_Result::BigBlindText(int32_t chips) {
    // Tenths of a big blind, truncated toward zero (9999 chips read 9.9BB).
    const int32_t tenths = chips / (Setting::bigBlind / 10);
    return FloatToText(static_cast<float>(tenths) / 10.0f) + "BB";
}

const ResultList::List& Layout_Result::result() const {
    return SceneTraining(*this).resultList.result();
}

int32_t& Layout_Result::getTrophy() const {
    return SceneTraining(*this).trophyFlag.getTrophy;
}

void Layout_Result::OnActiveLayout() {
    Localize();
    Node& root = Root();
    root.Find("Popup_Table").Hide();

    Node& trophyGet = root.Find("Popup_TrophyGet");
    const int32_t trophy = std::exchange(getTrophy(), 0);
    if (trophy != 0) {
        for (int i = 1; i <= 4; ++i) {
            root.Find("Popup_TrophyGet/Trophy_" + std::to_string(i)).SetActive(i == trophy);
        }
        // In English the line says what earned it, as the notice at the table did,
        // with the run's score as this screen counts it. (The Japanese line is
        // the template's own.)
        if (UserData::GetLanguage() == Language::English && trophy >= 1 && trophy <= 4) {
            RunTally tally;
            for (const ResultBase& record : result()) {
                tally.Add(record.isCorrect);
            }
            SceneAccess::SetText(root, "Popup_TrophyGet/Text",
                                 TrophyView::EarnedText(trophy, tally, Language::English));
        }
        trophyGet.Show();
    } else {
        trophyGet.Hide();
    }
    // Only a screen opened from a game has a table to go back to.
    root.Find("BackToTable").SetActive(SceneTraining(*this).runKeeper.Kept() != nullptr);

    BindButtons();
    MakeTable();
    ChartSwitch::Bind(*this, Root().Find("Popup_Table/Switch"), [](Layout_Result& screen) { screen.DrawChart(); });
    ChartSwitch::BindZoom(*this, Root().Find("Popup_Table/Zoom"), [](Layout_Result& screen, int quadrant) {
        screen.chart_.quadrant = quadrant;
        screen.DrawChart();
    });
    SetImage();
}

void Layout_Result::BindButtons() {
    GuardedClick::Click(*this, "Popup_Table/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Result& r) { r.Root().Find("Popup_Table").Hide(); });
    GuardedClick::Click(*this, "Right/Tab/Maru/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Result& r) {
                            r.page = 1;
                            r.viewTargetCorrect = true;
                            r.SetImage();
                        });
    GuardedClick::Click(*this, "Right/Tab/Batsu/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Result& r) {
                            r.page = 1;
                            r.viewTargetCorrect = false;
                            r.SetImage();
                        });
    GuardedClick::Click(*this, "Paging/Befor/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Result& r) { r.TurnPage(-1); });
    GuardedClick::Click(*this, "Paging/Next/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Result& r) { r.TurnPage(+1); });
    // The wheel over the list turns its pages: away from the user is back.
    WheelAction::Bind(Root().Find("Right/List/WheelArea"), [handle = Weak<Layout_Result>(this)](float notches) {
        if (Layout_Result* screen = handle.Get()) {
            screen->TurnPage(notches > 0 ? -1 : +1);
        }
    });
    KeyBindings& keys = KeyBindings::On(*GetNode());
    keys.Confirm({"Popup_TrophyGet/ButtonOK/ClickTarget", "Popup_Table/ClickTarget"});
    // Space closes a popup first, else turns the page, as the keys of a long list do.
    keys.Taps("Space", {"Popup_TrophyGet/ButtonOK/ClickTarget", "Popup_Table/ClickTarget", "Paging/Next/ClickTarget"});
    keys.Taps("PageDown", {"Paging/Next/ClickTarget"});
    keys.Taps("PageUp", {"Paging/Befor/ClickTarget"});
    keys.Taps("Escape",
              {"Popup_Table/ClickTarget", "Popup_TrophyGet/ButtonOK/ClickTarget", "BackButton/ClickTarget"});
    GuardedClick::Click(*this, "BackButton/ClickTarget", Sounded::No, ChainClick::Allowed,
                        [](Layout_Result& r) {
                            SceneTraining(r).runKeeper.Clear();
                            Vek_LayoutController::ChangeLayout("Layout_Title");
                        });
    GuardedClick::Click(*this, "BackToTable/ClickTarget", Sounded::No, ChainClick::Prevented,
                        [](Layout_Result& r) {
                            if (const KeptRun* run = SceneTraining(r).runKeeper.Kept()) {
                                Vek_LayoutController::ChangeLayout(run->layoutName);
                            }
                        });
    GuardedClick::Click(*this, "Popup_TrophyGet/ButtonOK/ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Result& r) { r.Root().Find("Popup_TrophyGet").Hide(); });
}

void Layout_Result::Localize() {
    Node& root = Root();
    SceneAccess::ComponentAt<OrbitBannerController>(root, "OrbitBanner")
        .Localize(UserData::GetLocalizeSetting());
    WriteTexts(root, kTexts, UserData::GetLanguage());
}

void Layout_Result::SetImage() {
    Node& root = Root();
    const Language language = UserData::GetLanguage();

    std::vector<const ResultBase*> correct;
    std::vector<const ResultBase*> incorrect;
    for (const ResultBase& record : result()) {
        (record.isCorrect ? correct : incorrect).push_back(&record);
    }
    const std::size_t total = correct.size() + incorrect.size();
    const int percentage = total == 0 ? 0 : static_cast<int>(correct.size() * 100 / total);

    SceneAccess::SetText(root, "Left/Count", std::to_string(total));
    // Before any hand there is no share and no level to speak of.
    SceneAccess::SetText(root, "Left/Percentage",
                         total == 0 ? "" : TrophyView::PercentText(static_cast<int32_t>(correct.size()),
                                                                   static_cast<int32_t>(total)));
    const int level = total == 0 ? 0 : Level(percentage);
    SceneAccess::SetText(root, "Left/Title",
                         total == 0 ? std::string(kNoHands.In(language)) : LevelText(level, language));
    for (int i = 1; i <= 6; ++i) {
        root.Find("Left/Level/" + std::to_string(i)).SetActive(i == level);
    }
    // English players read ✓ and ✗ where the artwork draws ○ and ×.
    for (const char* tab : {"Maru", "Batsu"}) {
        const std::string at = std::string("Right/Tab/") + tab;
        root.Find(at + "/Mark").SetActive(language != Language::English);
        root.Find(at + "/MarkText").SetActive(language == Language::English);
    }
    SceneAccess::SetText(root, "Right/Tab/Batsu/MarkText", "<color=#ff6b6b>×</color>");

    root.Find("Right/Tab/Maru/Result_TabOn").SetActive(viewTargetCorrect);
    root.Find("Right/Tab/Batsu/Result_TabOff").SetActive(viewTargetCorrect);
    root.Find("Right/Tab/Maru/Result_TabOff").SetActive(!viewTargetCorrect);
    root.Find("Right/Tab/Batsu/Result_TabOn").SetActive(!viewTargetCorrect);

    Node& base = root.Find("Right/List/Base");
    Node& parent = root.Find("Right/List/Parent");
    base.Hide();
    // Destroy detaches at once, so take the list first.
    std::vector<Node*> oldRows;
    for (const auto& child : parent.GetChildren()) {
        oldRows.push_back(child.get());
    }
    for (Node* row : oldRows) {
        row->Destroy();
    }

    const std::vector<const ResultBase*>& shown = viewTargetCorrect ? correct : incorrect;
    const int size = static_cast<int>(shown.size());
    const int pages = size / kRowsPerPage + (size % kRowsPerPage != 0 ? 1 : 0);
    if (page > pages) {
        page = pages;
    }
    // A page below 1 (only reachable with an empty list) shows no rows.
    for (int i = 0; i < kRowsPerPage; ++i) {
        const int index = (page - 1) * kRowsPerPage + i;
        if (index < 0 || index >= size) {
            break;
        }
        Node& row = Vek_CloneMaker::Make(base, parent);
        row.SetLocalPosition({0, -rowStep * static_cast<float>(i), 0});
        FillRow(row, *shown[static_cast<std::size_t>(index)], language);
        row.Show();
    }

    SceneAccess::SetText(root, "Paging/Text",
                         pages == 0 ? "" : std::to_string(page) + "/" + std::to_string(pages));
    root.Find("Paging/Befor").SetActive(page > 1);
    root.Find("Paging/Next").SetActive(page != pages);
}

void Layout_Result::FillRow(Node& row, const ResultBase& record, Language language) {
    for (std::size_t c = 0; c < 2; ++c) {
        Sprite& sprite = SceneAccess::Image(row, c == 0 ? "Card1" : "Card2");
        if (c < record.hand.size()) {
            if (auto image = Vek_Asset::LoadSprite(record.hand[c].name())) {
                sprite.SetImage(*image);
            }
        }
    }
    // Facing a push the answer was Call or Fold, and the row names the pusher.
    const bool facing = record.pusherPositionNumber != 0;
    const auto& seats = Setting::positionName.at(SceneTraining(*this).setting.playerCount);
    SceneAccess::SetText(row, "Position",
                         facing ? seats.at(record.heroPositionNumber) + " vs " + seats.at(record.pusherPositionNumber)
                                : seats.at(record.heroPositionNumber));
    SceneAccess::SetText(row, "Stack", BigBlindText(record.stack));
    SceneAccess::SetText(row, "EffectiveM", FloatToText(record.activeMPoint));
    // The answer given is the record's; the right one is that of the reference that judged it.
    const Verdict rule = PushFoldRule::GetVerdict(record.handName, record.activeMPoint);
    const Verdict given =
        record.answer == ActionType::Bet || record.answer == ActionType::Call ? Verdict::AllIn : Verdict::Fold;
    auto answerText = [language, facing](Verdict verdict) {
        return std::string((verdict == Verdict::AllIn ? (facing ? kCall : kAllIn) : kFold).In(language));
    };
    SceneAccess::SetText(row, "Answer",
                         std::string(record.isCorrect ? "<color=#6fdc8c>" : "<color=#ff6b6b>") + answerText(given) +
                             "</color>");
    const bool nashJudged = IsNash(record.reference) && record.nashPush >= 0;
    std::string right = answerText(rule);
    if (nashJudged) {
        const NashPlay play = PlayOf(record.nashPush);
        right = play == NashPlay::kMixed ? std::string(kEither.In(language))
                                         : answerText(play == NashPlay::kPush ? Verdict::AllIn : Verdict::Fold);
    }
    SceneAccess::SetText(row, "Right", right);
    WheelAction::Bind(row.Find("Result_Table/ClickTarget"), [handle = Weak<Layout_Result>(this)](float notches) {
        if (Layout_Result* screen = handle.Get()) {
            screen->TurnPage(notches > 0 ? -1 : +1);
        }
    });

    const std::string handName = record.handName;
    const float activeMPoint = record.activeMPoint;
    const int32_t players = SceneTraining(*this).setting.playerCount;
    std::optional<gametheory::PushFoldSpot> chipSpot;
    if (players == gametheory::kFullTable && record.backCount >= 1 && record.backCount < players) {
        chipSpot = NashSpotFor(players, record.backCount, record.stack, record.heroPositionNumber,
                               AnteOfMiddle(record.pot, players), Reference::kNashChip);
    }
    const NashChartSpot chartSpot = NashChartSpot::Of(chipSpot);
    if (facing) {
        std::string line = nashJudged ? std::string(record.isCorrect ? "✓ " : "✕ ") : "";
        const NashPlay play = nashJudged ? PlayOf(record.nashPush) : NashPlay::kFold;
        line += play == NashPlay::kMixed ? Fill(kNashMixedCall.In(language), {NashLine::Percent(record.nashPush)})
                                         : std::string((play == NashPlay::kPush ? kNashCall : kNashFold).In(language));
        const std::string verdict = VerdictLine::ForLabel(line);
        GuardedClick::Click(*this, row.Find("Result_Table/ClickTarget"), Sounded::No, ChainClick::Allowed,
                            [handName, activeMPoint, verdict](Layout_Result& screen) {
                                screen.SelecSell(handName, activeMPoint);
                                SceneAccess::SetText(screen.Root(), "Popup_Table/Verdict", verdict);
                                screen.Root().Find("Popup_Table").Show();
                            });
        return;
    }
    const std::string ruleLine =
        VerdictLine::ForHand(handName, record.mPoint, record.backCount, record.isCorrect, language);
    std::string verdict = VerdictLine::ForLabel(nashJudged ? VerdictLine::Unmarked(ruleLine) : ruleLine);
    // The equilibrium's word beside it: the one that judged, or chip EV when already solved.
    double push = nashJudged ? record.nashPush : -1;
    if (!nashJudged) {
        Training& training = SceneTraining(*this);
        try {
            const int32_t players = training.setting.playerCount;
            if (auto solved = training.nash.Find(NashSpotFor(players, record.backCount, record.stack,
                                                             record.heroPositionNumber,
                                                             AnteOfMiddle(record.pot, players), Reference::kNashChip))) {
                push = PushFrequency(*solved, handName);
            }
        } catch (const gametheory::SpotError&) {
            // A table the solver does not play: the rule's line alone.
        }
    }
    if (push >= 0) {
        verdict += "\n" + NashLine::ForLabel(NashLine::Short(push, rule, language,
                                                             nashJudged ? std::optional<bool>(record.isCorrect)
                                                                        : std::nullopt));
    }
    GuardedClick::Click(*this, row.Find("Result_Table/ClickTarget"), Sounded::No, ChainClick::Allowed,
                        [handName, activeMPoint, verdict, chartSpot](Layout_Result& screen) {
                            screen.SelecSell(handName, activeMPoint, chartSpot);
                            SceneAccess::SetText(screen.Root(), "Popup_Table/Verdict", verdict);
                            screen.Root().Find("Popup_Table").Show();
                        });
}

void Layout_Result::TurnPage(int step) {
    int size = 0;
    for (const ResultBase& record : result()) {
        size += record.isCorrect == viewTargetCorrect ? 1 : 0;
    }
    const int pages = size / kRowsPerPage + (size % kRowsPerPage != 0 ? 1 : 0);
    const int wanted = std::clamp(page + step, pages == 0 ? 0 : 1, pages);
    if (wanted != page) {
        page = wanted;
        SetImage();
    }
}

void Layout_Result::MakeTable() {
    Node& root = Root();
    ChartView::MakeTable(root.Find("Popup_Table/Table/Base"), root.Find("Popup_Table/Table/Parent"));
}

void Layout_Result::SelecSell(const std::string& targetName, float activeMPoint, const NashChartSpot& spot) {
    chart_ = {{targetName}, activeMPoint, spot};
    DrawChart();
}

void Layout_Result::DrawChart() {
    ChartSwitch::Draw(Root().Find("Popup_Table/Table/Parent"), Root().Find("Popup_Table/Switch"),
                      SceneTraining(*this).chartFace, chart_, UserData::GetLanguage());
}

}  // namespace pushfold
