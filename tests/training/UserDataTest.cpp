#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "training/UserData.h"

namespace pushfold {
namespace {

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<MemoryStore>();
        store_ = store.get();
        Store::Install(std::move(store));
    }
    MemoryStore* store_ = nullptr;
};

TEST_F(UserDataTest, JudgeBySettingDefaultsToThePowerNumber) {
    EXPECT_EQ(UserData::GetJudgeBySetting(), Reference::kPowerNumber);
    UserData::SetJudgeBySetting(Reference::kNashFinal);
    EXPECT_EQ(store_->GetText("JudgeBySetting"), "NashFinal");
    EXPECT_EQ(UserData::GetJudgeBySetting(), Reference::kNashFinal);
    // An edited store judges by the rule and says so, keeping what it holds.
    Log::ClearCaptured();
    store_->SetText("JudgeBySetting", "Nash2");
    EXPECT_EQ(UserData::GetJudgeBySetting(), Reference::kPowerNumber);
    EXPECT_EQ(store_->GetText("JudgeBySetting"), "Nash2");
    std::vector<LogLine> lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("\"Nash2\""), std::string::npos);
}

TEST_F(UserDataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(UserData::GetSpeedSetting(), "Normal");
    EXPECT_EQ(UserData::GetCardColorSetting(), "2Color");
    EXPECT_EQ(UserData::GetLocalizeSetting(), "");
    EXPECT_EQ(UserData::GetCalculator_selectMode(), "Custom");
    EXPECT_EQ(UserData::GetCustomMin(), 5);
    EXPECT_EQ(UserData::GetCustomMax(), 15);
    EXPECT_EQ(UserData::GetCustomAnte(), 100);
    EXPECT_EQ(UserData::GetBootCount(), 0);
    EXPECT_FALSE(UserData::IsCalculatorMode());
    EXPECT_FALSE(UserData::IsCalculatorNoticeViewed());
    EXPECT_EQ(UserData::GetTrophyLevel("0_Fix_10BB"), 0);
    EXPECT_EQ(UserData::GetTrophyLevel(""), 0);
}

// Each integer value: its key, its default, and its get and set.
struct IntValue {
    const char* key;
    int32_t fallback;
    int32_t (*get)();
    void (*set)(int32_t);
};

const IntValue kIntValues[] = {
    {"CustomMin", 5, UserData::GetCustomMin, UserData::SetCustomMin},
    {"CustomMax", 15, UserData::GetCustomMax, UserData::SetCustomMax},
    {"CustomAnte", 100, UserData::GetCustomAnte, UserData::SetCustomAnte},
    {"Calculator_backCount", 5, UserData::GetCalculator_backCount, UserData::SetCalculator_backCount},
    {"Calculator_live_selectBrind", 11, UserData::GetCalculator_live_selectBrind,
     UserData::SetCalculator_live_selectBrind},
    {"Calculator_live_SB", 1000, UserData::GetCalculator_live_SB, UserData::SetCalculator_live_SB},
    {"Calculator_live_BB", 2000, UserData::GetCalculator_live_BB, UserData::SetCalculator_live_BB},
    {"Calculator_live_stack", 30000, UserData::GetCalculator_live_stack, UserData::SetCalculator_live_stack},
    {"Calculator_live_unit", 100, UserData::GetCalculator_live_unit, UserData::SetCalculator_live_unit},
    {"Calculator_custom_unit", 1, UserData::GetCalculator_custom_unit, UserData::SetCalculator_custom_unit},
    {"Calculator_custom_pot", 25, UserData::GetCalculator_custom_pot, UserData::SetCalculator_custom_pot},
    {"Calculator_custom_stack", 150, UserData::GetCalculator_custom_stack,
     UserData::SetCalculator_custom_stack},
};

TEST_F(UserDataTest, IntegersTreatZeroAsUnset) {
    for (const IntValue& v : kIntValues) {
        EXPECT_EQ(v.get(), v.fallback) << v.key;
        v.set(42);
        EXPECT_EQ(store_->GetInt(v.key), 42) << v.key;
        EXPECT_EQ(v.get(), 42) << v.key;
        v.set(-3);
        EXPECT_EQ(v.get(), -3) << v.key;
        v.set(0);
        EXPECT_EQ(store_->GetInt(v.key), 0) << v.key;  // written unchanged
        EXPECT_EQ(v.get(), v.fallback) << v.key;       // read back as the default
    }
}

