#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backends/headless/HeadlessBackend.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "framework/FrameworkComponents.h"
#include "framework/Vek_Asset.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "table/TableComponents.h"
#include "training/Setting.h"

namespace pushfold {

// A headless scene with the table's components registered, a fresh store
// and table settings, and the asset registry bound to the scene.
struct TableSceneFixture : ::testing::Test {
    Engine engine{HeadlessBackend::Make()};

    void SetUp() override {
        Log::SetEcho(Log::Echo::Silent);
        Store::Install(std::make_unique<MemoryStore>());
        Setting::ResetToStartUp();
        RegisterFrameworkComponents(ComponentRegistry::Global());
        RegisterTableComponents(ComponentRegistry::Global());
        Vek_Asset::Reset();
        Vek_Asset::Initialize(engine.GetScene());
    }
};

}  // namespace pushfold
