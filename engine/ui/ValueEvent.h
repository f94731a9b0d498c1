#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EventList.h"

namespace engine::ui {

namespace detail {
template <class T>
struct ValueKind;
template <>
struct ValueKind<float> {
    static constexpr CallArg::Kind kind = CallArg::Kind::Float;
    static CallArg Arg(float v) { return CallArg::Float(v); }
};
template <>
struct ValueKind<int> {
    static constexpr CallArg::Kind kind = CallArg::Kind::Int;
    static CallArg Arg(int v) { return CallArg::Int(v); }
};
template <>
struct ValueKind<bool> {
    static constexpr CallArg::Kind kind = CallArg::Kind::Bool;
    static CallArg Arg(bool v) { return CallArg::Bool(v); }
};
}  // namespace detail

// A control's value-changed event: authored calls first, then listeners added by code, each in
// insertion order. An authored call without "arg" is handed the new value (its method takes a
// value of the event's type); one with "arg" calls with that constant, as a plain event list does.
template <class T>
class ValueEvent {
  public:
    struct PersistentCall {
        EventList::PersistentCall call;
        bool dynamic = true;  // takes the event's value
    };

    void AddListener(ListenerId id, std::function<void(T)> fn) {
        runtime_.emplace_back(std::move(id), std::move(fn));
    }
    void RemoveListener(const ListenerId& id) {
        std::erase_if(runtime_, [&](const auto& e) { return e.first == id; });
    }
    void RemoveAllListeners() { runtime_.clear(); }
    void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    int listenerCount() const { return static_cast<int>(runtime_.size()); }

    void Invoke(T value) const {
        const auto persistent = persistent_;  // a listener may change the lists
        for (const auto& p : persistent) {
            const MethodInfo* m = nullptr;
            if (Component* c = EventList::ResolveTarget(p.call, &m))
                m->call(*c, p.dynamic ? detail::ValueKind<T>::Arg(value) : p.call.arg);
        }
        const auto runtime = runtime_;
        for (const auto& [id, fn] : runtime)
            if (fn) fn(value);
    }

  private:
    std::vector<PersistentCall> persistent_;
    std::vector<std::pair<ListenerId, std::function<void(T)>>> runtime_;
};

}  // namespace engine::ui

namespace engine {
template <class T>
struct FieldCodec<ui::ValueEvent<T>> {
    static void read(ui::ValueEvent<T>& v, const nlohmann::json& j, ReadContext& ctx) {
        EventList::ReadCalls(j, ctx, ui::detail::ValueKind<T>::kind,
                             [&](EventList::PersistentCall call, bool takesValue) {
                                 v.AddPersistentCall({std::move(call), takesValue});
                             });
    }
    static void copy(ui::ValueEvent<T>& d, const ui::ValueEvent<T>& s, const CopyContext& ctx) {
        d = ui::ValueEvent<T>{};
        for (auto p : s.persistentCalls()) {
            EventList::RemapCall(p.call, ctx);
            d.AddPersistentCall(std::move(p));
        }
    }
};
}  // namespace engine
