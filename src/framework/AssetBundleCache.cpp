#include "framework/AssetBundleCache.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ArchiveExtractor.h"
#include "platform/DataDirectory.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace pushfold {

namespace fs = std::filesystem;

namespace {

// 64-bit FNV-1a: stable across builds, so a cache survives an update.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
        value >>= 4;
    }
    return out;
}

// The archive's name as one harmless folder-name piece.
std::string SafePiece(const std::string& name) {
    std::string out;
    for (char c : name.substr(0, 64)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        out += plain ? c : '_';
    }
    return out;
}

fs::path EntriesFile(const fs::path& folder) {
    fs::path file = folder;
    file += ".entries";
    return file;
}

// The entry list of a complete cached version, or nothing.
std::optional<std::vector<std::string>> ReadEntries(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return std::nullopt;
    }
    std::ifstream in(EntriesFile(folder), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::string> entries;
    for (std::string line; std::getline(in, line);) {
        entries.push_back(line);
    }
    return entries;
}

// Written beside the folder, through a temporary file renamed into place.
bool WriteEntries(const fs::path& folder, const std::vector<std::string>& entries, std::string& error) {
    const fs::path file = EntriesFile(folder);
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& entry : entries) {
            out << entry << '\n';
        }
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

class ReadyFetch : public Vek_AssetBundleSource::Fetch {
public:
    ReadyFetch(std::shared_ptr<Vek_AssetBundle> bundle, std::string error)
        : bundle_(std::move(bundle)), error_(std::move(error)) {}
    bool IsDone() const override { return true; }
    std::string Error() const override { return error_; }
    std::shared_ptr<Vek_AssetBundle> TakeBundle() override { return std::move(bundle_); }

private:
    std::shared_ptr<Vek_AssetBundle> bundle_;
    std::string error_;
};

// Polls the transfer; once it is done, unpacks the body (once) on the
// caller's thread.
class DownloadFetch : public Vek_AssetBundleSource::Fetch {
public:
    DownloadFetch(std::string name, fs::path folder, std::shared_ptr<HttpRequest> request)
        : name_(std::move(name)), folder_(std::move(folder)), request_(std::move(request)) {}
    ~DownloadFetch() override { request_->Cancel(); }

    bool IsDone() const override {
        if (!request_->IsDone()) {
            return false;
        }
        if (!settled_) {
            settled_ = true;
            Settle();
        }
        return true;
    }
    std::string Error() const override { return IsDone() ? error_ : std::string(); }
    std::shared_ptr<Vek_AssetBundle> TakeBundle() override { return IsDone() ? std::move(bundle_) : nullptr; }

private:
    void Fail(std::string reason) const {
        error_ = "asset archive " + name_ + ": " + std::move(reason);
        Log::Warning(error_);
    }

    void Settle() const {
        const HttpResult result = request_->Result();
        if (!result.success) {
            Fail(result.error);
            return;
        }
        // Another fetch of the same version may have finished first.
        if (auto entries = ReadEntries(folder_)) {
            bundle_ = std::make_shared<Vek_AssetBundle>(name_, folder_, std::move(*entries));
            return;
        }
        std::error_code ec;
        fs::remove_all(folder_, ec);  // an unfinished earlier attempt
        ArchiveExtraction extraction = ArchiveExtractor::ExtractMemory(result.body, folder_);
        if (!extraction.success) {
            Fail(extraction.error);
            return;
        }
        // The entry list is one name a line; a name with a line break would
        // read back as other names.
        for (const std::string& entry : extraction.entries) {
            if (entry.find_first_of("\r\n") != std::string::npos) {
                fs::remove_all(folder_, ec);
                Fail("an entry name holds a line break");
                return;
            }
        }
        std::string error;
        if (!WriteEntries(folder_, extraction.entries, error)) {
            fs::remove_all(folder_, ec);
            Fail(error);
            return;
        }
        bundle_ = std::make_shared<Vek_AssetBundle>(name_, folder_, std::move(extraction.entries));
    }

    std::string name_;
    fs::path folder_;
    std::shared_ptr<HttpRequest> request_;
    mutable bool settled_ = false;
    mutable std::string error_;
    mutable std::shared_ptr<Vek_AssetBundle> bundle_;
};

}  // namespace

AssetBundleCache::AssetBundleCache(fs::path root, HttpClient& client, HttpOptions options)
    : root_(std::move(root)), client_(client), options_(std::move(options)) {}

HttpOptions AssetBundleCache::DefaultOptions() {
    HttpOptions options;
    options.timeout = std::chrono::minutes(5);
    return options;
}

std::shared_ptr<AssetBundleCache> AssetBundleCache::Shared() {
    static const std::shared_ptr<AssetBundleCache> shared =
        std::make_shared<AssetBundleCache>(DefaultCacheDirectory() / "AssetBundles", HttpClient::Shared());
    return shared;
}

fs::path AssetBundleCache::VersionFolder(const std::string& name, const std::string& url, int version) const {
    return root_ / (SafePiece(name) + "-" + Hex(Fnv1a(url))) / std::to_string(version);
}

std::unique_ptr<Vek_AssetBundleSource::Fetch> AssetBundleCache::Start(const std::string& name,
                                                                      const std::string& url, int version) {
    const fs::path folder = VersionFolder(name, url, version);
    if (auto entries = ReadEntries(folder)) {
        return std::make_unique<ReadyFetch>(
            std::make_shared<Vek_AssetBundle>(name, folder, std::move(*entries)), "");
    }
    return std::make_unique<DownloadFetch>(name, folder, client_.Get(url, options_));
}

}  // namespace pushfold
