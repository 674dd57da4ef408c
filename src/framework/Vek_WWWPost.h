#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Weak.h"
#include "framework/HttpText.h"

namespace pushfold {

class HttpRequest;
class Scene;

// A multipart form sent by HTTP POST, from a routine on the persistent node
// "Vek_WWWPost" that polls the platform client every frame. Any number may
// run side by side. A request whose node goes away is cancelled without a
// callback.
class Vek_WWWPost : public ComponentOf<Vek_WWWPost> {
public:
    static constexpr std::string_view kTypeName = "Vek_WWWPost";
    using TextAction = HttpTextAction;

    static inline Weak<Vek_WWWPost> Vek_WWWPost_Component;

    Vek_WWWPost() = default;
    Vek_WWWPost(const Vek_WWWPost& other) : ComponentOf(other) {}

    static void Initialize(Scene& scene);
    static void Initialize();
    // One form-data part per entry, in the map's order. Exactly one callback
    // runs later on the main thread: the body as text on success, else the
    // error text (also logged) for a network failure or an error status.
    static void GetServerResponceAsync(std::string url, std::map<std::string, std::string> postData,
                                       int timeoutSecond = 10, TextAction successAction = {},
                                       TextAction errorAction = {});

    static void Reset() { Vek_WWWPost_Component.Reset(); }

private:
    Coroutine PostRoutine(std::string url, std::map<std::string, std::string> postData, int timeoutSecond,
                          TextAction successAction, TextAction errorAction);
};

}  // namespace pushfold
