/*
 * Runs real engine frames and checks the order of steps within a frame and the arithmetic of the
 * clocks. Phase hooks, component callbacks and a coroutine write to one shared Journal, so their
 * relative order can be read from a single joined string. The clock tests read Time after frames
 * of a chosen length or count fixed steps through a hook.
 */
#include "engine/core/RoutineScheduler.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Journal;
using testing_support::Probe;

namespace {

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
  public:
    void Update() override { Journal::Get().Add("Update"); }
    void Tick() { Journal::Get().Add("delayedCall"); }
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            Journal::Get().Add("routine.nextFrame");
            co_await WaitForEndOfFrame();
            Journal::Get().Add("routine.endOfFrame");
        }
    }
};
// Tick has to be described here because InvokeRepeating looks it up by its name string.
ENGINE_DESCRIBE(Recorder, engine::Component, ENGINE_METHOD(Tick))

TEST_F(EngineTest, OneFrameRunsItsStepsInTheDocumentedOrder) {
    MakeEngine();
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        auto phase = static_cast<FramePhase>(p);
        // A hook runs after its phase's own work, which is why "Update" precedes "update" in the
        // expected string.
        engine_->AddPhaseHook(phase, [phase] { Journal::Get().Add(PhaseName(phase)); });
    }
    auto* r = GameObject::Create("rec")->AddComponent<Recorder>();
    r->StartCoroutine(r->Loop());
    r->InvokeRepeating("Tick", 0.01f, 0.01f);
    // One fixed step per 1/60 s frame, so "fixed" appears exactly once in the measured frame.
    engine_->time().fixedDeltaTime = 1.0f / 60.0f;
    Frames(1);  // the first frame also runs Start and the first fixed step
    journal().lines.clear();
    Frames(1);
    EXPECT_EQ(
        journal().Joined(),
        "time input dispatcher fixed start Update update routine.nextFrame delayedCall routines animation "
        "render routine.endOfFrame endOfFrame destruction sceneLoad commit");
}

TEST_F(EngineTest, DeltaTimeIsCappedAndScaledButRealTimeIsNot) {
    MakeEngine();
    engine_->time().timeScale = 2;
    engine_->RunFrame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // The 10 s delta is capped to 1/3 s and then doubled by the time scale, giving 2/3; the
    // unscaled clock keeps all 10 s.
    engine_->RunFrame(10.0);  // back from the background
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 10.0f);
    EXPECT_NEAR(Time::time(), 0.2 + 2.0 / 3.0, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 10.1, 1e-5);
    EXPECT_EQ(Time::frameCount(), 2u);
    Time::set_timeScale(0);
    engine_->RunFrame(0.1);
    EXPECT_EQ(Time::deltaTime(), 0);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    MakeEngine();
    int steps = 0;
    engine_->AddPhaseHook(FramePhase::FixedStep, [&] { ++steps; });
    // The default rate is 50 steps per scaled second; the tolerance of 1 allows for rounding at
    // the ends of the second.
    for (auto [scale, expected] : {std::pair{1.0f, 50}, {2.0f, 100}, {0.0f, 0}}) {
        steps = 0;
        engine_->time().timeScale = scale;
        Frames(60);  // one real second
        EXPECT_NEAR(steps, expected, 1) << "time scale " << scale;
    }
}

}  // namespace
