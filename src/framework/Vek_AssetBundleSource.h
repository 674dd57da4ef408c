#pragma once

#include <memory>
#include <string>

#include "framework/Vek_AssetBundle.h"

namespace pushfold {

// The seam to the versioned cache-or-download facility that fetches asset
// archives. The loader polls it once a frame; nothing here blocks.
class Vek_AssetBundleSource {
public:
    // One fetch in flight. Dropping it releases the request.
    class Fetch {
    public:
        virtual ~Fetch() = default;
        virtual bool IsDone() const = 0;
        // Empty unless the fetch failed.
        virtual std::string Error() const = 0;
        // The unpacked archive once done without error; null if the result
        // held no archive.
        virtual std::shared_ptr<Vek_AssetBundle> TakeBundle() = 0;
    };

    virtual ~Vek_AssetBundleSource() = default;
    // False while the cache is still being opened.
    virtual bool IsReady() const = 0;
    virtual std::unique_ptr<Fetch> Start(const std::string& name, const std::string& url, int version) = 0;
};

}  // namespace pushfold
