#include "support/ClassState.h"

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "framework/Vek_LayoutController.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace pushfold {
namespace {

// This program sees every layer, so the reset the test main runs reaches
// each layer's state: what one test leaves behind, the next never sees.
TEST(ClassState, TheResetPutsBackWhatATestLeftInEveryLayer) {
    const auto roots = Resources::Global().GetRoots();
    Store::Get().SetInt("BootCount", 5);
    Vek_LayoutController::activeLayoutName = "Layout_Game";
    Resources::Global().SetRoots({"/nowhere"});
    Log::Info("left over");

    test::ResetClassState();

    EXPECT_EQ(Store::Get().GetInt("BootCount"), 0);
    EXPECT_EQ(Vek_LayoutController::activeLayoutName, "");
    EXPECT_EQ(Resources::Global().GetRoots(), roots);
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

}  // namespace
}  // namespace pushfold
