// Content and remote data that are wrong in shape or size: each is a clear error, never a crash.
#include <string>

#include "engine/core/EventList.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Scenes.h"
#include "engine/platform/CloudConfig.h"
#include "engine/platform/Executor.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Each step wraps the rest in an object and its "children" array, two JSON levels. Nested(100) is
// therefore 200 levels plus the innermost {}, and the scene's own object and list bring it to 203.
std::string Nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
    s += "{}";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

// Each case overwrites the same scene file, starts a new engine and expects two things: the load
// returns false, and the log holds the given fragment. The fragments are short on purpose of
// matching: only that part of the wording is fixed by the test.
TEST_F(EngineTest, BadSceneInputIsAClearErrorNeverACrash) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"empty file", "", "empty, not a JSON document"},
        {"truncated", R"({"objects": [{"name": "a")", "not valid JSON"},
        {"objects not a list", R"({"objects": "x"})", "a scene needs"},
        {"name of a wrong type", R"({"objects": [{"name": 5}]})", "\"name\" must be a string"},
        {"id of a wrong type", R"({"objects": [{"id": []}]})", "\"id\" must be a string"},
        {"children not a list", R"({"objects": [{"children": {}}]})", "\"children\" must be an array"},
        {"type of a wrong type", R"({"objects": [{"components": [{"type": 3}]}]})", "needs a \"type\""},
        {"field of a wrong type",
         R"({"objects": [{"components": [{"type": "Probe", "fields": {"number": "x"}}]}]})", "number"},
        {"transform of a wrong type", R"({"objects": [{"transform": {"position": "up"}}]})", "position"},
        {"enum past its values",
         R"({"objects": [{"components": [{"type": "UIUpgradeButton", "fields": {"myType_": 7}}]}]})",
         "enum value 7 is outside 0..4"},
        {"negative enum",
         R"({"objects": [{"components": [{"type": "UIUpgradeButton", "fields": {"myType_": -1}}]}]})",
         "enum value -1 is outside 0..4"},
        {"nested 20,000 deep", "{\"objects\": [" + Nested(20000) + "]}", "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteContent("scenes/S.json", c.text);
        MakeEngine();
        // Cleared after the engine is made, so a matching line can only come from the load.
        log_.clear();
        EXPECT_FALSE(SceneManager::LoadSceneNow("S"));
        EXPECT_TRUE(LogHas(c.error)) << (log_.empty() ? "" : log_.front());
    }
    // Deep but within the limit still loads.
    WriteContent("scenes/S.json", "{\"objects\": [" + Nested(100) + "]}");
    // 203 levels against a limit of 256, which shows that the limit does not refuse ordinary deep
    // scenes.
    MakeEngine();
    EXPECT_TRUE(SceneManager::LoadSceneNow("S"));
}

// Each prefab needs the other, so loading a leads to b and back to a. The report must spell out
// that chain, and must not describe the half-loaded a as a prefab that does not exist.
TEST_F(EngineTest, APrefabCycleIsReportedAsACycle) {
    WriteContent("prefabs/a.json",
                 R"({"name": "a", "components": [{"type": "Probe", "fields": {"other": "prefab:b"}}]})");
    WriteContent("prefabs/b.json",
                 R"({"name": "b", "components": [{"type": "Probe", "fields": {"other": "prefab:a"}}]})");
    MakeEngine();
    engine_->content().Prefab("a");
    EXPECT_TRUE(LogHas("prefab cycle: a -> b -> a"));
    EXPECT_FALSE(LogHas("no prefab"));
}

TEST_F(EngineTest, ListenersOfADestroyedOwnerAreNotCalled) {
    MakeEngine();
    GameObject* owner = GameObject::Create("owner");
    EventList list;
    int calls = 0, ownerless = 0;
    list.AddListener({owner->id(), "k"}, [&calls] { ++calls; });
    // An empty id means no owner, so this listener outlives the destruction below and is counted
    // on both calls, while the owned one stops at 1.
    list.AddListener({ObjectId{}, "static"}, [&ownerless] { ++ownerless; });
    list.Invoke();
    DestroyImmediate(owner);
    list.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ownerless, 2);
}

// The limits are size first, then depth, and an empty result means accepted. In the third input
// the escaped quote does not end the string, so the brackets after it are text and the depth stays
// 1. The last input is 101 characters against a limit of 100.
TEST(JsonLimits, DepthAndSizeAreCountedOutsideStrings) {
    EXPECT_EQ(CheckJsonLimits(R"({"a": "[[[[[[[[[[[["})", {100, 2}), "");
    EXPECT_EQ(CheckJsonLimits("[[[]]]", {100, 2}), "nested deeper than 2 levels");
    EXPECT_EQ(CheckJsonLimits(R"(["\"[[["])", {100, 1}), "");
    EXPECT_NE(CheckJsonLimits(std::string(101, ' '), {100, 2}), "");
}

// The remote configuration's file plays the server: what it may not hold.
TEST_F(EngineTest, RemoteConfigurationBeyondItsLimitsIsRefusedAndNeverCached) {
    // Work waits in this executor until RunAll, so the test decides when the fetch proceeds.
    auto executor = std::make_shared<ManualExecutor>();
    Executors::Set(executor);
    // The two deep cases reach the limit through an array and through an object. The large one
    // holds 2 << 20 = 2,097,152 letters, and the last is valid JSON of the wrong shape.
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"nested thousands deep", std::string(5000, '[') + std::string(5000, ']'), "nested deeper than 64"},
        {"an object nested thousands deep",
         "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}", "nested deeper than 64"},
        {"larger than a megabyte", "{\"a\": \"" + std::string(2u << 20, 'x') + "\"}", "larger than"},
        {"not an object", "[1, 2]", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string server = (dir_ / "server.json").string();
        WriteContent("server.json", c.text);
        // The instance is shared by all cases, so each one resets it and sets the folder and
        // server file again.
        CloudConfig::Instance().Reset();
        CloudConfig::Instance().SetFolder(dir_.string());
        CloudConfig::Instance().SetServerFile(server);
        log_.clear();
        // Starts as true, so a callback that never runs fails the check below just as a wrong
        // success would.
        bool result = true;
        CloudConfig::Instance().Fetch([&result](bool ok) { result = ok; });
        // The order matters: first the queued work runs, then the dispatcher's pass, and only then
        // is the result read.
        executor->RunAll();
        MainThreadDispatcher::Instance().RunPass();
        EXPECT_FALSE(result);
        EXPECT_TRUE(LogHas(c.error));
        // The folder is the same for each case, so a cache file written by one would also show up
        // in the next.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "remote_config_cache.json"));
    }
}

}  // namespace
