#include "training/UserData.h"

#include <limits>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

int32_t GetIntOr(std::string_view key, int32_t fallback) {
    int32_t value = Store::Get().GetInt(key);
    return value == 0 ? fallback : value;
}

void SetInt(std::string_view key, int32_t value) {
    Store::Get().SetInt(key, value);
}

std::string GetTextOr(std::string_view key, std::string_view fallback) {
    std::string value = Store::Get().GetText(key);
    return value.empty() ? std::string(fallback) : value;
}

void SetText(std::string_view key, std::string_view value) {
    Store::Get().SetText(key, value);
}

std::string TrophyKey(std::string_view trophyName) {
    return "CustomAnte_" + std::string(trophyName);
}

}  // namespace

int32_t UserData::GetCustomMin() {
    return GetIntOr("CustomMin", 5);
}
void UserData::SetCustomMin(int32_t setValue) {
    SetInt("CustomMin", setValue);
}
int32_t UserData::GetCustomMax() {
    return GetIntOr("CustomMax", 15);
}
void UserData::SetCustomMax(int32_t setValue) {
    SetInt("CustomMax", setValue);
}
int32_t UserData::GetCustomAnte() {
    return GetIntOr("CustomAnte", 100);
}
void UserData::SetCustomAnte(int32_t setValue) {
    SetInt("CustomAnte", setValue);
}

Reference UserData::GetJudgeBySetting() {
    const std::string stored = Store::Get().GetText("JudgeBySetting");
    if (stored.empty()) {
        return Reference::kPowerNumber;
    }
    if (std::optional<Reference> reference = ParseReference(stored)) {
        return *reference;
    }
    Log::Warning("UserData: unknown JudgeBySetting \"" + stored + "\", judging by the power number");
    return Reference::kPowerNumber;
}
void UserData::SetJudgeBySetting(Reference setValue) {
    SetText("JudgeBySetting", ReferenceKey(setValue));
}

std::string UserData::GetSpeedSetting() {
    return GetTextOr("SpeedSetting", "Normal");
}
void UserData::SetSpeedSetting(std::string_view setValue) {
    SetText("SpeedSetting", setValue);
}
std::string UserData::GetCardColorSetting() {
    return GetTextOr("CardColorSetting", "2Color");
}
void UserData::SetCardColorSetting(std::string_view setValue) {
    SetText("CardColorSetting", setValue);
}
std::string UserData::GetLocalizeSetting() {
    return Store::Get().GetText("LocalizeSetting");
}
void UserData::SetLocalizeSetting(std::string_view setValue) {
    SetText("LocalizeSetting", setValue);
}
std::string_view UserData::FirstStartLanguage(std::string_view systemLanguage) {
    const bool japanese = systemLanguage.size() >= 2 && (systemLanguage[0] == 'j' || systemLanguage[0] == 'J') &&
                          (systemLanguage[1] == 'a' || systemLanguage[1] == 'A');
    return japanese ? "Japanese" : "English";
}

int32_t UserData::GetTrophyLevel(std::string_view trophyName) {
    return Store::Get().GetInt(TrophyKey(trophyName));
}
void UserData::SetTrophyLevel(std::string_view trophyName, int32_t setValue) {
    SetInt(TrophyKey(trophyName), setValue);
}

bool UserData::IsCalculatorMode() {
    return Store::Get().GetInt("IsCalculatorMode") == 1;
}

void UserData::SetCalculatorMode(bool setValue) {
    if (!setValue) {
        SetText("Calculator_selectMode", "");
        for (std::string_view key :
             {"Calculator_backCount", "Calculator_live_selectBrind", "Calculator_live_SB",
              "Calculator_live_BB", "Calculator_live_stack", "Calculator_custom_unit",
              "Calculator_custom_pot", "Calculator_custom_stack"}) {
            SetInt(key, 0);
        }
    }
    SetInt("IsCalculatorMode", setValue ? 1 : 0);
}

std::string UserData::GetCalculator_selectMode() {
    return GetTextOr("Calculator_selectMode", "Custom");
}
void UserData::SetCalculator_selectMode(std::string_view setValue) {
    SetText("Calculator_selectMode", setValue);
}
int32_t UserData::GetCalculator_backCount() {
    return GetIntOr("Calculator_backCount", 5);
}
void UserData::SetCalculator_backCount(int32_t setValue) {
    SetInt("Calculator_backCount", setValue);
}
int32_t UserData::GetCalculator_live_selectBrind() {
    return GetIntOr("Calculator_live_selectBrind", 11);
}
void UserData::SetCalculator_live_selectBrind(int32_t setValue) {
    SetInt("Calculator_live_selectBrind", setValue);
}
int32_t UserData::GetCalculator_live_SB() {
    return GetIntOr("Calculator_live_SB", 1000);
}
void UserData::SetCalculator_live_SB(int32_t setValue) {
    SetInt("Calculator_live_SB", setValue);
}
int32_t UserData::GetCalculator_live_BB() {
    return GetIntOr("Calculator_live_BB", 2000);
}
void UserData::SetCalculator_live_BB(int32_t setValue) {
    SetInt("Calculator_live_BB", setValue);
}
int32_t UserData::GetCalculator_live_stack() {
    return GetIntOr("Calculator_live_stack", 30000);
}
void UserData::SetCalculator_live_stack(int32_t setValue) {
    SetInt("Calculator_live_stack", setValue);
}
int32_t UserData::GetCalculator_live_unit() {
    return GetIntOr("Calculator_live_unit", 100);
}
void UserData::SetCalculator_live_unit(int32_t setValue) {
    SetInt("Calculator_live_unit", setValue);
}
int32_t UserData::GetCalculator_custom_unit() {
    return GetIntOr("Calculator_custom_unit", 1);
}
void UserData::SetCalculator_custom_unit(int32_t setValue) {
    SetInt("Calculator_custom_unit", setValue);
}
int32_t UserData::GetCalculator_custom_pot() {
    return GetIntOr("Calculator_custom_pot", 25);
}
void UserData::SetCalculator_custom_pot(int32_t setValue) {
    SetInt("Calculator_custom_pot", setValue);
}
int32_t UserData::GetCalculator_custom_stack() {
    return GetIntOr("Calculator_custom_stack", 150);
}
void UserData::SetCalculator_custom_stack(int32_t setValue) {
    SetInt("Calculator_custom_stack", setValue);
}

bool UserData::IsCalculatorNoticeViewed() {
    return Store::Get().GetInt("IsCalculatorNoticeViewed") == 1;
}
void UserData::SetCalculatorNoticeViewed() {
    SetInt("IsCalculatorNoticeViewed", 1);
}

int32_t UserData::GetBootCount() {
    return Store::Get().GetInt("BootCount");
}
void UserData::BootCountUp() {
    // One step: two starts at once must both be counted.
    Store::Get().CountUp("BootCount");
}
void UserData::Initialize() {
    BootCountUp();
}

}  // namespace pushfold
