#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Descriptor.h"

namespace engine {

// A key's value in content: a number, an array of 2 to 4 numbers, a colour "#RRGGBB[AA]" (four
// numbers), or any other text (a sprite's content path).
struct AnimValue {
    float v[4] = {0, 0, 0, 0};
    int size = 0;      // numbers held; 0 for a text value
    std::string text;  // sprite path
};
template <>
struct FieldCodec<AnimValue> {
    static void read(AnimValue& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(AnimValue& d, const AnimValue& s, const CopyContext&) { d = s; }
};

struct TrackKey {
    float time = 0;
    AnimValue value;
};

enum class TrackInterpolation { Linear, Smooth, Step };

// One animated property of the object or of a child: keys over the clip's time. In content:
// {"path": "lid", "component": "SpriteRenderer", "property": "alpha", "interpolation": "smooth",
//  "keys": [[0, 1], [0.5, 0]]}; a key is [time, value] or {"time", "value"}.
struct AnimationTrack {
    std::string path;       // child path from the animated object, "" for the object itself
    std::string component;  // type name; empty: "Transform" for local*, else the first one that has it
    std::string property;   // "localPosition", "localScale", "localEulerAngles", "color", "alpha", "sprite",
                            // or a described field
    TrackInterpolation interpolation = TrackInterpolation::Linear;
    std::vector<TrackKey> keys;

    // Filled when read: one curve per number (none for a text track) and the property's writer,
    // or null when the track writes a described field.
    int arity = 0;
    std::vector<AnimationCurve> curves;
    const struct AnimatableProperty* bound = nullptr;
    const TypeInfo* componentType = nullptr;  // null for the transform
};
template <>
struct FieldCodec<AnimationTrack> {
    static void read(AnimationTrack& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(AnimationTrack& d, const AnimationTrack& s, const CopyContext&) { d = s; }
};

// A call by name at a time of a clip, on the components of the animated object.
struct AnimationEvent {
    ENGINE_RECORD_BODY(AnimationEvent)
    float time = 0;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

// Keyframed tracks and events, authored in content/assets ({"type": "AnimationClip", ...}).
class AnimationClip : public DataAsset {
    ENGINE_ASSET(AnimationClip)
  public:
    float duration = 0;  // 0: the time of the last key or event
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    float length() const;
    bool isLooping() const { return loop; }
    void OnEnable() override;  // sorts the events
};

// Where an animated property is written. Built in: Transform.localPosition, localScale,
// localEulerAngles; SpriteRenderer and TextLabel color, alpha; SpriteRenderer.sprite. Other
// components can register theirs; a described field of a component (a float, a vector, a colour
// or a text) is animatable without registering, through its descriptor.
struct AnimatableProperty {
    std::string component;  // type name ("Transform" for the transform)
    std::string property;
    int arity = 1;  // numbers per key, 0 for text
    // `target` is null for Transform properties.
    std::function<void(GameObject& object, Component* target, const AnimValue& value)> apply;
};
class AnimatableProperties {
  public:
    static void Register(AnimatableProperty property);
    static const AnimatableProperty* Find(const std::string& component, const std::string& property);
};

namespace anim_detail {
// Samples every track of `clip` at `time` (seconds, already wrapped) onto `root` and its children.
void ApplyClip(GameObject& root, const AnimationClip& clip, float time);
// Calls the events with times in [from, to) of the unwrapped state time on `root`'s components.
// Returns false when the receiver `alive` reports that the player went away meanwhile.
bool FireEvents(GameObject& root, const AnimationClip& clip, double from, double to,
                const std::function<bool()>& alive);
// The clip time for an unwrapped state time.
float ClipTime(const AnimationClip& clip, double stateTime);
}  // namespace anim_detail

}  // namespace engine
