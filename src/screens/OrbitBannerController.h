#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace pushfold {

// The series banner of the result and settings screens: Japanese or English
// artwork ("OrbitBanner", "OrbitBanner_en") and a tap area ("ClickTarget")
// that opens the store page in the system's browser.
class OrbitBannerController : public ComponentOf<OrbitBannerController> {
public:
    static constexpr std::string_view kTypeName = "OrbitBannerController";

    // Where a tap goes unless PUSHFOLD_STORE_URL names another http(s) page.
    static constexpr std::string_view kDefaultStoreUrl = "https://github.com/pushfold/pushfold";

    // The page a tap opens: the environment's PUSHFOLD_STORE_URL when set and
    // not empty, else storeUrl.
    static inline std::string storeUrl{kDefaultStoreUrl};
    static std::string StoreUrl();

    // Shows the artwork for a language setting: Japanese for "ja" or
    // "Japanese", English for anything else (also "").
    void Localize(std::string_view language);

protected:
    void OnEnable() override;
};

}  // namespace pushfold
