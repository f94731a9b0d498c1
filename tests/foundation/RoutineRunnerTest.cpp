/*
 * Checks a shared host object that runs routines for callers with no component of their own. The
 * routines under test bump a shared counter once per step, so a counter's value tells how many
 * steps its routine has had, and the fixture counts live hosts among the engine's roots. Together
 * they show when a host is made, that it outlives a scene load, and when a new one takes its
 * place.
 */
#include <memory>

#include "foundation/RoutineRunner.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::EngineTest;

// The coroutine frame holds its own share of the counter, so the test can still read it after the
// routine is stopped. The increment comes before the wait, so a routine started and then run for
// two frames reads 3.
engine::Routine CountFrames(std::shared_ptr<int> frames) {
    for (;;) {
        ++*frames;
        co_await engine::NextFrame();
    }
}

class RoutineRunnerTest : public EngineTest {
  protected:
    RoutineRunnerTest() {
        WriteContent("scenes/build.json", R"({"scenes": ["A", "B"]})");
        WriteContent("scenes/A.json", R"({"objects": [{"name": "a"}]})");
        WriteContent("scenes/B.json", R"({"objects": [{"name": "b"}]})");
        MakeEngine();
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("A"));
    }
    // A host marked for destruction is left out, so an old host on its way out beside its
    // replacement counts as 1.
    int Hosts() const {
        int n = 0;
        for (engine::GameObject* g : engine_->roots())
            if (g->name() == "RoutineRunner" && !g->destroying()) ++n;
        return n;
    }
};

TEST_F(RoutineRunnerTest, StoppingBeforeAnyStartMakesNoHost) {
    RoutineRunner::Stop(engine::RoutineHandle{});
    // A number no Start has given out is ignored just like an empty handle.
    RoutineRunner::Stop(engine::RoutineHandle{42});
    RoutineRunner::StopAll();
    EXPECT_EQ(Hosts(), 0);
    EXPECT_EQ(RoutineRunner::current(), nullptr);
}

TEST_F(RoutineRunnerTest, OneHostRunsEveryRoutineAcrossSceneLoads) {
    auto a = std::make_shared<int>(0), b = std::make_shared<int>(0);
    const engine::RoutineHandle ha = RoutineRunner::Start(CountFrames(a));
    RoutineRunner::Start(CountFrames(b));
    EXPECT_EQ(Hosts(), 1);
    EXPECT_EQ(*a, 1);  // the first step runs inside Start

    engine::SceneManager::LoadScene("B");
    Frames(2);
    EXPECT_EQ(engine::GameObject::Find("a"), nullptr);
    EXPECT_EQ(Hosts(), 1);
    EXPECT_EQ(*a, 3);

    RoutineRunner::Stop(ha);
    Frames(1);
    // The stopped counter stays at 3, while the other goes on: 1 in Start, 2 frames, then 1 more
    // makes 4.
    EXPECT_EQ(*a, 3);
    EXPECT_EQ(*b, 4);
    RoutineRunner::StopAll();
    Frames(1);
    EXPECT_EQ(*b, 4);
}

TEST_F(RoutineRunnerTest, ADisabledHostGoesAndTheNextStartMakesANewOne) {
    struct Case {
        const char* name;
        void (*disable)(RoutineRunner*);
        int stepsBeforeItGoes;  // a disabled component's routines run until its object is destroyed
    };
    const Case cases[] = {
        {"object deactivated", [](RoutineRunner* r) { r->gameObject()->SetActive(false); }, 1},
        {"component disabled", [](RoutineRunner* r) { r->set_enabled(false); }, 2},
    };
    for (const auto& c : cases) {
        auto before = std::make_shared<int>(0), after = std::make_shared<int>(0);
        RoutineRunner::Start(CountFrames(before));
        // Taken before the second Start, after which current() gives the replacement.
        engine::Handle<RoutineRunner> old(RoutineRunner::current());
        c.disable(old.get());
        // Started in the same frame: it must not land on the host that is going.
        RoutineRunner::Start(CountFrames(after));
        Frames(2);
        EXPECT_FALSE(old) << c.name;
        EXPECT_EQ(Hosts(), 1) << c.name;
        // Deactivating leaves only the step made inside Start, while disabling allows one more.
        EXPECT_EQ(*before, c.stepsBeforeItGoes) << c.name;
        EXPECT_EQ(*after, 3) << c.name;
        RoutineRunner::StopAll();
    }
}

TEST_F(RoutineRunnerTest, ForgettingTheHostLeavesItRunning) {
    auto n = std::make_shared<int>(0);
    RoutineRunner::Start(CountFrames(n));
    engine::Handle<RoutineRunner> first(RoutineRunner::current());
    // Only the static reference is cleared: the object and its routine go on, giving 1 + 1 = 2
    // steps.
    first->ResetSelf();
    EXPECT_EQ(RoutineRunner::current(), nullptr);
    Frames(1);
    EXPECT_TRUE(first);
    EXPECT_EQ(*n, 2);
}

}  // namespace
