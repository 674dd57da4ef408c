#include "framework/Vek_WWWPost.h"

#include <chrono>
#include <utility>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "framework/HttpText.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/Log.h"

namespace pushfold {

namespace {

constexpr const char* kNodeName = "Vek_WWWPost";

// Cancels the transfer when the routine ends early (its node went away); a
// finished request ignores it.
class CancelOnExit {
public:
    explicit CancelOnExit(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}
    ~CancelOnExit() { request_->Cancel(); }
    CancelOnExit(const CancelOnExit&) = delete;
    CancelOnExit& operator=(const CancelOnExit&) = delete;

private:
    std::shared_ptr<HttpRequest> request_;
};

}  // namespace

void Vek_WWWPost::Initialize(Scene& scene) {
    if (Vek_WWWPost_Component) {
        return;
    }
    Vek_WWWPost_Component = scene.Root().CreateChild(kNodeName)->AddComponent<Vek_WWWPost>();
}

void Vek_WWWPost::Initialize() {
    if (Vek_WWWPost_Component) {
        return;
    }
    if (Engine* engine = Engine::Current()) {
        Initialize(engine->GetScene());
    }
}

void Vek_WWWPost::GetServerResponceAsync(std::string url, std::map<std::string, std::string> postData,
                                         int timeoutSecond, TextAction successAction,
                                         TextAction errorAction) {
    Initialize();
    successAction = OrNoTextAction(std::move(successAction));
    errorAction = OrNoTextAction(std::move(errorAction));
    Routine routine;
    if (Vek_WWWPost* component = Vek_WWWPost_Component.Get()) {
        routine = component->StartRoutine(component->PostRoutine(std::move(url), std::move(postData),
                                                                 timeoutSecond, successAction, errorAction));
    }
    if (!routine) {
        const std::string text = "Vek_WWWPost: no active \"Vek_WWWPost\" node to run the request on";
        Log::Error(text);
        errorAction(text);
    }
}

Coroutine Vek_WWWPost::PostRoutine(std::string url, std::map<std::string, std::string> postData,
                                   int timeoutSecond, TextAction successAction, TextAction errorAction) {
    co_await NextFrame{};
    HttpForm form;
    for (auto& [name, value] : postData) {
        form.fields.push_back({name, value});
    }
    HttpOptions options;
    // Zero or less is refused by the client and reported as an error.
    options.timeout = std::chrono::seconds(timeoutSecond);
    std::shared_ptr<HttpRequest> request =
        HttpClient::Shared().Post(std::move(url), std::move(form), options);
    CancelOnExit cancel(request);
    while (!request->IsDone()) {
        co_await NextFrame{};
    }
    const HttpResult result = request->Result();
    if (!result.success) {
        const std::string text = DescribeHttpFailure(result);
        Log::Error("Vek_WWWPost: " + text);
        errorAction(text);
        co_return;
    }
    successAction(DecodeUtf8(result.body));
}

}  // namespace pushfold