TEST_F(UserDataTest, TextsTreatEmptyAsTheDefault) {
    struct TextValue {
        const char* key;
        const char* fallback;
        std::string (*get)();
        void (*set)(std::string_view);
    };
    const TextValue values[] = {
        {"SpeedSetting", "Normal", UserData::GetSpeedSetting, UserData::SetSpeedSetting},
        {"CardColorSetting", "2Color", UserData::GetCardColorSetting, UserData::SetCardColorSetting},
        {"LocalizeSetting", "", UserData::GetLocalizeSetting, UserData::SetLocalizeSetting},
        {"Calculator_selectMode", "Custom", UserData::GetCalculator_selectMode,
         UserData::SetCalculator_selectMode},
    };
    for (const TextValue& v : values) {
        v.set("Fast");
        EXPECT_EQ(store_->GetText(v.key), "Fast") << v.key;
        EXPECT_EQ(v.get(), "Fast") << v.key;
        v.set("");
        EXPECT_EQ(v.get(), v.fallback) << v.key;
    }
}

TEST_F(UserDataTest, TrophyLevelsHaveTheirOwnKeys) {
    UserData::SetCustomAnte(250);
    UserData::SetTrophyLevel("0_Fix_10BB", 3);
    EXPECT_EQ(store_->GetInt("CustomAnte_0_Fix_10BB"), 3);
    EXPECT_EQ(UserData::GetTrophyLevel("0_Fix_10BB"), 3);
    EXPECT_EQ(UserData::GetTrophyLevel("4_Range_5BB15BB"), 0);
    EXPECT_EQ(UserData::GetCustomAnte(), 250);
    UserData::SetTrophyLevel("", 1);  // a custom run before any preset: key "CustomAnte_"
    EXPECT_EQ(UserData::GetCustomAnte(), 250);
    EXPECT_EQ(UserData::GetTrophyLevel(""), 1);
}

TEST_F(UserDataTest, LeavingTheCalculatorClearsItsInputsButTheChipStep) {
    UserData::SetCalculatorMode(true);
    EXPECT_TRUE(UserData::IsCalculatorMode());
    for (const IntValue& v : kIntValues) {
        v.set(7);
    }
    UserData::SetCalculator_selectMode("Live");
    UserData::SetCalculator_live_unit(1000);
    UserData::SetCalculatorMode(false);
    EXPECT_FALSE(UserData::IsCalculatorMode());
    EXPECT_EQ(UserData::GetCalculator_selectMode(), "Custom");
    EXPECT_EQ(UserData::GetCalculator_live_unit(), 1000);
    for (const IntValue& v : kIntValues) {
        std::string_view key = v.key;
        if (key.starts_with("Calculator_") && key != "Calculator_live_unit") {
            EXPECT_EQ(v.get(), v.fallback) << key;
        } else if (key != "Calculator_live_unit") {
            EXPECT_EQ(v.get(), 7) << key;  // the custom range is no calculator input
        }
    }
    store_->SetInt("IsCalculatorMode", 2);
    EXPECT_FALSE(UserData::IsCalculatorMode());  // only 1 counts
}

TEST_F(UserDataTest, NoticeAndBootCount) {
    UserData::SetCalculatorNoticeViewed();
    EXPECT_TRUE(UserData::IsCalculatorNoticeViewed());
    EXPECT_EQ(store_->GetInt("IsCalculatorNoticeViewed"), 1);

    UserData::Initialize();
    EXPECT_EQ(UserData::GetBootCount(), 1);
    UserData::BootCountUp();
    EXPECT_EQ(UserData::GetBootCount(), 2);
    store_->SetInt("BootCount", std::numeric_limits<int32_t>::max());  // damaged: must not overflow
    UserData::BootCountUp();
    EXPECT_EQ(UserData::GetBootCount(), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace pushfold
