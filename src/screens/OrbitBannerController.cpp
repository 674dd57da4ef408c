#include "screens/OrbitBannerController.h"

#include <cstdlib>

#include "engine/Node.h"
#include "framework/Vek_ClickEvent.h"
#include "platform/UrlOpener.h"

namespace pushfold {

const std::string_view OrbitBannerController::kDefaultStoreUrl = PUSHFOLD_HOMEPAGE;

std::string OrbitBannerController::StoreUrl() {
    const char* fromEnvironment = std::getenv("PUSHFOLD_STORE_URL");
    if (fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return storeUrl;
}

void OrbitBannerController::OnEnable() {
    // The opener refuses anything but http(s) with a line in the log, so a
    // bad address costs nothing but that line.
    Vek_ClickEvent::SetOnClickEvent(
        GetNode()->Find("ClickTarget"), [] { OpenUrl(StoreUrl()); }, Vek_ClickEvent::ChainClick::Prevented,
        0);
    if (language_ || StoreUrl().empty()) {
        Localize(language_.value_or(""));
    }
}

void OrbitBannerController::Localize(std::string_view language) {
    language_ = std::string(language);
    const bool japanese = language == "ja" || language == "Japanese";
    // A banner that leads nowhere is not shown at all.
    const bool shown = !StoreUrl().empty();
    Node& node = *GetNode();
    node.Find("OrbitBanner").SetActive(shown && japanese);
    node.Find("OrbitBanner_en").SetActive(shown && !japanese);
    node.Find("ClickTarget").SetActive(shown);
}

}  // namespace pushfold
