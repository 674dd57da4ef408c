// pushfold in a web page: the store on localStorage, the assets from the
// site's package, the engine on the page's canvas. main() only asks the page
// to decode the art and sound; the page calls pushfold_web_start when that
// and the fonts are ready, and the first frame is drawn there.
#include <emscripten.h>

#include <memory>

#include "app/StartupScene.h"
#include "app/web/WebDriver.h"
#include "backends/web/WebBackend.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "platform/HistoryStore.h"
#include "platform/KeyValueHistory.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/web/LocalStorageStore.h"

namespace pushfold {
namespace {

// Where the site's asset package is mounted: the hand-written assets and
// the generated art merged into one folder.
constexpr const char* kAssetRoot = "/assets";

struct App {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WebDriver> driver;
};

App& TheApp() {
    static App app;
    return app;
}

bool AfterFrame() {
    return TheApp().driver->AfterFrame();
}

}  // namespace
}  // namespace pushfold

// clang-format off
EM_JS(void, pushfold_js_prepare, (const char* root), {
    Module.pf.prepare(UTF8ToString(root));
});
EM_JS(void, pushfold_js_started, (int ok), {
    Module.pf.started(ok);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void pushfold_web_start() {
    using namespace pushfold;
    App& app = TheApp();
    if (app.engine) {
        return;
    }
    try {
        app.engine = std::make_unique<Engine>(WebBackend::Make());
        StartupScene::ResetClassState();
        if (!StartupScene::Load(app.engine->GetScene())) {
            Log::Error("pushfold: the start-up scene could not be built (see the log above)");
            pushfold_js_started(0);
            return;
        }
        app.driver = std::make_unique<WebDriver>(*app.engine);
        app.engine->StepFrame();
        WebBackend::Start(*app.engine, &AfterFrame);
        pushfold_js_started(1);
    } catch (const std::exception& e) {
        Log::Error(std::string("pushfold: cannot start: ") + e.what());
        pushfold_js_started(0);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void pushfold_web_driver(const char* line, int request) {
    using namespace pushfold;
    App& app = TheApp();
    if (!app.driver) {
        WebDriver::Reject(request, "error: the app has not started");
        return;
    }
    app.driver->Execute(line, request);
}

int main() {
    using namespace pushfold;
    Resources::Global().SetRoots({kAssetRoot});
    if (LocalStorageStore::Available()) {
        Store::Install(std::make_unique<LocalStorageStore>());
    } else {
        Log::Error("store: this browser gives the page no localStorage; settings last until the page closes");
        Store::Install(std::make_unique<MemoryStore>());
    }
    // The judged hands, one text a row in the same store.
    History::Install(std::make_unique<KeyValueHistory>(Store::Get()));
    pushfold_js_prepare(kAssetRoot);
    return 0;
}
