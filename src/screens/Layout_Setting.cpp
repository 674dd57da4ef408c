#include "screens/Layout_Setting.h"

#include <string>
#include <utility>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "framework/GuardedClick.h"
#include "framework/KeyBindings.h"
#include "framework/LocalizedLabels.h"
#include "framework/SceneAccess.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_LayoutController.h"
#include "framework/Vek_Sound.h"
#include "platform/Log.h"
#include "screens/AssetList.h"
#include "screens/HelpPage.h"
#include "screens/OrbitBannerController.h"
#include "training/Reference.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

using ChainClick = GuardedClick::ChainClick;
using Sounded = GuardedClick::Sounded;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{0.945f, 0.824f, 0, 1};
// OptionSelected's and OptionButton's plates.
constexpr Color kChosenPlate{0x6b / 255.0f, 0x54 / 255.0f, 0x10 / 255.0f, 1};
constexpr Color kPlate{0x2a / 255.0f, 0x4d / 255.0f, 0x7a / 255.0f, 1};

struct Option {
    const char* row;
    const char* value;
};

// Both options of the speed, card and sound rows, reset before the chosen one is marked.
constexpr Option kOptions[] = {
    {"Speed", "Normal"},     {"Speed", "Fast"}, {"CardColor", "2Color"},
    {"CardColor", "4Color"}, {"Sound", "On"},   {"Sound", "Off"},
};

// One card of each suit, so both colour schemes show every difference.
constexpr std::pair<const char*, const char*> kSampleCards[] = {
    {"CardColor/Card1", "As"},
    {"CardColor/Card2", "2c"},
    {"CardColor/Card3", "3h"},
    {"CardColor/Card4", "4d"},
};

constexpr LocalizedLabel kTexts[] = {
    {"Title", {"Settings", "設定"}},
    {"Speed/Title", {"Speed", "速度"}},
    {"Speed/Normal_Text", {"Normal", "普通"}},
    {"Speed/Fast_Text", {"Fast", "速い"}},
    {"CardColor/Title", {"Deck", "カード"}},
    {"CardColor/2Color_Text", {"2 colours", "2色デッキ"}},
    {"CardColor/4Color_Text", {"4 colours", "4色デッキ"}},
    {"Language/Title", {"Language", "言語"}},
    {"Sound/Title", {"Sound", "サウンド"}},
    {"Sound/On_Text", {"On", "オン"}},
    {"Sound/Off_Text", {"Off", "オフ"}},
    {"JudgeBy/Title", {"Judge by", "判定の基準"}},
    {"JudgeBy/Power_Text", {"Power number", "パワーナンバー"}},
    {"JudgeBy/NashChip_Text", {"Nash, chip EV", "ナッシュ・チップEV"}},
    {"Result_ButtonBack/Text", {"Back", "戻る"}},
};

// The ICM option's next payout: the first from any other choice, then round the three.
Reference NextIcmReference(Reference now) {
    switch (now) {
        case Reference::kNashFinal:
            return Reference::kNashBubble;
        case Reference::kNashBubble:
            return Reference::kNashSatellite;
        default:
            return Reference::kNashFinal;
    }
}

// The ICM option's caption: the payout it stands for now.
std::string_view IcmCaption(Reference reference, Language language) {
    constexpr LocalizedText kBubble{"ICM: bubble", "ICM・バブル"};
    constexpr LocalizedText kSatellite{"ICM: satellite", "ICM・サテライト"};
    constexpr LocalizedText kFinal{"ICM: final table", "ICM・ファイナル"};
    switch (reference) {
        case Reference::kNashBubble:
            return kBubble.In(language);
        case Reference::kNashSatellite:
            return kSatellite.In(language);
        default:
            return kFinal.In(language);
    }
}

std::string_view JudgeByOption(Reference reference) {
    switch (reference) {
        case Reference::kPowerNumber:
            return "Power";
        case Reference::kNashChip:
            return "NashChip";
        default:
            return "NashIcm";
    }
}

std::string Join(std::string_view row, std::string_view value, std::string_view part) {
    std::string path(row);
    path += '/';
    path += value;
    path += part;
    return path;
}

}  // namespace

