#include "support/ClassState.h"

#include <memory>

#include "platform/HistoryStore.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryHistory.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"

// The one list of what stays process-wide, lowest layer first (the training
// state is not here: each scene holds its own). Every test program
// compiles this file against its own include view, so each block below is
// there only for programs that see (and link) that layer: the list names
// higher layers without any layer including upward.
#if __has_include("engine/Resources.h")
#include <filesystem>
#include <vector>

#include "engine/Resources.h"
#include "engine/TemplateLoader.h"
#define PUSHFOLD_SEES_ENGINE 1
#endif
#if __has_include("framework/Vek_Asset.h")
#include "framework/Vek_Asset.h"
#include "framework/Vek_LayoutController.h"
#include "framework/Vek_Sound.h"
#include "framework/Vek_SystemLayout.h"
#include "framework/Vek_WWW.h"
#include "framework/Vek_WWWPost.h"
#define PUSHFOLD_SEES_FRAMEWORK 1
#endif
#if __has_include("screens/OrbitBannerController.h")
#include "screens/OrbitBannerController.h"
#include "screens/ScrollController.h"
#define PUSHFOLD_SEES_SCREENS 1
#endif
#if __has_include("app/StartupScene.h")
#include "app/StartupScene.h"
#define PUSHFOLD_SEES_APP 1
#endif

namespace pushfold::test {

void ResetClassState() {
    Log::SetEcho(Log::Echo::Silent);
    Log::SetCapture(Log::Capture::Keep);
    Store::Install(std::make_unique<MemoryStore>());
    History::Install(std::make_unique<MemoryHistory>());
    Random::SeedFromEntropy();
#ifdef PUSHFOLD_SEES_ENGINE
    // The asset folders the program started with.
    static const std::vector<std::filesystem::path> startRoots = Resources::Global().GetRoots();
    if (Resources::Global().GetRoots() != startRoots) {
        Resources::Global().SetRoots(startRoots);
    }
    // The regular form, as a 1280 x 720 window has it.
    TemplateLoader::Global().SetCompact(false);
#endif
#ifdef PUSHFOLD_SEES_FRAMEWORK
    Vek_Asset::Reset();
    Vek_Sound::Reset();
    Vek_LayoutController::Reset();
    Vek_SystemLayout::Reset();
    Vek_WWW::Reset();
    Vek_WWWPost::Reset();
#endif
#ifdef PUSHFOLD_SEES_SCREENS
    OrbitBannerController::storeUrl = OrbitBannerController::kDefaultStoreUrl;
    ScrollController::isScrolled = false;
#endif
#ifdef PUSHFOLD_SEES_APP
    StartupScene::ResetClassState();
#endif
    // Last: a reset above may have logged.
    Log::ClearCaptured();
}

}  // namespace pushfold::test
