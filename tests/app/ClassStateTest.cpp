#include "support/ClassState.h"

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "framework/Vek_LayoutController.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "tablerules/ResultList.h"
#include "training/Setting.h"
#include "training/TrophyFlag.h"

namespace pushfold {
namespace {

// This program sees every layer, so the reset the test main runs reaches
// each layer's state: what one test leaves behind, the next never sees.
TEST(ClassState, TheResetPutsBackWhatATestLeftInEveryLayer) {
    const auto roots = Resources::Global().GetRoots();
    Store::Get().SetInt("BootCount", 5);
    Setting::minStackBB = 99;
    TrophyFlag::getTrophy = 3;
    ResultList::InsertFront({});
    Vek_LayoutController::activeLayoutName = "Layout_Game";
    Resources::Global().SetRoots({"/nowhere"});
    Log::Info("left over");

    test::ResetClassState();

    EXPECT_EQ(Store::Get().GetInt("BootCount"), 0);
    EXPECT_EQ(Setting::minStackBB, 10);
    EXPECT_EQ(TrophyFlag::getTrophy, 0);
    EXPECT_TRUE(ResultList::result().empty());
    EXPECT_EQ(Vek_LayoutController::activeLayoutName, "");
    EXPECT_EQ(Resources::Global().GetRoots(), roots);
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

}  // namespace
}  // namespace pushfold
