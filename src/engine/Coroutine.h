#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Weak.h"

namespace pushfold {

class Component;
class Scheduler;

// Book-keeping of one started routine, shared by the scheduler, the owning
// component and the Routine handles.
struct RoutineState {
    std::coroutine_handle<> frame;
    Scheduler* scheduler = nullptr;
    Weak<Component> owner;
    std::uint64_t wakeFrame = 0;  // due from this frame on ...
    double wakeTime = 0;          // ... once the scaled time reached this
    bool running = false;         // inside resume right now
    bool stopRequested = false;   // stopped while running: freed when it suspends
    bool done = false;
};

// The return type of a routine body:
//
//   Coroutine Blink(Node* node) {           // a member function works too
//       for (;;) {
//           node->Hide();
//           co_await Seconds{0.5};
//           node->Show();
//           co_await NextFrame{};
//       }
//   }
//   Routine r = StartRoutine(Blink(&node)); // on a Component
//
// Pass what the body needs as parameters (copied into the frame), never as
// captures of a coroutine lambda: the lambda object dies before the frame.
class [[nodiscard]] Coroutine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The scheduler runs the first step itself, inside Start.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    // Hands the frame to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

}  // namespace pushfold
