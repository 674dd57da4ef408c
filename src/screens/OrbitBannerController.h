#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace pushfold {

// The series banner of the result and settings screens: Japanese or English
// artwork ("OrbitBanner", "OrbitBanner_en") and a tap area ("ClickTarget")
// that opens the project's home page in the system's browser. With no page
// to open, artwork and tap area stay hidden.
class OrbitBannerController : public ComponentOf<OrbitBannerController> {
public:
    static constexpr std::string_view kTypeName = "OrbitBannerController";

    // Where a tap goes unless PUSHFOLD_STORE_URL names another http(s) page:
    // the home page the build was given (PUSHFOLD_HOMEPAGE), else none.
    static const std::string_view kDefaultStoreUrl;

    // The page a tap opens: the environment's PUSHFOLD_STORE_URL when set and
    // not empty, else storeUrl.
    static inline std::string storeUrl{kDefaultStoreUrl};
    static std::string StoreUrl();

    // Shows the artwork for a language setting: Japanese for "ja" or
    // "Japanese", English for anything else (also ""); nothing while
    // StoreUrl() is empty.
    void Localize(std::string_view language);

protected:
    void OnEnable() override;

private:
    std::optional<std::string> language_;  // as last shown
};

}  // namespace pushfold
