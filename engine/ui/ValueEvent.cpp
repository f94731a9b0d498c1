/*
 * Reads an event's calls from JSON and hands the usable ones to add, marked dynamic when they take
 * the event's value instead of a stored constant; a call whose argument doesn't fit its method is
 * reported and left out.
 */
#include "engine/ui/ValueEvent.h"

namespace engine::ui {

void ReadValueCalls(const nlohmann::json& j, ReadContext& ctx, CallArg::Kind valueKind,
                    const std::function<void(EventList::PersistentCall, bool dynamic)>& add) {
    if (!j.is_array()) return ReportType(ctx, "an array of calls", j);
    const std::string base = ctx.path;
    for (size_t i = 0; i < j.size(); ++i) {
        // Errors name the entry, such as base/2 for the third; the caller's path is put back after
        // the loop.
        ctx.path = base + "/" + std::to_string(i);
        EventList::PersistentCall call;
        const MethodInfo* m = nullptr;
        bool constant = false;
        if (!EventList::ReadCall(j[i], ctx, call, &m, &constant)) continue;
        bool dynamic = !constant;
        // With m still null, the call is added without a type check.
        if (m) {
            if (constant) {
                // An int constant 3 becomes 3.0f for a float method. A float for an int method
                // isn't converted and fails the next check.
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
