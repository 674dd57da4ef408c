#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Weak.h"
#include "framework/HttpText.h"

namespace pushfold {

class HttpRequest;
class Scene;

// Raised inside the request routine when a GET is asked for while another
// is in flight; the routine runner logs it.
class ParallelRequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text behind a URL by HTTP GET, one request at a time. The HTTP client
// carries the transfer on (its own thread on the desktop, the browser's fetch
// on the web); a routine on the persistent node "Vek_WWW" polls the request
// every frame and, once it is done, turns its outcome into the result action
// and hands it over through one slot, so the caller's callback always runs
// on the main thread, at the earliest in the frame after the request started.
// Nothing here ever blocks.
//
// The node sits under the scene root, outside every layout: a screen that
// asked may be gone when the answer arrives, and the callback still runs.
// If the node itself is destroyed (or deactivated), the request in flight is
// dropped without a callback and the facility is free again.
class Vek_WWW : public ComponentOf<Vek_WWW> {
public:
    static constexpr std::string_view kTypeName = "Vek_WWW";
    using Action = std::function<void()>;
    using TextAction = HttpTextAction;

    // The single hand-over slot between the poll and the callback.
    class CallBackSlot {
    public:
        void Put(Action action);
        // The action put there, now removed; empty if none.
        Action Take();
        void Clear();

    private:
        std::mutex mutex_;
        Action action_;
    };

    class WorkerClass {
    public:
        // The request as the caller gave it; made on the main thread and
        // never changed afterwards. The callbacks stay on the main thread.
        struct Setting {
            std::string url;
            float timeoutSecond = 10;
            TextAction successAction;
            TextAction errorAction;
        };
        // The result action for a finished request; it touches no scene
        // node and none of the caller's callbacks.
        static Action ResultOf(const HttpRequest& request);
    };

    static inline Weak<Vek_WWW> Vek_WWW_Component;
    static inline CallBackSlot callBackAction;
    static inline bool isConnecting = false;

    Vek_WWW() = default;
    Vek_WWW(const Vek_WWW& other) : ComponentOf(other) {}

    // Makes the node "Vek_WWW" under the scene root, unless one lives.
    static void Initialize(Scene& scene);
    // The same on the running engine's scene.
    static void Initialize();
    // Returns at once; exactly one callback runs later, on the main thread,
    // unless the request is refused because another is in flight (logged).
    // The time-out covers the whole exchange.
    static void GetServerResponceAsync(std::string url, float timeoutSecond = 10,
                                       TextAction successAction = {}, TextAction errorAction = {});
    static void SetThread(std::string url, float timeoutSecond, TextAction successAction,
                          TextAction errorAction);
    // The result action into the slot.
    static void CallBack(Action action);
    // The polling routine: hands the finished request's result over, runs
    // the handed-over action, then frees the facility (also when the
    // callback throws).
    Coroutine CallBackAction();

    // Drops the node's state and any request in flight, as at start-up. For
    // tests.
    static void Reset();

protected:
    void OnDisable() override;

private:
    Coroutine RequestRoutine(std::string url, float timeoutSecond, TextAction successAction,
                             TextAction errorAction);
    // Runs the caller's callback for the result handed over.
    static void Deliver(bool success, const std::string& text);
    static void StopRequest();

    static inline std::shared_ptr<const WorkerClass::Setting> inFlight_;
    static inline std::shared_ptr<HttpRequest> request_;
};

}  // namespace pushfold
