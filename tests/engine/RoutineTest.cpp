/*
 * Checks in which frame coroutines and delayed calls resume, and what stops them. Routines write
 * "tag@frame" marks to the journal, so one string shows both order and timing. A parameterised
 * test covers each kind of wait under different time scales. The remaining tests share one host
 * component and cover stopping, deactivation, destruction and calls made by name.
 */
#include "engine/core/RoutineScheduler.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Journal;
using testing_support::Probe;

namespace {

// Writes "<tag>@<frame>[eof]" each time it resumes.
void Mark(const std::string& tag) {
    // The frame count is 0 until the first frame runs, so a step taken inside StartCoroutine
    // before then is marked "@0".
    Journal::Get().Add(tag + "@" + std::to_string(Time::frameCount()));
}

// With frames at 0 it never suspends and marks at once.
Routine Inner(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    Mark("inner");
}

enum class W { Next, Seconds, Zero, Real, UntilTrue, UntilFrame3, WhileFrame3, EndOfFrame, Fixed, Awaited };

Routine WaitOnce(W w) {
    switch (w) {
        case W::Next:
            co_await NextFrame();
            break;
        case W::Seconds:
            // 0.105 s lies between 6 frames (0.1 s) and 7 (0.1167 s), so rounding cannot shift the
            // result. Started in frame 1, it resumes in frame 8; at double speed 4 frames cover
            // it, giving frame 5.
            co_await WaitForSeconds(0.105f);
            break;
        case W::Zero:
            // Even a zero wait gives up the current frame and resumes in the next.
            co_await WaitForSeconds(0);
            break;
        case W::Real:
            co_await WaitForSecondsRealtime(0.105f);
            break;
        case W::UntilTrue:
            co_await WaitUntil([] { return true; });
            break;
        case W::UntilFrame3:
            co_await WaitUntil([] { return Time::frameCount() >= 3; });
            break;
        case W::WhileFrame3:
            co_await WaitWhile([] { return Time::frameCount() < 3; });
            break;
        case W::EndOfFrame:
            co_await WaitForEndOfFrame();
            break;
        case W::Fixed:
            // Fixed steps come before Update within a frame, so a wait begun during Update can end
            // in frame 2 at the earliest, and never while the time scale is 0.
            co_await WaitForFixedUpdate();
            break;
        case W::Awaited:
            // Inner waits through frames 2 and 3, and the outer routine goes on in the same frame
            // in which Inner ends.
            co_await Inner(2);
            break;
    }
    Mark("resumed");
}

struct WaitCase {
    const char* name;
    W wait;
    float timeScale;
    int frame;  // the frame it resumes in, -1 for never (within 30 frames)
};

class RoutineWaits : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheExpectedFrame) {
    const WaitCase& c = GetParam();
    MakeEngine();
    engine_->time().timeScale = c.timeScale;
    Probe* host = GameObject::Create("host")->AddComponent<Probe>();
    Handle<Probe> h(host);
    // Started during frame 1's update step, as a behaviour would.
    engine_->AddPhaseHook(FramePhase::Update, [h, c] {
        // The hook fires in every frame; the test on the count starts the routine just once.
        if (Time::frameCount() == 1) h->StartCoroutine(WaitOnce(c.wait));
    });
    int resumed = -1;
    for (int f = 1; f <= 30 && resumed < 0; ++f) {
        Frames(1);
        // Only lines that begin with "resumed@" count, so the "inner" mark is passed over; the
        // frame number follows those 8 characters. If none appears in 30 frames, resumed stays -1,
        // the value used for never.
        for (auto& l : journal().lines)
            if (l.rfind("resumed@", 0) == 0) resumed = std::stoi(l.substr(8));
    }
    EXPECT_EQ(resumed, c.frame) << c.name << " at time scale " << c.timeScale;
}

