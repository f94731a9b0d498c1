#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// In content: "float", "bool", "trigger".
enum class AnimatorControllerParameterType { Float, Bool, Trigger };
// In content: "if", "ifNot" (bools and triggers), "greater", "less" (floats).
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

template <>
struct FieldCodec<AnimatorControllerParameterType> {
    static void read(AnimatorControllerParameterType& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(AnimatorControllerParameterType& d, const AnimatorControllerParameterType& s,
                     const CopyContext&) {
        d = s;
    }
};
template <>
struct FieldCodec<AnimatorConditionMode> {
    static void read(AnimatorConditionMode& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(AnimatorConditionMode& d, const AnimatorConditionMode& s, const CopyContext&) { d = s; }
};

struct AnimatorControllerParameter {
    ENGINE_RECORD_BODY(AnimatorControllerParameter)
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    ENGINE_RECORD_BODY(AnimatorCondition)
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// A move from one state to another when every condition holds and, with an exit time, once the
// state's normalised time has reached it. `from` "*" is any state.
struct AnimatorStateTransition {
    ENGINE_RECORD_BODY(AnimatorStateTransition)
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = true;  // any-state transitions only

    // Filled when read.
    int fromIndex = -1;  // -1: any state
    int toIndex = -1;
    std::vector<int> parameterIndices;
};

struct AnimatorState {
    ENGINE_RECORD_BODY(AnimatorState)
    std::string name;
    AssetRef<AnimationClip> motion;  // may be empty: the state poses nothing
    float speed = 1;
};

// States, parameters and transitions of an animator, authored in content/assets:
// {"type": "AnimatorController", "fields": {"parameters": [...], "states": [...],
//  "transitions": [...], "entryState": "Idle"}}.
class AnimatorController : public DataAsset {
    ENGINE_ASSET(AnimatorController)
  public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    std::string entryState;  // empty: the first state

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
    int entryIndex() const;
};

}  // namespace engine