void Layout_Setting::OnActiveLayout() {
    Node& root = Root();
    SceneAccess::Hide(root, "Popup_Help");
    KeyBindings::On(*GetNode()).Taps("Escape", {"Popup_Help/ButtonBack/ClickTarget", "Result_ButtonBack/ClickTarget"});
    GuardedClick::Click(*this, "JudgeBy/Help/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Setting& s) { HelpPage::Show(s.Root().Find("Popup_Help"), UserData::GetLanguage()); });
    GuardedClick::Click(*this, "Popup_Help/ButtonBack/ClickTarget", Sounded::Yes, ChainClick::Allowed,
                        [](Layout_Setting& s) { SceneAccess::Hide(s.Root(), "Popup_Help"); });
    GuardedClick::Click(*this, "Result_ButtonBack/ClickTarget", Sounded::No, ChainClick::Prevented,
                        [](Layout_Setting&) { Vek_LayoutController::ChangeLayout("Layout_Title"); });
    GuardedClick::Click(*this, "Speed/Normal_ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Setting& s) {
                            UserData::SetSpeedSetting("Normal");
                            s.SetImage();
                        });
    GuardedClick::Click(*this, "Speed/Fast_ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Setting& s) {
                            UserData::SetSpeedSetting("Fast");
                            s.SetImage();
                        });
    GuardedClick::Click(*this, "CardColor/2Color_ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Setting& s) {
                            UserData::SetCardColorSetting("2Color");
                            s.SetImage();
                        });
    GuardedClick::Click(*this, "CardColor/4Color_ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Setting& s) {
                            UserData::SetCardColorSetting("4Color");
                            s.SetImage();
                        });
    // The sound switch is the framework's own, stored under its key.
    GuardedClick::Click(*this, "Sound/On_ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Setting& s) {
                            Vek_Sound::SetSoundEnable();
                            s.SetImage();
                        });
    GuardedClick::Click(*this, "Sound/Off_ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Setting& s) {
                            Vek_Sound::SetSoundDisable();
                            s.SetImage();
                        });
    GuardedClick::Click(*this, "JudgeBy/Power_ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Setting& s) {
                            UserData::SetJudgeBySetting(Reference::kPowerNumber);
                            s.SetImage();
                        });
    GuardedClick::Click(*this, "JudgeBy/NashChip_ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Setting& s) {
                            UserData::SetJudgeBySetting(Reference::kNashChip);
                            s.SetImage();
                        });
    // One option for the three tournament payouts: chosen, each tap moves on to the next.
    GuardedClick::Click(*this, "JudgeBy/NashIcm_ClickTarget", Sounded::Yes, ChainClick::Prevented,
                        [](Layout_Setting& s) {
                            UserData::SetJudgeBySetting(NextIcmReference(UserData::GetJudgeBySetting()));
                            s.SetImage();
                        });
    GuardedClick::Click(*this, "Language/English/ClickTarget", Sounded::No, ChainClick::Prevented,
                        [](Layout_Setting& s) {
                            UserData::SetLanguage(Language::English);
                            s.SetImage();
                        });
    GuardedClick::Click(*this, "Language/Japanese/ClickTarget", Sounded::No, ChainClick::Prevented,
                        [](Layout_Setting& s) {
                            UserData::SetLanguage(Language::Japanese);
                            s.SetImage();
                        });
    SetImage();
}

void Layout_Setting::ShowChoice(std::string_view row, std::string_view chosen) {
    bool known = false;
    for (const Option& option : kOptions) {
        known = known || (row == option.row && chosen == option.value);
    }
    // A value this screen never wrote (an edited store) marks nothing, so the
    // user can still pick one and the rest of the screen is drawn.
    if (!known) {
        Log::Warning("Layout_Setting: unknown " + std::string(row) + " setting \"" + std::string(chosen) +
                     "\"");
        return;
    }
    Node& root = Root();
    SceneAccess::Label(root, Join(row, chosen, "_Text")).SetColor(kGold);
    root.Find(Join(row, chosen, "_Selected")).SetActive(true);
    root.Find(Join(row, chosen, "_ClickTarget")).SetActive(false);
}

void Layout_Setting::ShowJudgeBy() {
    Node& root = Root();
    const Reference chosen = UserData::GetJudgeBySetting();
    for (const char* option : {"Power", "NashChip", "NashIcm"}) {
        const bool isChosen = JudgeByOption(chosen) == option;
        SceneAccess::Label(root, Join("JudgeBy", option, "_Text")).SetColor(isChosen ? kGold : kWhite);
        root.Find(Join("JudgeBy", option, "_Selected")).SetActive(isChosen);
        root.Find(Join("JudgeBy", option, "_ClickTarget")).SetActive(!isChosen);
    }
    // The chosen ICM option stays tappable, a tap picking the next payout;
    // its plate takes the chosen colour.
    const bool icm = JudgeByOption(chosen) == "NashIcm";
    root.Find("JudgeBy/NashIcm_ClickTarget").SetActive(true);
    SceneAccess::SetColor(root, "JudgeBy/NashIcm_ClickTarget", icm ? kChosenPlate : kPlate);
}

void Layout_Setting::SetImage() {
    Node& root = Root();
    for (const Option& option : kOptions) {
        SceneAccess::Label(root, Join(option.row, option.value, "_Text")).SetColor(kWhite);
        root.Find(Join(option.row, option.value, "_Selected")).SetActive(false);
        root.Find(Join(option.row, option.value, "_ClickTarget")).SetActive(true);
    }
    ShowChoice("Speed", UserData::GetSpeedSetting());
    ShowChoice("CardColor", UserData::GetCardColorSetting());
    ShowChoice("Sound", Vek_Sound::isEnable() ? "On" : "Off");
    ShowJudgeBy();

    // Re-registering the faces first makes these and every later card load
    // the chosen scheme.
    AssetList::SetCardColor();
    for (const auto& [path, card] : kSampleCards) {
        if (auto image = Vek_Asset::LoadSprite(card)) {
            SceneAccess::Image(root, path).SetImage(*image);
        }
    }

    const std::string language = UserData::GetLocalizeSetting();
    for (const Language choice : {Language::English, Language::Japanese}) {
        const std::string_view name = LanguageName(choice);
        const bool chosen = language == name;
        root.Find(Join("Language", name, "/Selected")).SetActive(chosen);
        root.Find(Join("Language", name, "/ClickTarget")).SetActive(!chosen);
    }
    Localize();
}

void Layout_Setting::Localize() {
    Node& root = Root();
    SceneAccess::ComponentAt<OrbitBannerController>(root, "OrbitBanner")
        .Localize(UserData::GetLocalizeSetting());
    WriteTexts(root, kTexts, UserData::GetLanguage());
    SceneAccess::Label(root, "JudgeBy/NashIcm_Text")
        .SetText(std::string(IcmCaption(UserData::GetJudgeBySetting(), UserData::GetLanguage())));
}

}  // namespace pushfold
