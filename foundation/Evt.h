#pragma once
// The named-event bus: static registries of listeners by event name, one registry per delegate
// type (arity and argument types), so Evt<int> never reaches an Evt<float> or Evt<> listener.
//
//   Evt<int>::Register("coins", {{owner->id(), "OnCoins"}, [](int n) { ... }});
//   Evt<int>::Dispatch("coins", 5);
//   Evt<int>::Unregister("coins", {owner->id(), "OnCoins"});
//
// A listener's identity is its ListenerId (owner and key): registering the same identity twice
// under one name keeps one entry. A listener whose owner object is gone is skipped, never called.
// A dispatch calls the newest listener first. Registrations and removals made while a dispatch of
// the same registry runs (nested ones included) are queued and applied, removals first, when the
// outermost one ends.
//
// There are no exceptions: a listener may return EvtResult::Fail(...) instead. That ends the
// dispatch (the remaining listeners are not called), the failure is what Dispatch returns to its
// caller, and the registry is left as after a normal end (queued changes applied).
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

class EvtResult {
  public:
    static EvtResult Ok() { return EvtResult(); }
    static EvtResult Fail(std::string message) {
        EvtResult r;
        r.failed_ = true;
        r.error_ = std::move(message);
        return r;
    }
    bool ok() const { return !failed_; }
    const std::string& error() const { return error_; }

  private:
    bool failed_ = false;
    std::string error_;
};

// A listener: its identity and the call. The call may return void or an EvtResult.
template <class... Args>
struct EvtDelegate {
    engine::ListenerId id;
    std::function<EvtResult(Args...)> fn;

    EvtDelegate() = default;
    template <class F>
    EvtDelegate(engine::ListenerId listenerId, F f) : id(std::move(listenerId)) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, Args...>>)
            fn = [f = std::move(f)](Args... a) mutable {
                f(a...);
                return EvtResult::Ok();
            };
        else
            fn = std::move(f);
    }
};

template <class DT>
class EvtBase;

template <class... Args>
class EvtBase<EvtDelegate<Args...>> {
  public:
    using Delegate = EvtDelegate<Args...>;

    static void Register(const std::string& eventName, Delegate listener) {
        State& s = S();
        if (s.duringEnumerate_ > 0) {
            s.toRegister.push_back({eventName, std::move(listener)});
            return;
        }
        auto& list = s.listeners[eventName];
        for (const Delegate& d : list)
            if (d.id == listener.id) return;
        list.push_back(std::move(listener));
    }

    static void Unregister(const std::string& eventName, const engine::ListenerId& listener) {
        State& s = S();
        if (s.duringEnumerate_ > 0) {
            s.toUnregister.push_back({eventName, Delegate(listener, [](Args...) {})});
            return;
        }
        auto it = s.listeners.find(eventName);
        if (it == s.listeners.end()) return;
        auto& list = it->second;
        for (auto d = list.begin(); d != list.end(); ++d)
            if (d->id == listener) {
                list.erase(d);
                return;
            }
    }

    // Listeners registered under the name now (the dead included until the next dispatch).
    static int ListenerCount(const std::string& eventName) {
        const State& s = S();
        auto it = s.listeners.find(eventName);
        return it == s.listeners.end() ? 0 : static_cast<int>(it->second.size());
    }

  protected:
    static EvtResult DispatchToListeners(const std::string& eventName, Args... args) {
        State& s = S();
        set_duringEnumerate(s, s.duringEnumerate_ + 1);
        auto it = s.listeners.find(eventName);
        if (it == s.listeners.end()) {
            set_duringEnumerate(s, s.duringEnumerate_ - 1);
            return EvtResult::Ok();
        }
        // The list cannot change under us: every change is queued while the counter is above 0.
        auto& list = it->second;
        EvtResult result;
        bool sawDead = false;
        for (size_t i = list.size(); i-- > 0;) {
            const Delegate& d = list[i];
            if (d.id.owner && !engine::ObjectRegistry::Get(d.id.owner)) {
                sawDead = true;
                continue;
            }
            if (!d.fn) continue;
            result = d.fn(args...);
            if (!result.ok()) break;
        }
        if (sawDead && s.duringEnumerate_ == 1)
            std::erase_if(list, [](const Delegate& d) {
                return d.id.owner && !engine::ObjectRegistry::Get(d.id.owner);
            });
        set_duringEnumerate(s, s.duringEnumerate_ - 1);
        return result;
    }

  private:
    struct EventPair {
        std::string eventName;
        Delegate listener;
    };
    struct State {
        std::unordered_map<std::string, std::vector<Delegate>> listeners;
        std::vector<EventPair> toRegister;
        std::vector<EventPair> toUnregister;
        int duringEnumerate_ = 0;
    };
    static State& S() { return engine::ProcessState::Get<State>(); }

    static void set_duringEnumerate(State& s, int value) {
        s.duringEnumerate_ = value;
        if (value != 0) return;
        auto unregister = std::move(s.toUnregister);
        s.toUnregister.clear();
        for (const auto& p : unregister) Unregister(p.eventName, p.listener.id);
        auto reg = std::move(s.toRegister);
        s.toRegister.clear();
        for (auto& p : reg) Register(p.eventName, std::move(p.listener));
    }
};

template <class... Args>
class Evt : public EvtBase<EvtDelegate<Args...>> {
    static_assert(sizeof...(Args) <= 5, "events carry at most five arguments");

  public:
    static EvtResult Dispatch(const std::string& eventName, Args... args) {
        return Evt::DispatchToListeners(eventName, args...);
    }
};
