/*
 * Builds keyframed float curves and samples them. The constructor and AddKey keep the keys sorted
 * by time, and Evaluate depends on that order for its binary search. Tangents are stored on the
 * keys as slopes per unit of time, so MakeLinear works on the keys present when it is called, and
 * a key added later brings its own tangents. The JSON reader goes through the same constructor and
 * factories, so content and code yield curves under the same rules.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The sort is stable so that keys sharing a time keep their given order. Two such keys in the
    // middle of a curve make a jump: the first ends the segment before it, the second starts the
    // one after.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
    c.MakeLinear();
    return c;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // Taken before the insert, which may reallocate and invalidate the iterator. A key goes after
    // those of equal time: adding time 1 to keys at 0, 1, 1, 2 returns 3.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::MakeLinear() {
    const size_t n = keys_.size();
    auto slope = [&](size_t a, size_t b) {
        const float dt = keys_[b].time - keys_[a].time;
        // Keys at the same time get slope 0 instead of a division by zero.
        return dt > 0 ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
    };
    for (size_t i = 0; i < n; ++i) {
        keys_[i].inTangent = i > 0 ? slope(i - 1, i) : 0;
        keys_[i].outTangent = i + 1 < n ? slope(i, i + 1) : 0;
    }
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    // Times at or beyond the ends return here. For a time strictly between them the search below
    // stops after the first key and before the end, so both *hi and hi - 1 exist.
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Hermite weights over s in 0..1. The slopes are per unit of time, hence their factor dt. With
    // flat keys (0, 0) and (2, 10), t = 0.5 gives s = 0.25, h01 = 0.15625 and a result of 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void FieldCodec<AnimationCurve>::read(AnimationCurve& v, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_object()) return ReportType(ctx, "a curve object", j);
    auto fourNumbers = [&](const nlohmann::json& a, float out[4]) {
        if (!a.is_array() || a.size() != 4) return false;
        for (int i = 0; i < 4; ++i) {
            if (!a[i].is_number()) return false;
            out[i] = a[i].get<float>();
        }
        return true;
    };
    float f[4];
    // The shorthands win over "keys" when several are present. The contains tests must come first,
    // since operator[] on a const json is undefined for a missing key.
    if (j.contains("easeInOut")) {
        if (!fourNumbers(j["easeInOut"], f)) return ReportType(ctx, "[t0, v0, t1, v1]", j["easeInOut"]);
        v = AnimationCurve::EaseInOut(f[0], f[1], f[2], f[3]);
        return;
    }
    if (j.contains("linear")) {
        if (!fourNumbers(j["linear"], f)) return ReportType(ctx, "[t0, v0, t1, v1]", j["linear"]);
        v = AnimationCurve::Linear(f[0], f[1], f[2], f[3]);
        return;
    }
    if (!j.contains("keys") || !j["keys"].is_array())
        return ctx.Error("a curve needs \"keys\", \"easeInOut\" or \"linear\"");
    std::vector<Keyframe> keys;
    const std::string base = ctx.path;
    for (size_t i = 0; i < j["keys"].size(); ++i) {
        const auto& k = j["keys"][i];
        // Reports made inside the loop name the key at fault. The path is put back afterwards
        // because the caller shares this context. A bad key is skipped and the rest still load.
        ctx.path = base + "/keys/" + std::to_string(i);
        const bool ok =
            k.is_array() && (k.size() == 2 || k.size() == 4) &&
            std::all_of(k.begin(), k.end(), [](const nlohmann::json& x) { return x.is_number(); });
        if (!ok) {
            ReportType(ctx, "[time, value] or [time, value, inTangent, outTangent]", k);
            continue;
        }
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        keys.push_back(key);
    }
    ctx.path = base;
    v = AnimationCurve(std::move(keys));
    if (j.contains("tangents")) {
        // Runs on the built curve because the slopes need sorted keys. It overwrites tangents
        // given in four-number keys too.
        if (j["tangents"] == "linear")
            v.MakeLinear();
        else if (j["tangents"] != "flat")
            ctx.Error("\"tangents\" is \"linear\" or \"flat\"");
    }
}

}  // namespace engine
