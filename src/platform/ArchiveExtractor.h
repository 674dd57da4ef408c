#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pushfold {

struct ArchiveExtraction {
    bool success = false;
    std::string error;                 // empty on success
    std::vector<std::string> entries;  // the names extracted, as in the archive
};

// Unpacks a tar (plain or compressed) or zip archive into a directory that
// does not exist yet (or is empty). It is all or nothing: the entries go to a
// sibling staging folder that becomes `target` only when every entry came
// out, so a failed download never leaves a half-filled cache version behind.
//
// Refused, failing the whole extraction: absolute names, ".." components, a
// symbolic link leading outside the archive's root, writing through a link,
// a hard link to something outside, and anything that is not a regular file,
// directory or symbolic link (devices, fifos).
class ArchiveExtractor {
public:
    static ArchiveExtraction ExtractFile(const std::filesystem::path& archive,
                                         const std::filesystem::path& target);
    static ArchiveExtraction ExtractMemory(std::string_view bytes, const std::filesystem::path& target);
};

}  // namespace pushfold
