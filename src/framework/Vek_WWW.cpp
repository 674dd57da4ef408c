#include "framework/Vek_WWW.h"

#include <chrono>
#include <cmath>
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

constexpr const char* kNodeName = "Vek_WWW";
// Longer waits are taken as "no limit" rather than overflowing.
constexpr double kLongestTimeoutMs = 7.0 * 24 * 3600 * 1000;

// Whole milliseconds, cut towards zero; 0 (refused by the client) for a
// time-out that is not a positive number.
std::chrono::milliseconds TimeoutOf(float timeoutSecond) {
    const double ms = static_cast<double>(timeoutSecond) * 1000.0;
    if (!(ms >= 1.0)) {
        return std::chrono::milliseconds{0};
    }
    return std::chrono::milliseconds{static_cast<long long>(std::min(ms, kLongestTimeoutMs))};
}

// Runs `action` when the scope ends, also by an exception.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F action_;
};

}  // namespace

void Vek_WWW::CallBackSlot::Put(Action action) {
    std::lock_guard lock(mutex_);
    action_ = std::move(action);
}

Vek_WWW::Action Vek_WWW::CallBackSlot::Take() {
    Action taken;
    {
        std::lock_guard lock(mutex_);
        taken.swap(action_);
    }
    return taken;
}

void Vek_WWW::CallBackSlot::Clear() {
    // The old action is destroyed outside the lock.
    Take();
}

void Vek_WWW::Initialize(Scene& scene) {
    if (Vek_WWW_Component) {
        return;
    }
    Vek_WWW_Component = scene.Root().CreateChild(kNodeName)->AddComponent<Vek_WWW>();
}

void Vek_WWW::Initialize() {
    if (Vek_WWW_Component) {
        return;
    }
    if (Engine* engine = Engine::Current()) {
        Initialize(engine->GetScene());
    }
}

void Vek_WWW::GetServerResponceAsync(std::string url, float timeoutSecond, TextAction successAction,
                                     TextAction errorAction) {
    Initialize();
    successAction = OrNoTextAction(std::move(successAction));
    errorAction = OrNoTextAction(std::move(errorAction));
    SetThread(std::move(url), timeoutSecond, std::move(successAction), std::move(errorAction));
}

void Vek_WWW::SetThread(std::string url, float timeoutSecond, TextAction successAction,
                        TextAction errorAction) {
    Initialize();
    Vek_WWW* component = Vek_WWW_Component.Get();
    Routine routine;
    if (component) {
        routine = component->StartRoutine(
            component->RequestRoutine(std::move(url), timeoutSecond, successAction, errorAction));
    }
    if (!routine) {
        // No scene to run on: still exactly one answer, here and now.
        const std::string text = "Vek_WWW: no active \"Vek_WWW\" node to run the request on";
        Log::Error(text);
        if (errorAction) {
            errorAction(text);
        }
    }
}

Coroutine Vek_WWW::RequestRoutine(std::string url, float timeoutSecond, TextAction successAction,
                                  TextAction errorAction) {
    co_await NextFrame{};
    if (isConnecting) {
        Log::Error("Vek_WWW: a second API request was started while one is running");
        throw ParallelRequestError("Vek_WWW Internet connection is not permission Simultaneous connection");
    }
    isConnecting = true;
    callBackAction.Clear();
    auto setting = std::make_shared<WorkerClass::Setting>();
    setting->url = std::move(url);
    setting->timeoutSecond = timeoutSecond;
    setting->successAction = std::move(successAction);
    setting->errorAction = std::move(errorAction);
    inFlight_ = setting;

    HttpOptions options;
    options.timeout = TimeoutOf(setting->timeoutSecond);
    options.userAgent = "Android";
    request_ = HttpClient::Shared().Get(setting->url, options);
    StartRoutine(CallBackAction());
}

Vek_WWW::Action Vek_WWW::WorkerClass::ResultOf(const HttpRequest& request) {
    const HttpResult result = request.Result();
    const bool success = result.success;
    std::string text = success ? DecodeUtf8(result.body) : DescribeHttpFailure(result);
    return [success, text = std::move(text)] { Deliver(success, text); };
}

void Vek_WWW::CallBack(Action action) {
    callBackAction.Put(std::move(action));
}

Coroutine Vek_WWW::CallBackAction() {
    for (;;) {
        if (request_ && request_->IsDone()) {
            CallBack(WorkerClass::ResultOf(*std::exchange(request_, nullptr)));
        }
        if (Action action = callBackAction.Take()) {
            // Idle again once the callback returned, or threw.
            ScopeExit idle([] {
                callBackAction.Clear();
                isConnecting = false;
            });
            action();
            co_return;
        }
        co_await NextFrame{};
    }
}

void Vek_WWW::Deliver(bool success, const std::string& text) {
    std::shared_ptr<const WorkerClass::Setting> setting = std::move(inFlight_);
    inFlight_.reset();
    if (!setting) {
        return;
    }
    const TextAction& action = success ? setting->successAction : setting->errorAction;
    if (action) {
        action(text);
    }
}

void Vek_WWW::StopRequest() {
    if (request_) {
        std::exchange(request_, nullptr)->Cancel();
    }
    callBackAction.Clear();
    inFlight_.reset();
    isConnecting = false;
}

void Vek_WWW::OnDisable() {
    // Our routines stop now, so nothing would ever take the answer.
    if (Vek_WWW_Component == Weak<Vek_WWW>(this)) {
        StopRequest();
    }
}

void Vek_WWW::Reset() {
    StopRequest();
    Vek_WWW_Component.Reset();
}

}  // namespace pushfold
