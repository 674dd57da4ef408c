#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "support/TempDir.h"

namespace pushfold::test {

// What a headless engine starts with.
struct HeadlessSetup {
    // Asset folders searched before the app's (after the stand-ins).
    std::vector<std::filesystem::path> frontRoots;
    HeadlessOptions backend;
};

// The engine on the headless backend and a driver over it: what every
// fixture that runs scenes (table, screens, the app) builds on. While it
// lives, the asset folders are a folder of stand-in templates (StandIn),
// then `frontRoots`, then the app's.
class HeadlessEngine {
    // Declared first: the folders are set before the engine starts and put
    // back after it has gone.
    class FrontRoots {
    public:
        explicit FrontRoots(const std::vector<std::filesystem::path>& front)
            : saved_(Resources::Global().GetRoots()) {
            std::vector<std::filesystem::path> roots{standIns_.Path()};
            roots.insert(roots.end(), front.begin(), front.end());
            roots.insert(roots.end(), saved_.begin(), saved_.end());
            Resources::Global().SetRoots(roots);
        }
        ~FrontRoots() { Resources::Global().SetRoots(saved_); }
        FrontRoots(const FrontRoots&) = delete;
        FrontRoots& operator=(const FrontRoots&) = delete;

        const std::filesystem::path& StandIns() const { return standIns_.Path(); }

    private:
        std::vector<std::filesystem::path> saved_;
        TempDir standIns_;
    };
    FrontRoots roots_;

public:
    explicit HeadlessEngine(const HeadlessSetup& setup = {})
        : roots_(setup.frontRoots), engine(HeadlessBackend::Make(setup.backend)), driver(engine) {}

    // A template at `resourcePath` ("Layout/Title/Layout_Title") holding one
    // component of `componentType`, found before the app's own.
    void StandIn(std::string_view resourcePath, std::string_view componentType) {
        const std::filesystem::path file = roots_.StandIns() / (std::string(resourcePath) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"components": [{"type": ")" << componentType << R"("}]})";
    }

    Engine engine;
    Driver driver;
};

}  // namespace pushfold::test
