/*
 * Builds archives in memory, unpacks them into temporary folders and compares the resulting tree
 * with what went in. The parameterized tests run once for tar.gz and once for zip, covering good,
 * dangerous and damaged input; hard links and the state of the target folder are tested apart. A
 * failed extraction must give an error text and leave the disk as it was, apart from parent
 * folders of the target.
 */
#include "platform/ArchiveExtractor.h"

#include <archive_entry.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestArchive.h"

namespace pushfold {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

using Format = test::ArchiveFormat;
using Entry = test::ArchiveEntry;
using test::MakeArchive;
using test::ReadBytes;

// Every path under `dir`, relative to it.
std::set<std::string> Tree(const fs::path& dir) {
    // Paths come back in a set, so membership can be checked without regard to the order in which
    // the folder is walked.
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        paths.insert(fs::relative(entry.path(), dir).string());
    }
    return paths;
}

// Each entry gives name, type, content and hard link target; for a symbolic link the third value
// is where it points. The alias resolves from its own folder, so Title/Layout_Title.json means
// Layout/Title/Layout_Title.json. The WAV content needs its explicit length of 7, or it would end
// at the first NUL.
const std::vector<Entry> kGoodEntries = {
    {"Layout/", AE_IFDIR, "", ""},
    {"Layout/Title/Layout_Title.json", AE_IFREG, "{\"name\": \"タイトル\"}", ""},
    {"./Sound/se.wav", AE_IFREG, std::string("RIFF\0\0\xff", 7), ""},
    {"empty.txt", AE_IFREG, "", ""},
    {"Layout/alias.json", AE_IFLNK, "Title/Layout_Title.json", ""},
};

class ArchiveExtractorTest : public ::testing::TestWithParam<Format> {
protected:
    TempDir dir_;
    // Three levels below the temporary folder, none of which exist yet, so extraction has to
    // create the parents itself.
    fs::path Target() const { return dir_ / "cache" / "bundle" / "1"; }
};

TEST_P(ArchiveExtractorTest, AGoodArchiveExtractsFromMemoryAndFromAFile) {
    std::string bytes = MakeArchive(GetParam(), kGoodEntries);
    fs::path file = dir_ / "bundle.archive";
    // The temporary stream is flushed and closed at the end of this statement, before ExtractFile
    // reads the file.
    std::ofstream(file, std::ios::binary) << bytes;

    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        fs::path target = dir_ / (fromFile ? "from-file" : "from-memory");
        ArchiveExtraction result = fromFile ? ArchiveExtractor::ExtractFile(file, target)
                                            : ArchiveExtractor::ExtractMemory(bytes, target);
        ASSERT_TRUE(result.success) << result.error;
        EXPECT_TRUE(result.error.empty());
        EXPECT_EQ(result.entries.size(), kGoodEntries.size());
        EXPECT_EQ(ReadBytes(target / "Layout/Title/Layout_Title.json"), "{\"name\": \"タイトル\"}");
        EXPECT_EQ(ReadBytes(target / "Sound/se.wav"), std::string("RIFF\0\0\xff", 7));
        EXPECT_TRUE(fs::is_regular_file(target / "empty.txt"));
        EXPECT_EQ(fs::file_size(target / "empty.txt"), 0u);
        // Reading through the link yields the content of the file it points to, which shows the
        // relative target was kept usable.
        EXPECT_EQ(ReadBytes(target / "Layout/alias.json"), "{\"name\": \"タイトル\"}");
    }
    // No staging folder is left beside the targets.
    for (const auto& name : Tree(dir_.Path())) {
        EXPECT_EQ(name.find(".partial-"), std::string::npos) << name;
    }
}

TEST_P(ArchiveExtractorTest, DangerousEntriesAreRefusedAndNothingIsWritten) {
    // A real file beside the cache folder, so that an overwrite shows as changed content and a
    // stray new file shows in the tree listing.
    const std::string outside = (dir_ / "outside.txt").string();
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        bool tarOnly = false;  // zip stores no hard links or fifos
    };
    // From cache/bundle/1, the DotDot entry would land in cache/bundle/outside.txt. In
    // WriteThroughLink, a/b points to "..", which from folder a is the target itself, so a/b/x.txt
    // would stay inside; it must be refused all the same.
    const Case cases[] = {
        {"DotDot", {{"ok.txt", AE_IFREG, "ok", ""}, {"../outside.txt", AE_IFREG, "evil", ""}}},
        {"DeepDotDot", {{"a/b/../../../outside.txt", AE_IFREG, "evil", ""}}},
        {"Absolute", {{outside, AE_IFREG, "evil", ""}}},
        {"LinkOut", {{"up", AE_IFLNK, "../..", ""}}},
        {"LinkAbsolute", {{"etc", AE_IFLNK, "/etc", ""}}},
        {"WriteThroughLink", {{"a/b", AE_IFLNK, "..", ""}, {"a/b/x.txt", AE_IFREG, "via link", ""}}},
        {"HardLinkOut", {{"h", AE_IFREG, "", outside}}, true},
        {"HardLinkDotDot", {{"h", AE_IFREG, "", "../outside.txt"}}, true},
        {"Fifo", {{"pipe", AE_IFIFO, "", ""}}, true},
    };
    std::ofstream(outside) << "untouched";
    const auto before = Tree(dir_.Path());
    for (const auto& c : cases) {
        // Zip therefore runs six of the nine cases.
        if (c.tarOnly && GetParam() != Format::TarGz) {
            continue;
        }
        SCOPED_TRACE(c.name);
        std::string bytes = MakeArchive(GetParam(), c.entries);
        ArchiveExtraction result = ArchiveExtractor::ExtractMemory(bytes, Target());
        EXPECT_FALSE(result.success);
        EXPECT_FALSE(result.error.empty());
        EXPECT_FALSE(fs::exists(Target())) << "a refused archive leaves no target";
        EXPECT_EQ(ReadBytes(outside), "untouched");
        auto after = Tree(dir_.Path());
        // Only the parent folders of the target may have appeared.
        for (const auto& path : after) {
            EXPECT_TRUE(before.count(path) || path == "cache" || path == "cache/bundle") << path;
        }
    }
}

