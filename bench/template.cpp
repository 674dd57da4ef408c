// Instantiating a 400-node template from its JSON file, side by side with
// parsing the same file with nlohmann-json alone. The target: the first at
// most twice the second. A third case shows the cached path (copy only).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/TemplateLoader.h"

namespace pushfold {
namespace {

constexpr int kGroups = 19;
constexpr int kCellsPerGroup = 20;  // 1 + 19 + 19 * 20 = 400 nodes

// A chart-like screen: rows of cells, each with a sprite, a label and a hit box.
std::string MakeTemplate() {
    // The JSON is put together as text, so the commas are placed by hand: each row and cell but
    // the last gets one, since JSON allows no trailing comma.
    std::ostringstream out;
    out << "{\n  \"name\": \"Layout_Bench\",\n  \"children\": [\n";
    for (int g = 0; g < kGroups; ++g) {
        out << "    {\"name\": \"Row" << g << "\", \"position\": [0, " << (300 - g * 32)
            << "], \"children\": [\n";
        for (int c = 0; c < kCellsPerGroup; ++c) {
            // The cells are centred on their row: x goes from -456 for cell 0 to 19 * 48 - 456 =
            // 456 for cell 19.
            out << "      {\"name\": \"Cell" << c << "\", \"position\": [" << (c * 48 - 456) << ", 0, -1]";
            if (c % 2 == 0) {
                out << ", \"scale\": 0.9";
            }
            out << ",\n       \"components\": [{\"type\": \"Sprite\", \"image\": \"Vek/WhiteRect\", "
                   "\"color\": "
                   "\"#2a6e3f\", \"size\": [46, 30]},\n"
                << "                      {\"type\": \"TextLabel\", \"text\": \"AKs\", \"fontSize\": 160, "
                   "\"anchor\": \"MiddleCenter\"},\n"
                << "                      {\"type\": \"BoxShape\"}]}" << (c + 1 < kCellsPerGroup ? "," : "")
                << "\n";
        }
        out << "    ]}" << (g + 1 < kGroups ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

// A file that cannot be opened reads as an empty string, on which the parse below throws.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct BenchAssets {
    BenchAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pushfold-bench-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's in place, so root is taken from
        // pattern only afterwards.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        root = pattern;
        file = root / "Layout/Bench/Layout_Bench.json";
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a benchmark reads it.
        std::ofstream(file, std::ios::binary) << MakeTemplate();
    }
    ~BenchAssets() {
        std::error_code ec;
        // With an error code, a failed removal is ignored rather than thrown out of the
        // destructor.
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
    std::filesystem::path file;
};

BenchAssets& Assets() {
    // Made on the first call and removed at exit. The benchmarks call this before their loops, so
    // writing the file is not timed.
    static BenchAssets assets;
    return assets;
}

void BM_ParseJsonOnly(benchmark::State& state) {
    const auto& file = Assets().file;
    for (auto _ : state) {
        // The read is timed too, to compare fairly with a loader that starts from the file. The
        // two flags make malformed input throw and comments be skipped.
        nlohmann::json json = nlohmann::json::parse(ReadAll(file), nullptr, true, true);
        benchmark::DoNotOptimize(json);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_ParseJsonOnly);

void BM_InstantiateFromFile(benchmark::State& state) {
    Resources resources({Assets().root});
    TemplateLoader loader(resources, ComponentRegistry::Global());
    std::size_t nodes = 0;
    for (auto _ : state) {
        // Without this, later passes would take the cached path and no longer time the file.
        loader.ClearCache();
        auto root = loader.Instantiate("Layout/Bench/Layout_Bench");
        if (!root) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("the bench template did not load");
            break;
        }
        // Worked out from the root's children, taking each row to be full: 1 + 19 * (1 + 20) =
        // 400.
        nodes = 1 + root->GetChildCount() * (1 + kCellsPerGroup);
        benchmark::DoNotOptimize(root.get());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_InstantiateFromFile);

void BM_InstantiateCached(benchmark::State& state) {
    Resources resources({Assets().root});
    TemplateLoader loader(resources, ComponentRegistry::Global());
    // The cache is left alone here, so only the first pass has to load the file.
    for (auto _ : state) {
        auto root = loader.Instantiate("Layout/Bench/Layout_Bench");
        if (!root) {
            state.SkipWithError("the bench template did not load");
            break;
        }
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_InstantiateCached);

}  // namespace
}  // namespace pushfold
