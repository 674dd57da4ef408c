#include "framework/FrameworkComponents.h"

#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/TemplateLoader.h"
#include "framework/Vek_OnPointerClick.h"
#include "framework/Vek_TaskHost.h"
#include "platform/Log.h"

namespace pushfold {
namespace {

TEST(FrameworkComponents, TemplatesPlaceThemByClassName) {
    ComponentRegistry registry;
    RegisterFrameworkComponents(registry);
    for (const char* name :
         {"Vek_TaskHost", "Vek_AssetBundleLoader", "Vek_OnPointerClick", "Vek_OnPointerEnter",
          "Vek_OnPointerExit", "Vek_OnPointerPress", "Vek_OnPointerUp"}) {
        EXPECT_TRUE(registry.IsRegistered(name)) << name;
    }
    Resources resources(std::vector<std::filesystem::path>{});
    TemplateLoader loader(resources, registry);
    auto node = loader.InstantiateFromText(
        R"({"components": [{"type": "Vek_TaskHost"}, {"type": "Vek_OnPointerClick", "enableChainClick": true}]})",
        "Button.json");
    ASSERT_TRUE(node);
    EXPECT_NE(node->GetComponent<Vek_TaskHost>(), nullptr);
    ASSERT_NE(node->GetComponent<Vek_OnPointerClick>(), nullptr);
    EXPECT_TRUE(node->GetComponent<Vek_OnPointerClick>()->enableChainClick);

    // A misspelt field is refused, not ignored.
    EXPECT_EQ(loader.InstantiateFromText(R"({"components": [{"type": "Vek_OnPointerUp", "chain": true}]})",
                                         "Bad.json"),
              nullptr);
    EXPECT_EQ(Log::TakeCaptured().size(), 1u);
}

}  // namespace
}  // namespace pushfold
