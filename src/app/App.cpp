#include "app/App.h"

#include <time.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/ScriptRunner.h"
#include "app/StartupScene.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/sdl/FontCache.h"
#include "backends/sdl/FontLocator.h"
#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/SdlTextMeasurer.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "platform/DataDirectory.h"
#include "platform/HistoryStore.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SqliteHistory.h"
#include "platform/SqliteStore.h"
#include "table/SceneTraining.h"

namespace pushfold {

namespace {

#ifdef NDEBUG
constexpr BuildKind kBuild = BuildKind::Release;
#else
constexpr BuildKind kBuild = BuildKind::Development;
#endif

// A resource the app cannot start without; the one line names what and where.
bool HasResource(std::string_view path, ResourceType type, std::string_view what, std::ostream& err) {
    if (Resources::Global().Find(path, type)) {
        return true;
    }
    std::string roots;
    for (const auto& root : Resources::Global().GetRoots()) {
        roots += (roots.empty() ? "" : ", ") + root.string();
    }
    err << "pushfold: " << what << " is missing: no " << path << " (" << ResourceTypeName(type) << ") under "
        << roots << '\n';
    return false;
}

bool Prepare(const AppOptions& options, std::ostream& err) {
    if (!HasResource(StartupScene::kResourcePath, ResourceType::Template, "the asset folder", err) ||
        !HasResource("Vek/WhiteRect", ResourceType::Sprite, "the generated art (build pushfold_assets)",
                     err)) {
        return false;
    }
    if (options.seed) {
        Random::Seed(*options.seed);
    }
    const std::filesystem::path dataDir = options.dataDir ? *options.dataDir : DefaultDataDirectory();
    DataFiles files = OpenDataFiles(dataDir);
    Store::Install(std::move(files.store));
    History::Install(std::move(files.history));
    return true;
}

constexpr int kScriptNashStepsPerFrame = 4;

bool PlaceStartup(Engine& engine, std::ostream& err) {
    StartupScene::ResetClassState();
    if (!StartupScene::Load(engine.GetScene())) {
        err << "pushfold: the start-up scene could not be built (see the log above)\n";
        return false;
    }
    return true;
}

int RunWindow(const AppOptions& options, std::ostream& err) {
    // Only the script driver reads the capture.
    Log::SetCapture(Log::Capture::Drop);
    if (!FontCache::Face(FontWeight::Regular)) {
        err << "pushfold: " << FontCache::kNoFace << " (install fonts-noto-cjk)\n";
        return 1;
    }
    SdlOptions sdl;
    sdl.window.width = options.width;
    sdl.window.height = options.height;
    sdl.window.mode =
        options.window == WindowKind::Fullscreen ? WindowMode::Fullscreen : WindowMode::Windowed;
    std::string error;
    std::optional<Backend> backend = SdlBackend::Make(sdl, error);
    if (!backend) {
        err << "pushfold: cannot open a window (" << error << "); run with --headless to go without one\n";
        return 1;
    }
    Engine engine(std::move(*backend), kBuild);
    if (!PlaceStartup(engine, err)) {
        return 1;
    }
    engine.StepFrame();
    if (const char* probe = std::getenv("PUSHFOLD_BENCH_FIRST_FRAME")) {
        // For bench/startup.sh: the wall clock when the first frame was
        // presented, to set against the time the process was started.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        err << "first-frame-ns " << (static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec)
            << std::endl;
        if (std::string_view(probe) == "quit") {
            return 0;
        }
    }
    SdlBackend::Run(engine);
    return 0;
}

int RunHeadless(const AppOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    std::ifstream file;
    std::istream* script = &in;
    if (options.script && *options.script != "-") {
        file.open(*options.script);
        if (!file) {
            err << "pushfold: cannot read the script " << *options.script << '\n';
            return 1;
        }
        script = &file;
    }
    Backend backend = HeadlessBackend::Make({options.width, options.height});
    // Measure text with the font the window and the screenshots draw with,
    // so boxes fitted to labels sit where they would on screen.
    std::shared_ptr<FontCache> fonts;
    if (FontCache::Face(FontWeight::Regular)) {
        fonts = std::make_shared<FontCache>();
        backend.text = std::make_unique<SdlTextMeasurer>(fonts);
    } else {
        err << "pushfold: " << FontCache::kNoFace
            << "; text sizes are estimated and shot will fail (install fonts-noto-cjk)\n";
    }
    Engine engine(std::move(backend), kBuild);
    if (!PlaceStartup(engine, err)) {
        return 1;
    }
    // A script must read the same lines on every machine: the equilibria are
    // solved a counted number of steps a frame, not in the background.
    SceneTraining(engine.GetScene()).nash.SolveInSteps(kScriptNashStepsPerFrame);
    ScriptRunner runner(engine, out, err, fonts);
    return runner.Run(*script);
}

}  // namespace

int App::Run(const AppOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    if (!Prepare(options, err)) {
        return 1;
    }
    return options.mode == RunMode::Headless ? RunHeadless(options, in, out, err) : RunWindow(options, err);
}

}  // namespace pushfold