// Fills a string by a xorshift generator, keeping the low byte of each 32-bit state. The start
// value is fixed, so a failure repeats with the same bytes; it must not be zero, because xorshift
// would then give zeros for ever.
std::string Noise(size_t size) {
    std::string bytes(size, '\0');
    uint32_t x = 2463534242u;
    for (auto& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return bytes;
}

TEST_P(ArchiveExtractorTest, DamagedInputIsAnErrorNotACrash) {
    // Incompressible content, so that any cut or flip lands inside file data.
    std::string good = MakeArchive(
        GetParam(), {{"a.bin", AE_IFREG, Noise(40000), ""}, {"b.bin", AE_IFREG, Noise(30000), ""}});
    std::string flipped = good;
    // Starts a third of the way in, so the head of the archive stays intact and the damage has to
    // be found while reading on. Every seventh byte is inverted.
    for (size_t i = flipped.size() / 3; i < flipped.size(); i += 7) {
        flipped[i] = static_cast<char>(~flipped[i]);
    }
    const std::pair<const char*, std::string> inputs[] = {
        {"Truncated", good.substr(0, good.size() / 2)},
        {"Flipped", flipped},
        {"Garbage", std::string(4096, '\x5a')},
        {"Empty", ""},
    };
    for (const auto& [name, bytes] : inputs) {
        SCOPED_TRACE(name);
        fs::path target = dir_ / name;
        ArchiveExtraction result = ArchiveExtractor::ExtractMemory(bytes, target);
        EXPECT_FALSE(result.success) << result.entries.size() << " entries";
        EXPECT_FALSE(result.error.empty());
        // Entries unpacked before the damage was met must not remain under the target either.
        EXPECT_FALSE(fs::exists(target));
    }
}

// The lambda turns the format into a readable suffix for the test name.
INSTANTIATE_TEST_SUITE_P(Formats, ArchiveExtractorTest, ::testing::Values(Format::TarGz, Format::Zip),
                         [](const auto& info) { return info.param == Format::TarGz ? "TarGz" : "Zip"; });

TEST(ArchiveExtractorLinkTest, AHardLinkInsideATarIsKept) {
    TempDir dir;
    // Hard link targets are named from the archive root, not from the link's own folder. The third
    // entry spells both its name and its target with a leading "./", which must still find
    // data/a.txt.
    std::string bytes = MakeArchive(Format::TarGz, {{"data/a.txt", AE_IFREG, "shared", ""},
                                                    {"copy.txt", AE_IFREG, "", "data/a.txt"},
                                                    {"./dotted.txt", AE_IFREG, "", "./data/a.txt"}});
    ArchiveExtraction result = ArchiveExtractor::ExtractMemory(bytes, dir / "t");
    ASSERT_TRUE(result.success) << result.error;
    EXPECT_EQ(ReadBytes(dir / "t" / "copy.txt"), "shared");
    EXPECT_EQ(ReadBytes(dir / "t" / "dotted.txt"), "shared");
}

TEST(ArchiveExtractorTargetTest, RefusesANonEmptyTargetAndAMissingFile) {
    TempDir dir;
    fs::create_directories(dir / "full");
    std::ofstream(dir / "full" / "keep.txt") << "keep";
    std::string bytes = MakeArchive(Format::TarGz, kGoodEntries);

    ArchiveExtraction full = ArchiveExtractor::ExtractMemory(bytes, dir / "full");
    EXPECT_FALSE(full.success);
    EXPECT_EQ(ReadBytes(dir / "full" / "keep.txt"), "keep");

    // An existing folder is accepted as long as it is empty.
    fs::create_directories(dir / "empty");
    EXPECT_TRUE(ArchiveExtractor::ExtractMemory(bytes, dir / "empty").success);

    ArchiveExtraction missing = ArchiveExtractor::ExtractFile(dir / "no-such.tar.gz", dir / "t");
    EXPECT_FALSE(missing.success);
    // The error has to name the archive that could not be opened.
    EXPECT_NE(missing.error.find("no-such"), std::string::npos) << missing.error;
    EXPECT_FALSE(fs::exists(dir / "t"));
}

}  // namespace
}  // namespace pushfold
