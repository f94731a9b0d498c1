#pragma once
#include <vector>

#include "engine/core/Descriptor.h"

namespace engine {

// One key of a curve: a value at a time, with the slopes the curve leaves and enters it by.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// What a curve gives outside its keys. Both keep the value of the nearest end key; ClampForever is
// the name some callers set explicitly.
enum class WrapMode { Clamp, ClampForever };

// A keyframed float curve: cubic Hermite between keys, flat (the end key's value) outside them.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Zero end tangents: a smooth start and stop, like the authoring tool's ease-in-out curve.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Keeps the keys in time order; returns the new key's index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Sets every tangent to the slope towards its neighbours, so the curve runs straight between keys.
    void MakeLinear();

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

  private:
    std::vector<Keyframe> keys_;  // sorted by time
};

// In content a curve is {"keys": [[time, value], [time, value, inTangent, outTangent], ...]}, with
// "tangents": "linear" for straight segments, or a shorthand {"easeInOut": [t0, v0, t1, v1]},
// {"linear": [t0, v0, t1, v1]}.
template <>
struct FieldCodec<AnimationCurve> {
    static void read(AnimationCurve& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(AnimationCurve& d, const AnimationCurve& s, const CopyContext&) { d = s; }
};

}  // namespace engine