INSTANTIATE_TEST_SUITE_P(
    EveryWaitKind, RoutineWaits,
    ::testing::Values(
        WaitCase{"next frame", W::Next, 1, 2}, WaitCase{"next frame, paused", W::Next, 0, 2},
        WaitCase{"game seconds", W::Seconds, 1, 8}, WaitCase{"game seconds, double", W::Seconds, 2, 5},
        WaitCase{"game seconds, paused", W::Seconds, 0, -1}, WaitCase{"zero seconds", W::Zero, 1, 2},
        WaitCase{"real seconds", W::Real, 1, 8}, WaitCase{"real seconds, double", W::Real, 2, 8},
        WaitCase{"real seconds, paused", W::Real, 0, 8}, WaitCase{"until, already true", W::UntilTrue, 1, 2},
        WaitCase{"until frame 3", W::UntilFrame3, 1, 3}, WaitCase{"while frame < 3", W::WhileFrame3, 1, 3},
        WaitCase{"end of frame", W::EndOfFrame, 1, 1}, WaitCase{"fixed step", W::Fixed, 1, 2},
        WaitCase{"fixed step, double", W::Fixed, 2, 2}, WaitCase{"fixed step, paused", W::Fixed, 0, -1},
        WaitCase{"another routine", W::Awaited, 1, 3}));

class Routines : public EngineTest {
  protected:
    void SetUp() override {
        MakeEngine();
        // Set before the host is created, so that its Awake and OnEnable stay out of the journal
        // and the tests can compare marks alone.
        Probe::logHooks = false;
        host = GameObject::Create("host")->AddComponent<Probe>();
    }
    Probe* host = nullptr;
};

// Takes the tag by value: the coroutine outlives the call that made it, and a reference to a
// temporary string would dangle after the first wait.
Routine Ticker(std::string tag) {
    for (;;) {
        Mark(tag);
        co_await NextFrame();
    }
}

TEST_F(Routines, FirstStepRunsAtOnceAndStopByHandleEndsIt) {
    RoutineHandle h = host->StartCoroutine(Ticker("t"));
    EXPECT_EQ(journal().Joined(), "t@0");
    EXPECT_TRUE(engine_->routines().IsRunning(h));
    Frames(2);
    host->StopCoroutine(h);
    host->StopCoroutine(h);  // twice is harmless
    Frames(2);
    EXPECT_EQ(journal().Joined(), "t@0 t@1 t@2");
    EXPECT_FALSE(engine_->routines().IsRunning(h));
}

