// The web has no archive extraction: no screen there downloads asset archives.
#include "platform/ArchiveExtractor.h"

#include "platform/Log.h"

namespace pushfold {
namespace {

ArchiveExtraction Refused() {
    ArchiveExtraction result;
    result.error = "archives are not extracted in the web build";
    Log::Error("ArchiveExtractor: " + result.error);
    return result;
}

}  // namespace

ArchiveExtraction ArchiveExtractor::ExtractFile(const std::filesystem::path&, const std::filesystem::path&) {
    return Refused();
}

ArchiveExtraction ArchiveExtractor::ExtractMemory(std::string_view, const std::filesystem::path&) {
    return Refused();
}

}  // namespace pushfold
