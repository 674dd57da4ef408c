#include "screens/OrbitBannerController.h"

#include <cstdlib>

#include "engine/Node.h"
#include "framework/Vek_ClickEvent.h"
#include "platform/UrlOpener.h"

namespace pushfold {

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
}

void OrbitBannerController::Localize(std::string_view language) {
    const bool japanese = language == "ja" || language == "Japanese";
    Node& node = *GetNode();
    Node& ja = node.Find("OrbitBanner");
    Node& en = node.Find("OrbitBanner_en");
    ja.SetActive(japanese);
    en.SetActive(!japanese);
}

}  // namespace pushfold
