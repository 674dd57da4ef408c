#pragma once

#include <filesystem>
#include <system_error>
#include <utility>

namespace pushfold::fuzz {

// A fuzzer's scratch folder, removed when it exits.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(std::filesystem::path p) : path(std::move(p)) {}
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace pushfold::fuzz
