#pragma once

#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "framework/FrameworkComponents.h"
#include "framework/Vek_Asset.h"
#include "support/HeadlessEngine.h"
#include "table/TableComponents.h"

namespace pushfold {

// A headless scene with the table's components registered and the asset
// registry bound to the scene.
struct TableSceneFixture : ::testing::Test, test::HeadlessEngine {
    void SetUp() override {
        RegisterFrameworkComponents(ComponentRegistry::Global());
        RegisterTableComponents(ComponentRegistry::Global());
        Vek_Asset::Initialize(engine.GetScene());
    }
};

}  // namespace pushfold
