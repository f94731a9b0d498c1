/*
 * Checks the values of animation curves at chosen times, whether built in code, key by key or read
 * from JSON. Expected numbers are worked out by hand from the curve's shape. The reading test
 * passes each JSON text through FieldCodec with an ErrorsContext, which collects the complaints so
 * that good and bad input can be told apart.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"

using namespace engine;

namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float at;
    float expected;
};

TEST(AnimationCurve, InsideAndOutsideItsKeys) {
    // Each key is time, value, in tangent, out tangent; only the first key leaves with a slope, of
    // 2.
    AnimationCurve rising({{0, 0, 0, 2}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    // The ease at 0.45 of 0.5 s is at t = 0.9, and 3*0.81 - 2*0.729 = 0.972. The linear coins at
    // 50.5 are 49.5/99, or half way, from 3 to 15, which is 9.
    const CurveCase cases[] = {
        {"ease-in-out inside", AnimationCurve::EaseInOut(0, 0, 0.5f, 1), 0.45f, 0.972f},
        {"ease-in-out half way", AnimationCurve::EaseInOut(0, 0, 0.5f, 1), 0.25f, 0.5f},
        {"before the first key", AnimationCurve::EaseInOut(0, 0, 0.5f, 1), -5.0f / 70, 0},
        {"after the last key", AnimationCurve::EaseInOut(0, 0, 0.5f, 1), 3, 1},
        {"linear coins", AnimationCurve::Linear(1, 3, 100, 15), 50.5f, 9},
        {"linear before", AnimationCurve::Linear(1, 3, 100, 15), 0, 3},
        {"linear after", AnimationCurve::Linear(1, 3, 100, 15), 1000, 15},
        {"a key's own value", rising, 1, 1},
        {"out tangent shapes the first segment", rising, 0.5f, 0.75f},  // 0.125*2 + 0.5
        {"three keys, second segment", rising, 1.5f, 0.5f},
        {"no keys", AnimationCurve(), 1, 0},
        {"one key", AnimationCurve({{2, 7, 0, 0}}), -1, 7},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.at), c.expected, 1e-5) << c.name;
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
    AnimationCurve c;
    c.AddKey(1, 10);
    // AddKey returns the key's place in time order, so a key at time 0 added after one at time 1
    // gets index 0.
    EXPECT_EQ(c.AddKey(0, 0), 0);
    c.AddKey(2, 20);
    c.MakeLinear();
    EXPECT_NEAR(c.Evaluate(0.5f), 5, 1e-5);
    EXPECT_NEAR(c.Evaluate(1.5f), 15, 1e-5);
    c.postWrapMode = WrapMode::ClampForever;
    EXPECT_FLOAT_EQ(c.Evaluate(9), 20);
}

class ErrorsContext : public ReadContext {
  public:
    // The curves read here refer to no objects, so there is nothing to resolve.
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    void Error(const std::string& message) override { errors.push_back(path + ": " + message); }
    std::vector<std::string> errors;
};

TEST(AnimationCurve, ReadFromContent) {
    struct Case {
        const char* json;
        float at;
        float expected;
    };
    const Case good[] = {
        {R"({"easeInOut": [0, 0, 0.5, 1]})", 0.45f, 0.972f},
        {R"({"linear": [0, 5, 1000, 25]})", 500, 15},
        {R"({"keys": [[0, 0], [1, 10], [2, 0]], "tangents": "linear"})", 1.5f, 5},
        {R"({"keys": [[0, 0, 0, 1], [1, 1, 1, 0]]})", 0.5f, 0.5f},
    };
    for (const auto& c : good) {
        // A new context for each text keeps the errors of one case from counting in the next.
        ErrorsContext ctx;
        AnimationCurve curve;
        FieldCodec<AnimationCurve>::read(curve, nlohmann::json::parse(c.json), ctx);
        EXPECT_TRUE(ctx.errors.empty()) << c.json;
        EXPECT_NEAR(curve.Evaluate(c.at), c.expected, 1e-4) << c.json;
    }
    // All of these parse as JSON, so the errors come from the codec: an array instead of an
    // object, a key without a value, two numbers where easeInOut takes four, an unknown tangent
    // word and an unknown field.
    for (const char* bad : {R"([0, 1])", R"({"keys": [[0]]})", R"({"easeInOut": [0, 1]})",
                            R"({"keys": [], "tangents": "wavy"})", R"({"points": []})"}) {
        ErrorsContext ctx;
        AnimationCurve curve;
        FieldCodec<AnimationCurve>::read(curve, nlohmann::json::parse(bad), ctx);
        EXPECT_FALSE(ctx.errors.empty()) << bad;
    }
}

}  // namespace
