#pragma once

#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "framework/Vek_Asset.h"
#include "support/HeadlessEngine.h"
#include "table/SceneTraining.h"
#include "table/TableComponents.h"
#include "training/Setting.h"

namespace pushfold {

// A headless scene with the table's components registered, the asset
// registry bound to the scene and the scene's own fresh training state.
struct TableSceneFixture : ::testing::Test, test::HeadlessEngine {
    void SetUp() override {
        RegisterFrameworkComponents(ComponentRegistry::Global());
        RegisterTableComponents(ComponentRegistry::Global());
        Vek_Asset::Initialize(engine.GetScene());
    }

    Setting& setting() { return SceneTraining(engine.GetScene()).setting; }
};

}  // namespace pushfold
