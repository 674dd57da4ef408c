#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pushfold::test {

// A file's bytes as they are; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace pushfold::test
