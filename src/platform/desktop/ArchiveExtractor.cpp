#include "platform/ArchiveExtractor.h"

#include <archive.h>
#include <archive_entry.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/SharedLibrary.h"

// The libarchive functions this file calls.
#define PUSHFOLD_ARCHIVE_FUNCTIONS(X)                                                                        \
    X(archive_entry_filetype)                                                                                \
    X(archive_entry_hardlink)                                                                                \
    X(archive_entry_pathname) X(archive_entry_pathname_utf8) X(archive_entry_set_hardlink)                   \
        X(archive_entry_set_pathname) X(archive_entry_size) X(archive_entry_symlink) X(archive_error_string) \
            X(archive_read_data_block) X(archive_read_free) X(archive_read_new) X(archive_read_next_header)  \
                X(archive_read_open_filename) X(archive_read_open_memory) X(archive_read_support_filter_all) \
                    X(archive_read_support_format_gnutar) X(archive_read_support_format_tar)                 \
                        X(archive_read_support_format_zip) X(archive_write_close)                            \
                            X(archive_write_data_block) X(archive_write_disk_new)                            \
                                X(archive_write_disk_set_options) X(archive_write_finish_entry)              \
                                    X(archive_write_free) X(archive_write_header)

namespace pushfold {
namespace {

// libarchive, loaded on the first extraction: most runs download nothing.
struct ArchiveLibrary {
#define PUSHFOLD_ARCHIVE_MEMBER(name) decltype(&::name) name = nullptr;
    PUSHFOLD_ARCHIVE_FUNCTIONS(PUSHFOLD_ARCHIVE_MEMBER)
#undef PUSHFOLD_ARCHIVE_MEMBER
};

bool BindArchiveLibrary(SharedLibrary& library, ArchiveLibrary& table, std::string&) {
    bool ok = true;
#define PUSHFOLD_BIND(name) ok = ok && library.Bind(#name, table.name);
    PUSHFOLD_ARCHIVE_FUNCTIONS(PUSHFOLD_BIND)
#undef PUSHFOLD_BIND
    return ok;
}

// Null (and `error` set) when libarchive cannot be loaded.
const ArchiveLibrary* LoadArchive(std::string& error) {
    return LoadLibraryOnce<ArchiveLibrary>("libarchive.so.13", "libarchive13", BindArchiveLibrary, error);
}

// Every call below runs after Extract has loaded libarchive.
const ArchiveLibrary& Archive() {
    std::string ignored;
    return *LoadArchive(ignored);
}

namespace fs = std::filesystem;

// Names the entry would land on are ours to build (see Extract), so the
// absolute-name rule is checked on the archive's own names; libarchive still
// refuses ".." and writing through a symbolic link on disk.
constexpr int kExtractFlags = ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS;

using ReaderPtr = std::unique_ptr<archive, decltype(&archive_read_free)>;
using WriterPtr = std::unique_ptr<archive, decltype(&archive_write_free)>;

std::string Quoted(std::string_view text) {
    // Built piecewise: GCC 12 at -O2 misreports the one-line concatenation (-Wrestrict).
    std::string out(1, '"');
    out += text;
    out += '"';
    return out;
}

// The entry's name as a clean relative path: "." steps dropped, nothing
// absolute, no "..". Empty optional when refused; an empty path is the root.
std::optional<fs::path> CleanRelative(std::string_view name) {
    if (name.empty() || name.front() == '/') {
        return std::nullopt;
    }
    fs::path clean;
    for (const auto& part : fs::path(name)) {
        if (part == "..") {
            return std::nullopt;
        }
        if (part.empty() || part == ".") {
            continue;
        }
        clean /= part;
    }
    return clean;
}

// Whether a symbolic link stored at `entry` (relative to the root) with this
// target stays inside the root, judged on the names alone.
bool LinkStaysInside(const fs::path& entry, std::string_view target) {
    if (target.empty() || target.front() == '/') {
        return false;
    }
    int depth = 0;
    for (const auto& part : entry.parent_path()) {
        depth += part.empty() ? 0 : 1;
    }
    for (const auto& part : fs::path(target)) {
        if (part == "..") {
            if (--depth < 0) {
                return false;
            }
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
    }
    return true;
}

const char* EntryName(archive_entry* entry) {
    const char* name = Archive().archive_entry_pathname(entry);
    return name != nullptr ? name : Archive().archive_entry_pathname_utf8(entry);
}

std::string CopyData(archive* reader, archive* writer) {
    for (;;) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int rc = Archive().archive_read_data_block(reader, &block, &size, &offset);
        if (rc == ARCHIVE_EOF) {
            return {};
        }
        if (rc < ARCHIVE_WARN) {
            return Archive().archive_error_string(reader) ? Archive().archive_error_string(reader)
                                                          : "read error";
        }
        if (Archive().archive_write_data_block(writer, block, size, offset) < ARCHIVE_WARN) {
            return Archive().archive_error_string(writer) ? Archive().archive_error_string(writer)
                                                          : "write error";
        }
    }
}

// Extracts every entry of an opened reader under `root`, which must be a
// canonical path (no links in it: libarchive would refuse to go through them).
ArchiveExtraction ExtractEntries(archive* reader, const fs::path& root) {
    ArchiveExtraction result;
    WriterPtr writer(Archive().archive_write_disk_new(), Archive().archive_write_free);
    if (!writer || Archive().archive_write_disk_set_options(writer.get(), kExtractFlags) != ARCHIVE_OK) {
        result.error = "cannot set up extraction";
        return result;
    }
    archive_entry* entry = nullptr;
    for (;;) {
        int rc = Archive().archive_read_next_header(reader, &entry);
        if (rc == ARCHIVE_EOF) {
            break;
        }
        if (rc < ARCHIVE_WARN) {
            const char* why = Archive().archive_error_string(reader);
            result.error = std::string("damaged archive: ") + (why ? why : "unreadable header");
            return result;
        }
        const char* rawName = EntryName(entry);
        if (rawName == nullptr) {
            result.error = "an entry has no readable name";
            return result;
        }
        std::string name = rawName;
        auto clean = CleanRelative(name);
        if (!clean) {
            result.error = "refused entry " + Quoted(name) + ": absolute or leading outside the target";
            return result;
        }
        if (const char* hardlink = Archive().archive_entry_hardlink(entry)) {
            auto linked = CleanRelative(hardlink);
            if (!linked || linked->empty()) {
                result.error = "refused link " + Quoted(name) + ": it points outside the target";
                return result;
            }
            Archive().archive_entry_set_hardlink(entry, (root / *linked).c_str());
        } else if (auto type = Archive().archive_entry_filetype(entry);
                   type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK) {
            result.error = "refused entry " + Quoted(name) + ": not a file, directory or link";
            return result;
        } else if (type == AE_IFLNK) {
            const char* target = Archive().archive_entry_symlink(entry);
            if (target == nullptr || !LinkStaysInside(*clean, target)) {
                result.error = "refused link " + Quoted(name) + ": it points outside the target";
                return result;
            }
        }
        if (clean->empty()) {
            continue;  // the root itself, "./"
        }
        Archive().archive_entry_set_pathname(entry, (root / *clean).c_str());
        if (Archive().archive_write_header(writer.get(), entry) < ARCHIVE_WARN) {
            const char* why = Archive().archive_error_string(writer.get());
            result.error = "cannot extract " + Quoted(name) + ": " + (why ? why : "write error");
            return result;
        }
        if (Archive().archive_entry_size(entry) > 0) {
            if (std::string error = CopyData(reader, writer.get()); !error.empty()) {
                result.error = "cannot extract " + Quoted(name) + ": " + error;
                return result;
            }
        }
        if (Archive().archive_write_finish_entry(writer.get()) < ARCHIVE_WARN) {
            const char* why = Archive().archive_error_string(writer.get());
            result.error = "cannot extract " + Quoted(name) + ": " + (why ? why : "write error");
            return result;
        }
        result.entries.push_back(name);
    }
    if (Archive().archive_write_close(writer.get()) < ARCHIVE_WARN) {
        const char* why = Archive().archive_error_string(writer.get());
        result.error = std::string("cannot finish extraction: ") + (why ? why : "write error");
        return result;
    }
    result.success = true;
    return result;
}

ArchiveExtraction Failure(std::string error) {
    ArchiveExtraction result;
    result.error = std::move(error);
    return result;
}

// Runs `open` on a fresh reader, extracts into a staging folder beside
// `target`, and moves it into place only when everything came out.
ArchiveExtraction Extract(const std::function<int(archive*)>& open, const fs::path& target) {
    std::error_code ec;
    if (target.empty()) {
        return Failure("no target directory given");
    }
    if (std::string missing; LoadArchive(missing) == nullptr) {
        return Failure("cannot unpack archives: " + missing);
    }
    if (fs::exists(target, ec) && !(fs::is_directory(target, ec) && fs::is_empty(target, ec))) {
        return Failure("the target " + Quoted(target.string()) + " already exists and is not empty");
    }
    fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    fs::create_directories(parent, ec);
    std::string pattern = (parent / (target.filename().string() + ".partial-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return Failure("cannot create a staging folder beside " + Quoted(target.string()));
    }
    fs::path staging = pattern;
    ArchiveExtraction result;
    fs::path root = fs::canonical(staging, ec);
    if (ec) {
        result = Failure("cannot resolve " + Quoted(staging.string()) + ": " + ec.message());
    } else {
        ReaderPtr reader(Archive().archive_read_new(), Archive().archive_read_free);
        if (!reader) {
            result = Failure("cannot set up the archive reader");
        } else {
            Archive().archive_read_support_filter_all(reader.get());
            Archive().archive_read_support_format_tar(reader.get());
            Archive().archive_read_support_format_gnutar(reader.get());
            Archive().archive_read_support_format_zip(reader.get());
            if (open(reader.get()) != ARCHIVE_OK) {
                const char* why = Archive().archive_error_string(reader.get());
                result = Failure(std::string("cannot open the archive: ") + (why ? why : "unknown error"));
            } else {
                result = ExtractEntries(reader.get(), root);
            }
        }
    }
    if (result.success) {
        if (fs::exists(target, ec)) {
            fs::remove(target, ec);  // empty, checked above
        }
        fs::rename(staging, target, ec);
        if (ec) {
            result = Failure("cannot move the extracted files to " + Quoted(target.string()) + ": " +
                             ec.message());
        }
    }
    if (!result.success) {
        // Only our own fresh folder; remove_all does not follow links out of it.
        fs::remove_all(staging, ec);
    }
    return result;
}

}  // namespace

ArchiveExtraction ArchiveExtractor::ExtractFile(const fs::path& archive, const fs::path& target) {
    return Extract(
        [&](struct archive* reader) {
            return Archive().archive_read_open_filename(reader, archive.c_str(), 65536);
        },
        target);
}

ArchiveExtraction ArchiveExtractor::ExtractMemory(std::string_view bytes, const fs::path& target) {
    return Extract(
        [&](struct archive* reader) {
            return Archive().archive_read_open_memory(reader, bytes.data(), bytes.size());
        },
        target);
}

}  // namespace pushfold
