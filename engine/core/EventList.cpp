/*
 * Runs an event's calls and turns authored JSON into them. ReadCalls hands each array entry to
 * ReadCall, checks its argument against the method's parameter and passes good calls to a
 * callback, which for a plain list appends them. Invoke looks up component and method again
 * through ResolveTarget on every run, so nothing found at load time is kept. Copying rebuilds the
 * list and sends each persistent call through RemapCall.
 */
#include "engine/core/EventList.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

void EventList::AddListener(ListenerId id, std::function<void()> fn) {
    runtime_.emplace_back(std::move(id), std::move(fn));
}

// Removes every entry with this id, since AddListener accepts the same id more than once.
void EventList::RemoveListener(const ListenerId& id) {
    std::erase_if(runtime_, [&](const auto& entry) { return entry.first == id; });
}

void EventList::RemoveAllListeners() {
    runtime_.clear();
}

// Tries components in the object's order, passing over those being destroyed. `method` is written
// only on success, so a caller that reads it afterwards must set it to null first.
Component* EventList::ResolveTarget(const PersistentCall& call, const MethodInfo** method) {
    GameObject* go = call.target.get();
    if (!go) return nullptr;
    for (Component* c : go->components()) {
        if (c->destroying()) continue;
        if (!call.component.empty()) {
            const TypeInfo* t = TypeRegistry::Find(call.component);
            // An unregistered type name matches no component, so the search ends in null.
            if (!t || !t->Is(*c)) continue;
        }
        if (const MethodInfo* m = c->type().FindMethod(call.method)) {
            if (method) *method = m;
            return c;
        }
    }
    return nullptr;
}

void EventList::Invoke() const {
    // Copies, so a listener may change the list while it runs.
    const auto persistent = persistent_;
    for (const auto& call : persistent) {
        const MethodInfo* m = nullptr;
        // Resolving just before the call takes earlier calls into account: a component they marked
        // as destroying is skipped silently.
        if (Component* c = ResolveTarget(call, &m)) m->call(*c, call.arg);
    }
    // Copied after the persistent calls, so a listener added by one of them still runs in this
    // pass, while one added by a listener waits for the next Invoke.
    const auto runtime = runtime_;
    // A listener whose owner is gone would run on a destroyed object: it is skipped.
    for (const auto& [id, fn] : runtime)
        if (fn && (!id.owner || ObjectRegistry::Get(id.owner))) fn();
}

bool EventList::ReadCall(const nlohmann::json& e, ReadContext& ctx, PersistentCall& call,
                         const MethodInfo** method, bool* hasArg) {
    *method = nullptr;
    *hasArg = false;
    if (!e.is_object() || !e.contains("target") || !e.contains("method") || !e["method"].is_string()) {
        ctx.Error("a call needs \"target\" and \"method\"");
        return false;
    }
    FieldCodec<Handle<GameObject>>::read(call.target, e["target"], ctx);
    const std::string written = e["method"].get<std::string>();
    call.method = written;
    // Only the first dot splits: "Door.Open" gives component "Door" and method "Open", and "A.B.C"
    // looks for "B.C" on "A".
    if (auto dot = written.find('.'); dot != std::string::npos) {
        call.component = written.substr(0, dot);
        call.method = written.substr(dot + 1);
    }
    if (e.contains("arg")) {
        *hasArg = true;
        const auto& a = e["arg"];
        // Integers are tested before numbers because is_number also accepts them: 3 becomes an
        // Int, 3.0 a Float.
        if (a.is_boolean())
            call.arg = CallArg::Bool(a.get<bool>());
        else if (a.is_number_integer())
            call.arg = CallArg::Int(a.get<int>());
        else if (a.is_number())
            call.arg = CallArg::Float(a.get<float>());
        else if (a.is_string())
            call.arg = CallArg::String(a.get<std::string>());
        else if (a.is_object() && a.contains("object")) {
            Handle<GameObject> obj;
            FieldCodec<Handle<GameObject>>::read(obj, a["object"], ctx);
            call.arg.kind = CallArg::Kind::Object;
            call.arg.object = obj.get();
        } else {
            ctx.Error("a call's \"arg\" is a bool, number, string or {\"object\": ref}");
            return false;
        }
    }
    // A target that did not resolve skips this check, and its call is still accepted.
    if (call.target && !ResolveTarget(call, method)) {
        ctx.Error("no component of the target has a method \"" + written + "\"");
        return false;
    }
    return true;
}

void EventList::ReadCalls(const nlohmann::json& j, ReadContext& ctx, CallArg::Kind valueKind,
                          const std::function<void(PersistentCall, bool takesValue)>& add) {
    if (!j.is_array()) return ReportType(ctx, "an array of calls", j);
    // Each entry's index is appended to the path so an error points at it, as in base + "/2"; the
    // caller's path is put back at the end. A bad entry is dropped without stopping the rest.
    const std::string base = ctx.path;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.path = base + "/" + std::to_string(i);
        PersistentCall call;
        const MethodInfo* m = nullptr;
        bool hasArg = false;
        if (!ReadCall(j[i], ctx, call, &m, &hasArg)) continue;
        const bool constant = hasArg || valueKind == CallArg::Kind::None;
        bool takesValue = !constant;
        // Without a resolved method there is no parameter kind to compare, so the call is added
        // unchecked.
        if (m) {
            if (constant) {
                // An int written where a float is wanted is fine; anything else is a mistake.
                if (m->argKind == CallArg::Kind::Float && call.arg.kind == CallArg::Kind::Int)
                    call.arg = CallArg::Float(static_cast<float>(call.arg.i));
                // After the conversion above, 2 for a float parameter passes as 2.0, but 2.5 for
                // an int parameter is reported.
                if (m->argKind != call.arg.kind) {
                    ctx.Error("method \"" + call.method + "\" takes " + KindName(m->argKind) +
                              ", the call gives " + KindName(call.arg.kind));
                    continue;
                }
            } else if (m->argKind == CallArg::Kind::None) {
                takesValue = false;  // a method without a parameter just runs
            } else if (m->argKind != valueKind) {
                ctx.Error("method \"" + call.method + "\" takes " + KindName(m->argKind) +
                          ", the event gives " + KindName(valueKind));
                continue;
            }
        }
        add(std::move(call), takesValue);
    }
    ctx.path = base;
}

void EventList::RemapCall(PersistentCall& call, const CopyContext& ctx) {
    // The source is a separate temporary handle, so the codec never reads the one it is writing.
    FieldCodec<Handle<GameObject>>::copy(call.target, Handle<GameObject>(call.target), ctx);
    if (call.arg.kind == CallArg::Kind::Object) {
        Handle<Object> o;
        FieldCodec<Handle<Object>>::copy(o, call.arg.object, ctx);
        call.arg.object = o;
    }
}

void FieldCodec<EventList>::read(EventList& v, const nlohmann::json& j, ReadContext& ctx) {
    // The flag can be ignored: with kind None every call counts as constant, so it is always
    // false. Calls are appended to those `v` already holds.
    EventList::ReadCalls(j, ctx, CallArg::Kind::None,
                         [&](EventList::PersistentCall call, bool) { v.AddPersistentCall(std::move(call)); });
}

void FieldCodec<EventList>::copy(EventList& d, const EventList& s, const CopyContext& ctx) {
    // Clears both lists of `d`. Only persistent calls are copied, so run-time listeners of `s`
    // must be added to the copy by code.
    d = EventList{};
    for (auto call : s.persistentCalls()) {
        EventList::RemapCall(call, ctx);
        d.AddPersistentCall(std::move(call));
    }
}

}  // namespace engine
