// An archive as a download hands it over: any bytes must extract within the
// target folder or fail with an error, never write outside it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "TempFolder.h"
#include "platform/ArchiveExtractor.h"
#include "platform/Log.h"

using namespace pushfold;
namespace fs = std::filesystem;

using pushfold::fuzz::TempFolder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TempFolder folder([] {
        Log::SetEcho(Log::Echo::Silent);
        Log::SetCapture(Log::Capture::Drop);
        std::string pattern = (fs::temp_directory_path() / "pushfold-fuzz-XXXXXX").string();
        return fs::path(mkdtemp(pattern.data()) != nullptr ? pattern : "/nonexistent");
    }());
    const fs::path& base = folder.path;
    const fs::path target = base / "out";
    std::error_code ec;
    fs::create_directories(target, ec);
    ArchiveExtractor::ExtractMemory(std::string_view(reinterpret_cast<const char*>(data), size), target);
    // Anything beside `out` was written outside the target.
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        if (entry.path().filename() != "out") {
            __builtin_trap();
        }
    }
    fs::remove_all(target, ec);
    return 0;
}
