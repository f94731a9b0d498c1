#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Component;

// What a suspended routine waits for.
struct Wait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, While, EndOfFrame, FixedStep, Routine };
    Kind kind = Kind::None;
    double seconds = 0;               // Seconds / RealSeconds: how long to wait
    std::function<bool()> condition;  // Until / While
    uint64_t routine = 0;             // Routine: the awaited routine's id
};

// Identity of a started routine. Awaiting one waits until it ends or is stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};

// A resumable routine: a C++20 coroutine returning Routine. Take parameters by value or as
// handles, never by reference, and never make a capturing lambda a routine: the frame outlives them.
class Routine {
  public:
    struct promise_type {
        Wait wait;
        ObjectId host;  // the component it runs on, set when started
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();  // never started
    }
    handle_type release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // co_await on a routine starts it on the awaiting routine's host and waits for its end.
    bool await_ready() const { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> awaiting);
    void await_resume() const {}

  private:
    handle_type h_;
};

namespace detail {
inline void SetWait(std::coroutine_handle<> h, Wait w) {
    std::coroutine_handle<Routine::promise_type>::from_address(h.address()).promise().wait = std::move(w);
}
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) { SetWait(h, std::move(wait)); }
    void await_resume() const {}
};
}  // namespace detail

// The waits a routine can co_await.
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitForSeconds(float seconds);          // game time
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);  // real time
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);
detail::WaitAwaiter WaitForEndOfFrame();
detail::WaitAwaiter WaitForFixedUpdate();

}  // namespace engine
