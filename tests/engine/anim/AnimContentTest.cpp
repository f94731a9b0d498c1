/*
 * Feeds the content check a table of broken controllers and clips and looks for the report that
 * each one should cause. The assets are all written first, then a single CheckAll gathers the
 * errors of the whole content folder, and each case searches that shared list. A case passes when
 * one error has both its file and its message.
 */
#include "engine/core/Content.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Authoring mistakes in clips and controllers are found by the content check, with the place.
TEST_F(EngineTest, AnimationContentMistakesAreReportedWhereTheyAre) {
    struct Case {
        // Bare file name without folder or extension; it serves both to write the asset and to
        // find its errors, so it must be unique or a later case would overwrite an earlier one.
        const char* asset;
        const char* json;
        // A fragment that the error text must contain, not the whole text. Where it starts with a
        // path such as /fields/transitions/0, the reported place is checked as well.
        const char* message;
    };
    const Case cases[] = {
        {"c1", R"({"type": "AnimatorController", "fields": {"states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}})",
         "/fields/transitions/0: no state \"B\" to enter"},
        {"c2", R"({"type": "AnimatorController", "fields": {"states": [{"name": "A"}],
            "transitions": [{"from": "Q", "to": "A", "hasExitTime": true}]}})",
         "no state \"Q\" to leave"},
        {"c3", R"({"type": "AnimatorController", "fields": {"states": [{"name": "A"}],
            "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "Go"}]}]}})",
         "no parameter \"Go\""},
        {"c4", R"({"type": "AnimatorController", "fields": {"parameters": [{"name": "x", "type": "float"}],
            "states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "x", "mode": "if"}]}]}})",
         "\"x\" is a float: use \"greater\" or \"less\""},
        {"c5", R"({"type": "AnimatorController", "fields": {"states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B"}]}})",
         "a transition needs a condition or an exit time"},
        {"c6", R"({"type": "AnimatorController", "fields": {"entryState": "Z", "states": [{"name": "A"}]}})",
         "the entry state \"Z\" is not among the states"},
        {"c7",
         R"({"type": "AnimatorController", "fields": {"parameters": [{"name": "p", "type": "number"}]}})",
         "/fields/parameters/0/type: expected one of \"float\", \"bool\", \"trigger\""},
        {"k1",
         R"({"type": "AnimationClip", "fields": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}})",
         "no component has the animatable property \"wobble\""},
        {"k2",
         R"({"type": "AnimationClip", "fields": {"tracks": [{"property": "localScale", "keys": [[0, 1]]}]}})",
         "\"localScale\" takes 3 numbers per key"},
        {"k3",
         R"({"type": "AnimationClip", "fields": {"tracks": [{"component": "Probe", "property": "nothing", "keys": [[0, 1]]}]}})",
         "Probe has no animatable property \"nothing\""},
        {"k4",
         R"({"type": "AnimationClip", "fields": {"tracks": [{"property": "alpha", "keys": [[0, 1], [1, [1, 2]]]}]}})",
         "hold values of different sizes"},
        {"k5",
         R"({"type": "AnimationClip", "fields": {"tracks": [{"property": "alpha", "keys": [], "ease": 1}]}})",
         "a track has no key \"ease\""},
    };
    for (const auto& c : cases) WriteContent(std::string("assets/") + c.asset + ".json", c.json);
    MakeEngine();
    const auto errors = engine_->content().CheckAll();
    for (const auto& c : cases) {
        bool found = false;
        // File and message must match in the same error, so a right message from another asset
        // does not count. The leading slash and the extension make the name exact: "/c1.json" does
        // not match "c11.json". Further errors for the same asset are tolerated.
        for (const auto& e : errors)
            found = found || (e.file.find(std::string("/") + c.asset + ".json") != std::string::npos &&
                              e.ToString().find(c.message) != std::string::npos);
        // EXPECT rather than ASSERT, so one run lists every case whose report is absent.
        EXPECT_TRUE(found) << c.asset << " should report: " << c.message;
    }
}

}  // namespace
