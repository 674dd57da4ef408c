#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "training/Reference.h"
#include "text/Language.h"

namespace pushfold {

// The one owner of everything remembered between runs, over Store::Get().
// Every get applies its default; for integers zero means unset, so a stored
// 0 reads as the default too. Every set writes the value unchanged.
class UserData {
public:
    UserData() = delete;

    static int32_t GetCustomMin();  // 5
    static void SetCustomMin(int32_t setValue);
    static int32_t GetCustomMax();  // 15
    static void SetCustomMax(int32_t setValue);
    static int32_t GetCustomAnte();  // 100
    static void SetCustomAnte(int32_t setValue);

    static std::string GetSpeedSetting();  // "Normal" or "Fast"
    static void SetSpeedSetting(std::string_view setValue);
    static std::string GetCardColorSetting();  // "2Color" or "4Color"
    static void SetCardColorSetting(std::string_view setValue);
    // "JudgeBySetting": what judges the drills; the power number when unset
    // or stored as no reference this version knows (with a warning).
    static Reference GetJudgeBySetting();
    static void SetJudgeBySetting(Reference setValue);
    static std::string GetLocalizeSetting();  // "" until the user chooses
    static void SetLocalizeSetting(std::string_view setValue);
    // The setting parsed once: English only for "English" (unset reads Japanese).
    static Language GetLanguage() { return LanguageOf(GetLocalizeSetting()); }
    static void SetLanguage(Language language) { SetLocalizeSetting(LanguageName(language)); }
    // The language the first start preselects for a system language
    // (SystemLanguage()): "Japanese" for ja*, "English" for anything else.
    static std::string_view FirstStartLanguage(std::string_view systemLanguage);

    // Stored under "CustomAnte_" + trophyName; 0 when none was earned.
    static int32_t GetTrophyLevel(std::string_view trophyName);
    static void SetTrophyLevel(std::string_view trophyName, int32_t setValue);

    static bool IsCalculatorMode();
    // Leaving the calculator (false) first clears its inputs, all but the
    // chip-editor step.
    static void SetCalculatorMode(bool setValue);

    static std::string GetCalculator_selectMode();  // "Custom" when unset
    static void SetCalculator_selectMode(std::string_view setValue);
    static int32_t GetCalculator_backCount();
    static void SetCalculator_backCount(int32_t setValue);
    static int32_t GetCalculator_live_selectBrind();
    static void SetCalculator_live_selectBrind(int32_t setValue);
    static int32_t GetCalculator_live_SB();
    static void SetCalculator_live_SB(int32_t setValue);
    static int32_t GetCalculator_live_BB();
    static void SetCalculator_live_BB(int32_t setValue);
    static int32_t GetCalculator_live_stack();
    static void SetCalculator_live_stack(int32_t setValue);
    static int32_t GetCalculator_live_unit();
    static void SetCalculator_live_unit(int32_t setValue);
    static int32_t GetCalculator_custom_unit();
    static void SetCalculator_custom_unit(int32_t setValue);
    static int32_t GetCalculator_custom_pot();
    static void SetCalculator_custom_pot(int32_t setValue);
    static int32_t GetCalculator_custom_stack();
    static void SetCalculator_custom_stack(int32_t setValue);

    static bool IsCalculatorNoticeViewed();
    static void SetCalculatorNoticeViewed();

    static int32_t GetBootCount();
    static void BootCountUp();
    static void Initialize();  // counts this start
};

}  // namespace pushfold
