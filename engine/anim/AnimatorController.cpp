/*
 * Turns authored JSON into animator controllers and checks their cross-references while reading.
 * Enum values are looked up in tables of names, while the readers for `states` and `transitions`
 * wrap the plain field reader: the plain one fills the vector, then the wrapper validates it.
 * Transitions come out with their state and parameter names resolved to indices, which stay right
 * only while the `states` and `parameters` vectors keep their order. The checks carry on after a
 * problem, so one read can report several.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
// Leaves `v` as it was when nothing matches, whether `j` is an unknown string or no string at all;
// both end in the same type report.
template <class E, size_t N>
void ReadNamed(E& v, const nlohmann::json& j, ReadContext& ctx, const std::pair<const char*, E> (&names)[N]) {
    if (j.is_string())
        for (const auto& [name, value] : names)
            if (j == name) {
                v = value;
                return;
            }
    std::string list;
    // The first name opens with a bare quote and later ones with a comma, so kParameterTypes
    // gives: "float", "bool", "trigger".
    for (const auto& [name, value] : names) list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    ReportType(ctx, ("one of " + list).c_str(), j);
}

// An enumerator without a row in its table cannot be written in content. Row order is also the
// order of names in the error.
const std::pair<const char*, AnimatorControllerParameterType> kParameterTypes[] = {
    {"float", AnimatorControllerParameterType::Float},
    {"bool", AnimatorControllerParameterType::Bool},
    {"trigger", AnimatorControllerParameterType::Trigger}};
const std::pair<const char*, AnimatorConditionMode> kModes[] = {{"if", AnimatorConditionMode::If},
                                                                {"ifNot", AnimatorConditionMode::IfNot},
                                                                {"greater", AnimatorConditionMode::Greater},
                                                                {"less", AnimatorConditionMode::Less}};

// The transitions are checked against the states and parameters, which the reader has met by then:
// content objects are read in key order, and "entryState", "parameters" and "states" sort before
// "transitions".
MemberInfo TransitionsField() {
    MemberInfo m = MakeField<AnimatorController>("transitions", &AnimatorController::transitions);
    // Saved before the field's reader is replaced, and captured by value because the lambda
    // outlives this call.
    auto plain = m.field->read;
    m.field->read = [plain](void* owner, const nlohmann::json& j, ReadContext& ctx) {
        plain(owner, j, ctx);
        auto& c = *static_cast<AnimatorController*>(owner);
        const std::string base = ctx.path;
        for (size_t i = 0; i < c.transitions.size(); ++i) {
            auto& t = c.transitions[i];
            // Errors in the third transition are reported under base + "/2". The path is put back
            // after the loop so that later errors are not placed under a transition.
            ctx.path = base + "/" + std::to_string(i);
            // -1 results from "*" as well as from an unknown name, so the check below has to look
            // at the name too.
            t.fromIndex = t.from == "*" ? -1 : c.FindState(t.from);
            t.toIndex = c.FindState(t.to);
            if (t.from != "*" && t.fromIndex < 0) ctx.Error("no state \"" + t.from + "\" to leave");
            if (t.toIndex < 0) ctx.Error("no state \"" + t.to + "\" to enter");
            if (t.conditions.empty() && !t.hasExitTime)
                ctx.Error("a transition needs a condition or an exit time");
            // Rebuilt from empty, so reading into the same object again does not append to old
            // indices.
            t.parameterIndices.clear();
            for (const auto& cond : t.conditions) {
                const int p = c.FindParameter(cond.parameter);
                // Pushed even when it is -1, to keep parameterIndices[k] in step with
                // conditions[k]; the `continue` below then keeps -1 from indexing `parameters`.
                t.parameterIndices.push_back(p);
                if (p < 0) {
                    ctx.Error("no parameter \"" + cond.parameter + "\"");
                    continue;
                }
                const bool isFloat = c.parameters[p].type == AnimatorControllerParameterType::Float;
                const bool floatMode =
                    cond.mode == AnimatorConditionMode::Greater || cond.mode == AnimatorConditionMode::Less;
                // A mismatch either way is an error: a float with "if" gives true != false, a bool
                // with "greater" gives false != true.
                if (isFloat != floatMode)
                    ctx.Error("\"" + cond.parameter + "\" is " +
                              (isFloat ? "a float: use \"greater\" or \"less\""
                                       : "not a float: use \"if\" or \"ifNot\""));
            }
        }
        ctx.path = base;
    };
    return m;
}

// "entryState" sorts before "states", so the entry is checked once the states are in.
MemberInfo StatesField() {
    MemberInfo m = MakeField<AnimatorController>("states", &AnimatorController::states);
    auto plain = m.field->read;
    m.field->read = [plain](void* owner, const nlohmann::json& j, ReadContext& ctx) {
        plain(owner, j, ctx);
        auto& c = *static_cast<AnimatorController*>(owner);
        // FindState returns the first match, so a state that does not get its own index back is a
        // repeat. With "Idle" at 0 and 2, the lookup for 2 gives 0 and only the later one is
        // reported.
        for (size_t i = 0; i < c.states.size(); ++i)
            if (c.FindState(c.states[i].name) != static_cast<int>(i))
                ctx.Error("two states are named \"" + c.states[i].name + "\"");
        if (!c.entryState.empty() && c.FindState(c.entryState) < 0)
            ctx.Error("the entry state \"" + c.entryState + "\" is not among the states");
    };
    return m;
}
}  // namespace

void FieldCodec<AnimatorControllerParameterType>::read(AnimatorControllerParameterType& v,
                                                       const nlohmann::json& j, ReadContext& ctx) {
    ReadNamed(v, j, ctx, kParameterTypes);
}
void FieldCodec<AnimatorConditionMode>::read(AnimatorConditionMode& v, const nlohmann::json& j,
                                             ReadContext& ctx) {
    ReadNamed(v, j, ctx, kModes);
}

// fromIndex, toIndex and parameterIndices are left out of the transition's fields because
// TransitionsField computes them. StatesField and TransitionsField stand in for ENGINE_FIELD to
// attach their checks.
ENGINE_DESCRIBE_RECORD(AnimatorControllerParameter, ENGINE_FIELD(name), ENGINE_FIELD(type),
                       ENGINE_FIELD(defaultFloat), ENGINE_FIELD(defaultBool))
ENGINE_DESCRIBE_RECORD(AnimatorCondition, ENGINE_FIELD(parameter), ENGINE_FIELD(mode),
                       ENGINE_FIELD(threshold))
ENGINE_DESCRIBE_RECORD(AnimatorStateTransition, ENGINE_FIELD(from), ENGINE_FIELD(to),
                       ENGINE_FIELD(conditions), ENGINE_FIELD(hasExitTime), ENGINE_FIELD(exitTime),
                       ENGINE_FIELD(canTransitionToSelf))
ENGINE_DESCRIBE_RECORD(AnimatorState, ENGINE_FIELD(name), ENGINE_FIELD(motion), ENGINE_FIELD(speed))
ENGINE_DESCRIBE_ASSET(AnimatorController, DataAsset, ENGINE_FIELD(parameters), StatesField(),
                      TransitionsField(), ENGINE_FIELD(entryState))

int AnimatorController::FindState(const std::string& name) const {
    // The first match wins, which the duplicate check in StatesField relies on.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// -1 means there is no state to start in: the list is empty or the named entry is not in it. With
// states "Idle" and "Run", an empty entry gives 0 and "Run" gives 1.
int AnimatorController::entryIndex() const {
    if (states.empty()) return -1;
    if (entryState.empty()) return 0;
    return FindState(entryState);
}

}  // namespace engine
