#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace pushfold::test {

enum class ArchiveFormat { TarGz, Zip };

struct ArchiveEntry {
    std::string path;
    mode_t type = AE_IFREG;
    std::string content;   // a file's bytes, or a symbolic link's target
    std::string hardlink;  // non-empty: a hard link to this archive path
};

// A regular file with the given bytes.
inline ArchiveEntry ArchiveFile(std::string path, std::string content) {
    return {std::move(path), AE_IFREG, std::move(content), ""};
}

namespace detail {
inline la_ssize_t AppendTo(archive*, void* user, const void* data, size_t size) {
    static_cast<std::string*>(user)->append(static_cast<const char*>(data), size);
    return static_cast<la_ssize_t>(size);
}
}  // namespace detail

// An archive in memory with the entries as given, dangerous names included:
// the writer does not judge them, the code under test must.
inline std::string MakeArchive(ArchiveFormat format, const std::vector<ArchiveEntry>& entries) {
    std::string bytes;
    archive* writer = archive_write_new();
    if (format == ArchiveFormat::TarGz) {
        archive_write_set_format_pax_restricted(writer);
        archive_write_add_filter_gzip(writer);
    } else {
        archive_write_set_format_zip(writer);
    }
    EXPECT_EQ(archive_write_open(writer, &bytes, nullptr, detail::AppendTo, nullptr), ARCHIVE_OK);
    for (const auto& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.c_str());
        archive_entry_set_filetype(entry, e.type);
        archive_entry_set_perm(entry, e.type == AE_IFDIR ? 0755 : 0644);
        if (!e.hardlink.empty()) {
            archive_entry_set_hardlink(entry, e.hardlink.c_str());
        } else if (e.type == AE_IFLNK) {
            archive_entry_set_symlink(entry, e.content.c_str());
        } else if (e.type == AE_IFREG) {
            archive_entry_set_size(entry, static_cast<la_int64_t>(e.content.size()));
        }
        EXPECT_GE(archive_write_header(writer, entry), ARCHIVE_WARN) << archive_error_string(writer);
        if (e.type == AE_IFREG && e.hardlink.empty() && !e.content.empty()) {
            archive_write_data(writer, e.content.data(), e.content.size());
        }
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    return bytes;
}

}  // namespace pushfold::test
