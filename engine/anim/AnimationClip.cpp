/*
 * Turns keyframed clips read from JSON into values written on game objects, and calls component
 * methods by name at set times. Reading a track sorts and checks its keys, finds its writer and
 * builds one curve per number; ApplyClip later samples these and writes through a registered
 * property or a described field. ApplyClip expects time already wrapped by ClipTime, while
 * FireEvents needs the unwrapped time to tell one lap from the next. The property table is shared,
 * so a registration has to come before the reading of tracks that rely on it.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/render/SpriteRenderer.h"

namespace engine {

ENGINE_DESCRIBE_RECORD(AnimationEvent, ENGINE_FIELD(time), ENGINE_FIELD(functionName),
                       ENGINE_FIELD(intParameter), ENGINE_FIELD(floatParameter),
                       ENGINE_FIELD(stringParameter))
ENGINE_DESCRIBE_ASSET(AnimationClip, DataAsset, ENGINE_FIELD(duration), ENGINE_FIELD(loop),
                      ENGINE_FIELD(tracks), ENGINE_FIELD(events))

// ---- values ----------------------------------------------------------------------------------

void FieldCodec<AnimValue>::read(AnimValue& v, const nlohmann::json& j, ReadContext& ctx) {
    // Clears whatever a reused value held. Size then stays 0 unless numbers are read, and that is
    // what marks a text value.
    v = AnimValue{};
    if (j.is_number()) {
        v.v[0] = j.get<float>();
        v.size = 1;
    } else if (j.is_array() && j.size() >= 2 && j.size() <= 4 &&
               std::all_of(j.begin(), j.end(), [](const nlohmann::json& x) { return x.is_number(); })) {
        for (size_t i = 0; i < j.size(); ++i) v.v[i] = j[i].get<float>();
        v.size = static_cast<int>(j.size());
    } else if (j.is_string() && !j.get<std::string>().empty() && j.get<std::string>()[0] == '#') {
        // A leading # selects the colour reading, so a text value such as a sprite path cannot
        // begin with that character.
        Color c;
        FieldCodec<Color>::read(c, j, ctx);
        v.v[0] = c.r, v.v[1] = c.g, v.v[2] = c.b, v.v[3] = c.a;
        v.size = 4;
    } else if (j.is_string()) {
        v.text = j.get<std::string>();
    } else {
        ReportType(ctx, "a number, 2 to 4 numbers, a colour or a text", j);
    }
}

// ---- properties ------------------------------------------------------------------------------

namespace {
using PropertyMap = std::map<std::pair<std::string, std::string>, AnimatableProperty>;

Color ToColor(const AnimValue& v) {
    return {v.v[0], v.v[1], v.v[2], v.v[3]};
}

// The casts are unchecked: the caller must pass a component of type R, which ApplyClip ensures by
// matching the type first. The alpha writer leaves the other channels alone, so a colour track and
// an alpha track can share a target, the later one in the clip deciding the alpha.
template <class R>
void AddColourProperties(PropertyMap& m, const std::string& type) {
    m[{type, "color"}] = {type, "color", 4, [](GameObject&, Component* c, const AnimValue& v) {
                              static_cast<R*>(c)->color = ToColor(v);
                          }};
    m[{type, "alpha"}] = {type, "alpha", 1, [](GameObject&, Component* c, const AnimValue& v) {
                              static_cast<R*>(c)->color.a = v.v[0];
                          }};
}

PropertyMap& Properties() {
    // Built on first use, so it is ready even for a registration made during static
    // initialisation. Map nodes do not move when entries are added, which keeps the pointers
    // stored in tracks valid.
    static PropertyMap map = [] {
        PropertyMap m;
        m[{"Transform", "localPosition"}] = {"Transform", "localPosition", 3,
                                             [](GameObject& g, Component*, const AnimValue& v) {
                                                 g.transform().set_localPosition({v.v[0], v.v[1], v.v[2]});
                                             }};
        m[{"Transform", "localScale"}] = {"Transform", "localScale", 3,
                                          [](GameObject& g, Component*, const AnimValue& v) {
                                              g.transform().set_localScale({v.v[0], v.v[1], v.v[2]});
                                          }};
        m[{"Transform", "localEulerAngles"}] = {
            "Transform", "localEulerAngles", 3, [](GameObject& g, Component*, const AnimValue& v) {
                g.transform().set_localEulerAngles({v.v[0], v.v[1], v.v[2]});
            }};
        AddColourProperties<SpriteRenderer>(m, "SpriteRenderer");
        AddColourProperties<TextLabel>(m, "TextLabel");
        m[{"SpriteRenderer", "sprite"}] = {"SpriteRenderer", "sprite", 0,
                                           [](GameObject&, Component* c, const AnimValue& v) {
                                               static_cast<SpriteRenderer*>(c)->sprite = v.text;
                                           }};
        return m;
    }();
    return map;
}

// A described field written through its codec, for properties nobody registered.
class QuietContext : public ReadContext {
  public:
    // There is no scene to look names up in while a clip plays, so object references resolve to
    // null.
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    void Error(const std::string& message) override { error = message; }
    std::string error;
};

const FieldInfo* DescribedField(const TypeInfo& type, const std::string& name) {
    return type.FindField(name);
}

// Reverses the reading of an AnimValue so a field codec can take it: one number becomes a bare
// number, several become an array, and a colour comes out as four numbers, not as # text.
nlohmann::json ToJson(const AnimValue& v) {
    if (v.size == 0) return v.text;
    if (v.size == 1) return v.v[0];
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < v.size; ++i) a.push_back(v.v[i]);
    return a;
}
}  // namespace

void AnimatableProperties::Register(AnimatableProperty property) {
    // The key is copied out before the property is moved from. Registering the same pair again
    // assigns into the existing entry, so tracks already bound to it use the new writer.
    auto key = std::make_pair(property.component, property.property);
    Properties()[key] = std::move(property);
}

const AnimatableProperty* AnimatableProperties::Find(const std::string& component,
                                                     const std::string& property) {
    auto& m = Properties();
    auto it = m.find({component, property});
    return it == m.end() ? nullptr : &it->second;
}

// ---- tracks ----------------------------------------------------------------------------------

void FieldCodec<AnimationTrack>::read(AnimationTrack& t, const nlohmann::json& j, ReadContext& ctx) {
    t = AnimationTrack{};
    if (!j.is_object()) return ReportType(ctx, "a track object", j);
    // The path is rebuilt from this base for each entry, so an error names the exact place, such
    // as base/keys/3, and it is restored once the loop ends.
    const std::string base = ctx.path;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        ctx.path = base + "/" + k;
        if (k == "path" || k == "component" || k == "property") {
            std::string& dst = k == "path" ? t.path : k == "component" ? t.component : t.property;
            FieldCodec<std::string>::read(dst, it.value(), ctx);
        } else if (k == "interpolation") {
            const auto& s = it.value();
            if (s == "linear")
                t.interpolation = TrackInterpolation::Linear;
            else if (s == "smooth")
                t.interpolation = TrackInterpolation::Smooth;
            else if (s == "step")
                t.interpolation = TrackInterpolation::Step;
            else
                ctx.Error("\"interpolation\" is \"linear\", \"smooth\" or \"step\"");
        } else if (k == "keys") {
            if (!it.value().is_array()) {
                ReportType(ctx, "an array of keys", it.value());
                continue;
            }
            for (size_t i = 0; i < it.value().size(); ++i) {
                const auto& e = it.value()[i];
                ctx.path = base + "/keys/" + std::to_string(i);
                TrackKey key;
                if (e.is_array() && e.size() == 2 && e[0].is_number()) {
                    key.time = e[0].get<float>();
                    FieldCodec<AnimValue>::read(key.value, e[1], ctx);
                } else if (e.is_object() && e.contains("time") && e["time"].is_number() &&
                           e.contains("value")) {
                    key.time = e["time"].get<float>();
                    FieldCodec<AnimValue>::read(key.value, e["value"], ctx);
                } else {
                    ReportType(ctx, "a key [time, value]", e);
                    // A malformed key is reported and dropped, while the remaining keys are still
                    // read.
                    continue;
                }
                t.keys.push_back(key);
            }
        } else {
            ctx.Error("a track has no key \"" + k + "\"");
        }
    }
    ctx.path = base;
    if (t.property.empty()) return ctx.Error("a track needs a \"property\"");
    if (t.keys.empty()) return ctx.Error("the track of \"" + t.property + "\" has no keys");
    // Sampling and length() rely on keys in time order. The stable sort keeps keys with equal
    // times as authored, so a step track takes the later of the two.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const TrackKey& a, const TrackKey& b) { return a.time < b.time; });
    t.arity = t.keys.front().value.size;
    for (const auto& key : t.keys)
        if (key.value.size != t.arity)
            return ctx.Error("the keys of \"" + t.property + "\" hold values of different sizes");

    // Which component and writer: a registered property, else a described field.
    if (t.component.empty() && AnimatableProperties::Find("Transform", t.property)) t.component = "Transform";
    if (!t.component.empty()) {
        // A registered writer is preferred. Without one, the component's described field is used,
        // a way that is closed to Transform because its componentType stays null.
        t.bound = AnimatableProperties::Find(t.component, t.property);
        if (t.component != "Transform") {
            t.componentType = TypeRegistry::Find(t.component);
            if (!t.componentType || !t.componentType->isComponent())
                return ctx.Error("no component type \"" + t.component + "\"");
        }
        if (!t.bound) {
            if (!t.componentType || !DescribedField(*t.componentType, t.property))
                return ctx.Error(t.component + " has no animatable property \"" + t.property + "\"");
        }
    } else {
        // With no component named, it is enough here that some type has registered the property;
        // ApplyClip picks the actual component on the target.
        bool any = false;
        for (auto& [key, p] : Properties()) any = any || key.second == t.property;
        if (!any)
            return ctx.Error("no component has the animatable property \"" + t.property +
                             "\"; name its \"component\"");
    }
    if (t.bound && t.bound->arity != t.arity)
        return ctx.Error(
            "\"" + t.property + "\" takes " +
            (t.bound->arity == 0 ? std::string("a text") : std::to_string(t.bound->arity) + " numbers") +
            " per key");
    // Splits the keys by number: [0, [1, 2, 3]] and [1, [4, 5, 6]] give three curves, running 1 to
    // 4, 2 to 5 and 3 to 6. A text track has arity 0 and gets none.
    for (int c = 0; c < t.arity; ++c) {
        std::vector<Keyframe> keys;
        for (const auto& key : t.keys) keys.push_back({key.time, key.value.v[c], 0, 0});
        AnimationCurve curve(std::move(keys));
        if (t.interpolation == TrackInterpolation::Linear) curve.MakeLinear();
        t.curves.push_back(std::move(curve));
    }
}

// ---- clips -----------------------------------------------------------------------------------

void AnimationClip::OnEnable() {
    // Events are fired in list order, so this makes them run by time; those with equal times keep
    // their authored order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

float AnimationClip::length() const {
    // A positive duration wins even over later keys. Otherwise a last key at 0.5 and an event at
    // 0.8 give 0.8.
    if (duration > 0) return duration;
    float end = 0;
    for (const auto& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

namespace anim_detail {

float ClipTime(const AnimationClip& clip, double stateTime) {
    const double len = clip.length();
    // Also keeps fmod from dividing by zero on an empty clip.
    if (len <= 0) return 0;
    // With a length of 2, a state time of 5 becomes 1 when looping and 2 when not; exactly 2 wraps
    // to 0. Negative times become 0 both ways.
    if (clip.loop) return static_cast<float>(std::fmod(std::max(0.0, stateTime), len));
    return static_cast<float>(std::clamp(stateTime, 0.0, len));
}

namespace {
// The track must have at least one key, which ApplyClip checks beforehand. Text has no curves to
// evaluate, so it steps from key to key whatever interpolation was asked for.
AnimValue Sample(const AnimationTrack& t, float time) {
    AnimValue v;
    v.size = t.arity;
    if (t.arity == 0 || t.interpolation == TrackInterpolation::Step) {
        // The last key at or before the time (the first key before it).
        const TrackKey* k = &t.keys.front();
        for (const auto& key : t.keys)
            if (key.time <= time) k = &key;
        return k->value;
    }
    for (int c = 0; c < t.arity; ++c) v.v[c] = t.curves[c].Evaluate(time);
    return v;
}

void WriteDescribed(Component& c, const AnimationTrack& t, const AnimValue& v) {
    QuietContext ctx;
    // Wraps the value in an object with a single field and reads it as content would be, so the
    // field's own codec does the conversion and the other fields keep their values.
    nlohmann::json fields = nlohmann::json::object();
    fields[t.property] = ToJson(v);
    c.type().ReadFields(static_cast<void*>(&c), fields, ctx);
    if (!ctx.error.empty()) Log::Error("animation: " + c.type().name() + "." + t.property + ": " + ctx.error);
}
}  // namespace

void ApplyClip(GameObject& root, const AnimationClip& clip, float time) {
    // Tracks are written in list order, so when two set the same property the later one stays.
    for (const auto& t : clip.tracks) {
        if (t.keys.empty()) continue;
        GameObject* target = &root;
        if (!t.path.empty()) {
            Transform* child = root.transform().Find(t.path);
            if (!child) continue;  // a missing child is skipped, like a missing optional part
            target = child->gameObject();
        }
        const AnimValue v = Sample(t, time);
        // Transform writers take the object itself and no component, so the search below is
        // skipped.
        if (t.component == "Transform") {
            if (t.bound) t.bound->apply(*target, nullptr, v);
            continue;
        }
        for (Component* c : target->components()) {
            if (c->destroying()) continue;
            if (!t.component.empty()) {
                if (!t.componentType || !t.componentType->Is(*c)) continue;
                if (t.bound)
                    t.bound->apply(*target, c, v);
                else
                    WriteDescribed(*c, t, v);
                // Just the first live component that matches is written, even if the object has
                // several of that type.
                break;
            }
            // No component named: the first one that has the property.
            if (const AnimatableProperty* p = AnimatableProperties::Find(c->type().name(), t.property)) {
                p->apply(*target, c, v);
                break;
            }
            // Reached when this component's type has nothing registered under that name but does
            // describe such a field.
            if (DescribedField(c->type(), t.property)) {
                WriteDescribed(*c, t, v);
                break;
            }
        }
    }
}

bool FireEvents(GameObject& root, const AnimationClip& clip, double from, double to,
                const std::function<bool()>& alive) {
    // An empty or backward span fires nothing and still counts as success, so rewinding does not
    // replay events.
    if (clip.events.empty() || !(to > from)) return true;
    const double len = clip.length();
    // A called method may destroy the object, so a handle is kept to notice that after each call.
    Handle<GameObject> self(&root);
    auto call = [&](const AnimationEvent& e) {
        bool received = false;
        // Iterates over a copy, because a called method may add or remove components.
        const std::vector<Component*> components = root.components();
        for (Component* c : components) {
            Handle<Component> hc(c);
            if (!hc || c->destroying()) continue;
            const MethodInfo* m = c->type().FindMethod(e.functionName);
            if (!m) continue;
            // The search goes on after a match, so each live component with a method of this name
            // gets the call.
            received = true;
            CallArg arg;
            switch (m->argKind) {
                case CallArg::Kind::Int:
                    arg = CallArg::Int(e.intParameter);
                    break;
                case CallArg::Kind::Float:
                    arg = CallArg::Float(e.floatParameter);
                    break;
                case CallArg::Kind::String:
                    arg = CallArg::String(e.stringParameter);
                    break;
                case CallArg::Kind::Bool:
                    // Events have no bool parameter of their own; a nonzero int stands for true.
                    arg = CallArg::Bool(e.intParameter != 0);
                    break;
                default:
                    break;
            }
            m->call(*c, arg);
            if (!self) break;
        }
        if (!received)
            Log::Error("animation event \"" + e.functionName + "\" of clip \"" + clip.name() +
                       "\" has no receiver on \"" + (self ? root.name() : std::string("?")) + "\"");
    };
    if (!clip.loop || len <= 0) {
        for (const auto& e : clip.events) {
            // The end is exclusive, so spans that follow each other fire an event once: at 0.5 it
            // is left out of [0, 0.5) and fires in [0.5, 1).
            if (e.time >= from && e.time < to) {
                call(e);
                if (!self || !alive()) return false;
            }
        }
        return true;
    }
    // Finds the laps the span touches. With length 2 and a span from 1.5 to 4.5, these are laps 0
    // to 2; an event at 0.5 falls at 0.5, 2.5 and 4.5, and just 2.5 lies inside.
    const long long first = static_cast<long long>(std::floor(from / len));
    const long long last = static_cast<long long>(std::floor(to / len));
    for (long long k = first; k <= last; ++k) {
        for (const auto& e : clip.events) {
            const double at = static_cast<double>(k) * len + e.time;
            // In a looping clip an event at or past the length is left out, since that moment
            // already belongs to the next lap.
            if (e.time < len && at >= from && at < to) {
                call(e);
                // Tested after each call, since the method just run may have removed the object or
                // its player, and the remaining events must then not fire.
                if (!self || !alive()) return false;
            }
        }
    }
    return true;
}

}  // namespace anim_detail

}  // namespace engine
