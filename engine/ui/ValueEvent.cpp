#include "engine/ui/ValueEvent.h"

namespace engine::ui {

void ReadValueCalls(const nlohmann::json& j, ReadContext& ctx, CallArg::Kind valueKind,
                    const std::function<void(EventList::PersistentCall, bool dynamic)>& add) {
    if (!j.is_array()) return ReportType(ctx, "an array of calls", j);
    const std::string base = ctx.path;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.path = base + "/" + std::to_string(i);
        const auto& e = j[i];
        if (!e.is_object() || !e.contains("target") || !e.contains("method") || !e["method"].is_string()) {
            ctx.Error("a call needs \"target\" and \"method\"");
            continue;
        }
        EventList::PersistentCall call;
        FieldCodec<Handle<GameObject>>::read(call.target, e["target"], ctx);
        const std::string written = e["method"].get<std::string>();
        call.method = written;
        if (auto dot = written.find('.'); dot != std::string::npos) {
            call.component = written.substr(0, dot);
            call.method = written.substr(dot + 1);
        }
        const bool constant = e.contains("arg");
        if (constant) {
            const auto& a = e["arg"];
            if (a.is_boolean())
                call.arg = CallArg::Bool(a.get<bool>());
            else if (a.is_number_integer())
                call.arg = CallArg::Int(a.get<int>());
            else if (a.is_number())
                call.arg = CallArg::Float(a.get<float>());
            else if (a.is_string())
                call.arg = CallArg::String(a.get<std::string>());
            else {
                ctx.Error("a call's \"arg\" is a bool, number or string");
                continue;
            }
        }
        bool dynamic = !constant;
        if (call.target) {
            const MethodInfo* m = nullptr;
            if (!EventList::ResolveTarget(call, &m)) {
                ctx.Error("no component of the target has a method \"" + written + "\"");
                continue;
            }
            if (constant) {
                if (m->argKind == CallArg::Kind::Float && call.arg.kind == CallArg::Kind::Int)
                    call.arg = CallArg::Float(static_cast<float>(call.arg.i));
                if (m->argKind != call.arg.kind) {
                    ctx.Error("method \"" + call.method + "\" takes " + KindName(m->argKind) +
                              ", the call gives " + KindName(call.arg.kind));
                    continue;
                }
            } else if (m->argKind == CallArg::Kind::None) {
                dynamic = false;  // a method without a parameter just runs
            } else if (m->argKind != valueKind) {
                ctx.Error("method \"" + call.method + "\" takes " + KindName(m->argKind) +
                          ", the event gives " + KindName(valueKind));
                continue;
            }
        }
        add(std::move(call), dynamic);
    }
    ctx.path = base;
}

}  // namespace engine::ui
