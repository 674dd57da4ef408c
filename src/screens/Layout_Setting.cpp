#include "screens/Layout_Setting.h"

#include <string>
#include <utility>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/Weak.h"
#include "framework/Sound.h"
#include "framework/Vek_Asset.h"
#include "framework/Vek_ClickEvent.h"
#include "framework/Vek_LayoutController.h"
#include "platform/Log.h"
#include "screens/AssetList.h"
#include "screens/OrbitBannerController.h"
#include "training/UserData.h"

namespace pushfold {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{0.945f, 0.824f, 0, 1};

struct Option {
    const char* row;
    const char* value;
};

// Both options of the speed and card rows, reset before the chosen one is marked.
constexpr Option kOptions[] = {
    {"Speed", "Normal"},
    {"Speed", "Fast"},
    {"CardColor", "2Color"},
    {"CardColor", "4Color"},
};

// One card of each suit, so both colour schemes show every difference.
constexpr std::pair<const char*, const char*> kSampleCards[] = {
    {"CardColor/Card1", "As"},
    {"CardColor/Card2", "2c"},
    {"CardColor/Card3", "3h"},
    {"CardColor/Card4", "4d"},
};

struct Text {
    const char* path;
    const char* english;
    const char* japanese;
};

constexpr Text kTexts[] = {
    {"Title", "Settings", "設定"},
    {"Speed/Title", "Speed", "速度"},
    {"Speed/Normal_Text", "Normal", "普通"},
    {"Speed/Fast_Text", "Fast", "速い"},
    {"CardColor/Title", "Card", "カード"},
    {"CardColor/2Color_Text", "2 Color", "2色デッキ"},
    {"CardColor/4Color_Text", "4 Color", "4色デッキ"},
    {"Language/Title", "Language", "言語"},
    {"Result_ButtonBack/Text", "Back", "戻る"},
};

template <class T>
T& ComponentAt(Node& root, std::string_view path, std::string_view what) {
    Node& node = root.Find(path);
    if (auto* component = node.GetComponent<T>()) {
        return *component;
    }
    throw NodeNotFoundError(std::string(path) + " (" + std::string(what) + ")", root.GetName());
}

TextLabel& LabelAt(Node& root, std::string_view path) {
    return ComponentAt<TextLabel>(root, path, "TextLabel");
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
    root.Find("Speed").SetLocalPosition({0, 80, 0});
    root.Find("CardColor").SetLocalPosition({0, 0, 0});
    root.Find("Language").SetLocalPosition({0, -80, 0});

    BindClick("Result_ButtonBack/ClickTarget", Sounded::No,
              [](Layout_Setting&) { Vek_LayoutController::ChangeLayout("Layout_Title"); });
    BindClick("Speed/Normal_ClickTarget", Sounded::Yes, [](Layout_Setting& s) {
        UserData::SetSpeedSetting("Normal");
        s.SetImage();
    });
    BindClick("Speed/Fast_ClickTarget", Sounded::Yes, [](Layout_Setting& s) {
        UserData::SetSpeedSetting("Fast");
        s.SetImage();
    });
    BindClick("CardColor/2Color_ClickTarget", Sounded::Yes, [](Layout_Setting& s) {
        UserData::SetCardColorSetting("2Color");
        s.SetImage();
    });
    BindClick("CardColor/4Color_ClickTarget", Sounded::Yes, [](Layout_Setting& s) {
        UserData::SetCardColorSetting("4Color");
        s.SetImage();
    });
    BindClick("Language/English/ClickTarget", Sounded::No, [](Layout_Setting& s) {
        UserData::SetLocalizeSetting("English");
        s.SetImage();
    });
    BindClick("Language/Japanese/ClickTarget", Sounded::No, [](Layout_Setting& s) {
        UserData::SetLocalizeSetting("Japanese");
        s.SetImage();
    });
    SetImage();
}

void Layout_Setting::BindClick(std::string_view path, Sounded sound,
                               std::function<void(Layout_Setting&)> effect) {
    Weak<Layout_Setting> self = this;
    Vek_ClickEvent::SetOnClickEvent(
        Root().Find(path),
        [self, sound, effect = std::move(effect)] {
            Layout_Setting* screen = self.Get();
            if (!screen) {
                return;
            }
            if (sound == Sounded::Yes) {
                Sound::Button();
            }
            effect(*screen);
        },
        Vek_ClickEvent::ChainClick::Prevented);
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
    LabelAt(root, Join(row, chosen, "_Text")).SetColor(kGold);
    root.Find(Join(row, chosen, "_Selected")).SetActive(true);
    root.Find(Join(row, chosen, "_ClickTarget")).SetActive(false);
}

void Layout_Setting::SetImage() {
    Node& root = Root();
    for (const Option& option : kOptions) {
        LabelAt(root, Join(option.row, option.value, "_Text")).SetColor(kWhite);
        root.Find(Join(option.row, option.value, "_Selected")).SetActive(false);
        root.Find(Join(option.row, option.value, "_ClickTarget")).SetActive(true);
    }
    ShowChoice("Speed", UserData::GetSpeedSetting());
    ShowChoice("CardColor", UserData::GetCardColorSetting());

    // Re-registering the faces first makes these and every later card load
    // the chosen scheme.
    AssetList::SetCardColor();
    for (const auto& [path, card] : kSampleCards) {
        if (auto image = Vek_Asset::LoadSprite(card)) {
            ComponentAt<Sprite>(root, path, "Sprite").SetImage(*image);
        }
    }

    const std::string language = UserData::GetLocalizeSetting();
    for (const char* name : {"English", "Japanese"}) {
        const bool chosen = language == name;
        root.Find(Join("Language", name, "/Selected")).SetActive(chosen);
        root.Find(Join("Language", name, "/ClickTarget")).SetActive(!chosen);
    }
    Localize();
}

void Layout_Setting::Localize() {
    Node& root = Root();
    const std::string language = UserData::GetLocalizeSetting();
    ComponentAt<OrbitBannerController>(root, "OrbitBanner", "OrbitBannerController").Localize(language);
    const bool english = language == "English";
    for (const Text& text : kTexts) {
        LabelAt(root, text.path).SetText(english ? text.english : text.japanese);
    }
}

}  // namespace pushfold