TEST_F(Routines, StopOnDeactivationNotOnDisableAndNeverResume) {
    host->StartCoroutine(Ticker("t"));
    host->set_enabled(false);
    Frames(1);
    EXPECT_TRUE(journal().Has("t@1"));  // disabling the component alone keeps it running
    host->set_enabled(true);
    // Deactivating the object ends its routines for good; activating it again does not bring them
    // back, unlike the enabled flag above.
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_FALSE(journal().Has("t@2"));
    EXPECT_EQ(engine_->routines().count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    host->gameObject()->SetActive(false);
    // The handle is empty and there is no "t@0", so not even the first step of the body ran.
    EXPECT_FALSE(host->StartCoroutine(Ticker("t")));
    EXPECT_TRUE(journal().lines.empty());
    EXPECT_TRUE(LogHas("inactive"));
}

TEST_F(Routines, DieWithTheirHostObject) {
    host->StartCoroutine(Ticker("t"));
    // The routine still gets its turn in frame 1, because the host goes only at the end of that
    // frame.
    Destroy(host->gameObject());  // at the end of this frame
    Frames(3);
    EXPECT_EQ(journal().Joined(), "t@0 t@1");
    EXPECT_EQ(engine_->routines().count(), 0u);
}

Routine SelfStopping(Handle<Probe> host, RoutineHandle* self) {
    Mark("before");
    co_await NextFrame();
    // *self may be read only after the first wait: the first step runs inside StartCoroutine,
    // before the caller has stored the returned handle.
    host->StopCoroutine(*self);
    Mark("after stop");  // runs on to the next wait
    co_await NextFrame();
    Mark("never");
}

TEST_F(Routines, ARoutineThatStopsItselfRunsOnToItsNextWait) {
    // Static, so the pointer held by the coroutine stays valid whatever happens to the test's
    // locals.
    static RoutineHandle self;
    self = host->StartCoroutine(SelfStopping(host, &self));
    Frames(3);
    EXPECT_EQ(journal().Joined(), "before@0 after stop@1");
}

Routine DeactivatesOwnHost(Handle<Probe> host) {
    co_await NextFrame();
    // This stops the very routine that is running. Its frame must survive until the next co_await,
    // where it ends without resuming.
    host->gameObject()->SetActive(false);
    Mark("still here");
    co_await NextFrame();
    Mark("never");
}

TEST_F(Routines, DeactivatingItsOwnHostFromInsideIsSafe) {
    host->StartCoroutine(DeactivatesOwnHost(host));
    Frames(3);
    EXPECT_EQ(journal().Joined(), "still here@1");
}

Routine AwaitHandle(RoutineHandle target) {
    // Waits for a routine that is already running instead of starting a new one.
    co_await target;
    Mark("outer");
}

TEST_F(Routines, AwaitingARoutineThatIsStoppedGoesOn) {
    RoutineHandle inner = host->StartCoroutine(Ticker("t"));
    host->StartCoroutine(AwaitHandle(inner));
    Frames(2);
    // Being stopped counts as finished for whoever is waiting. Ticker never ends by itself, so
    // without this the outer routine would wait forever.
    host->StopCoroutine(inner);
    Frames(1);
    EXPECT_TRUE(journal().Has("outer@3"));
    EXPECT_FALSE(journal().Has("t@3"));
}

TEST_F(Routines, StopAllOnAHostLeavesOthers) {
    Probe* other = GameObject::Create("other")->AddComponent<Probe>();
    host->StartCoroutine(Ticker("a"));
    host->StartCoroutine(Ticker("b"));
    other->StartCoroutine(Ticker("c"));
    host->StopAllCoroutines();
    Frames(1);
    // Each routine has its "@0" mark from the first step, taken before the stop; only the one on
    // the other host reaches frame 1.
    EXPECT_EQ(journal().Joined(), "a@0 b@0 c@0 c@1");
}

TEST_F(Routines, DelayedCallsFireRepeatAndCancelByName) {
    host->label = "h";
    host->Invoke("Ping", 0.1f);
    host->Invoke("Ping", 0.2f);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    // Far enough for the call at 0.1 s but not for the one at 0.2 s, which is still pending when
    // the name is cancelled.
    Frames(7);  // 0.1167 s
    EXPECT_EQ(journal().Joined(), "h.Ping");
    host->CancelInvoke("Ping");  // every pending call of that name
    EXPECT_FALSE(host->IsInvoking("Ping"));
    Frames(20);
    EXPECT_EQ(journal().Joined(), "h.Ping");

    journal().lines.clear();
    host->InvokeRepeating("Ping", 0.0f, 0.25f);
    Frames(60);  // one second: at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_EQ(std::count(journal().lines.begin(), journal().lines.end(), "h.Ping"), 5);
    // Without a name, it cancels every delayed call of this component.
    host->CancelInvoke();
    Frames(30);
    EXPECT_EQ(std::count(journal().lines.begin(), journal().lines.end(), "h.Ping"), 5);
}

TEST_F(Routines, DelayedCallsKeepGoingWhileInactiveAndDieWithTheObject) {
    host->label = "h";
    host->Invoke("Ping", 0.05f);
    // Unlike coroutines, delayed calls survive deactivation of their object.
    host->gameObject()->SetActive(false);
    Frames(5);
    EXPECT_EQ(journal().Joined(), "h.Ping");
    host->Invoke("Ping", 0.05f);
    // The object goes at the end of the next frame, before the 0.05 s (three frames) have passed,
    // and takes the pending call with it.
    Destroy(host->gameObject());
    Frames(10);
    EXPECT_EQ(journal().Joined(), "h.Ping");
    EXPECT_EQ(engine_->delayedCalls().count(), 0u);
}

TEST_F(Routines, DelayedCallsFollowTheTimeScaleAndRejectUnknownNames) {
    host->label = "h";
    engine_->time().timeScale = 0;
    host->Invoke("Ping", 0.01f);
    Frames(30);
    EXPECT_TRUE(journal().lines.empty());
    engine_->time().timeScale = 1;
    // Two frames give 0.033 s of game time, enough for the 0.01 s delay that did not advance at
    // all while the scale was 0.
    Frames(2);
    EXPECT_EQ(journal().Joined(), "h.Ping");
    // No such method is described on Probe, so the call is logged and nothing is queued.
    host->Invoke("Pong", 0.1f);
    EXPECT_TRUE(LogHas("Probe.Pong"));
    EXPECT_FALSE(host->IsInvoking("Pong"));
}

}  // namespace
