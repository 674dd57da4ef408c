#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace pushfold::bench {

// A fresh folder under the system's temporary folder, removed with its contents.
struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pushfold-bench-XXXXXX").string();
        path = mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                  : std::filesystem::temp_directory_path();
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace pushfold::bench
