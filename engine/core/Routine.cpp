/*
 * Runs coroutines and delayed method calls from passes made over each frame. A co_await leaves a
 * Wait in the coroutine's promise; Step moves it into the routine's record, Schedule stamps it
 * with the current time and counters, and a later Resume pass steps the record again once the wait
 * is over. Ended records and cancelled calls are only marked at first, so indexes stay valid
 * during a pass; Compact and the end of Fire erase them. Time and frame counts come from the
 * current Engine.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Descriptor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
WaitAwaiter Make(Wait::Kind kind, double seconds = 0, std::function<bool()> condition = {}) {
    Wait w;
    w.kind = kind;
    w.seconds = seconds;
    w.condition = std::move(condition);
    return WaitAwaiter{std::move(w)};
}
}  // namespace detail

detail::WaitAwaiter NextFrame() {
    return detail::Make(Wait::Kind::NextFrame);
}
detail::WaitAwaiter WaitForSeconds(float s) {
    return detail::Make(Wait::Kind::Seconds, s);
}
detail::WaitAwaiter WaitForSecondsRealtime(float s) {
    return detail::Make(Wait::Kind::RealSeconds, s);
}
detail::WaitAwaiter WaitUntil(std::function<bool()> c) {
    return detail::Make(Wait::Kind::Until, 0, std::move(c));
}
detail::WaitAwaiter WaitWhile(std::function<bool()> c) {
    return detail::Make(Wait::Kind::While, 0, std::move(c));
}
detail::WaitAwaiter WaitForEndOfFrame() {
    return detail::Make(Wait::Kind::EndOfFrame);
}
detail::WaitAwaiter WaitForFixedUpdate() {
    return detail::Make(Wait::Kind::FixedStep);
}

// A routine that has ended, or a null handle (ids start at 1), is not found, so the awaiting
// routine goes on without suspending.
bool RoutineHandle::await_ready() const {
    return !Engine::Current().routines().IsRunning(*this);
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) const {
    Wait w;
    w.kind = Wait::Kind::Routine;
    w.routine = id;
    detail::SetWait(h, std::move(w));
}

// The inner routine runs its first step inside this call. If it ends there, or could not be
// started, AwaitRoutine returns false and the awaiting coroutine continues at once.
bool Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    auto& scheduler = Engine::Current().routines();
    RoutineHandle inner = scheduler.StartFromRoutine(awaiting.promise().host, std::move(*this));
    return scheduler.AwaitRoutine(awaiting, inner.id);
}

RoutineScheduler::~RoutineScheduler() {
    // Finish clears the frame it destroys, so only frames still suspended are destroyed here.
    for (auto& r : records_)
        if (r->frame) r->frame.destroy();
}

// Returns a null handle for an empty routine or an inactive host; a refused routine's frame is
// destroyed with the parameter. Since the first step runs before the return, the handle may
// already name an ended routine.
RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    if (!routine) return {};
    if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        Log::Error("A routine could not be started because the object '" +
                   (host && host->gameObject() ? host->gameObject()->name() : std::string("?")) +
                   "' is inactive");
        return {};
    }
    auto rec = std::make_unique<Record>();
    Record& r = *rec;
    r.id = nextId_++;
    r.host = host;
    r.frame = routine.release();
    r.frame.promise().host = host->id();
    byId_[r.id] = &r;
    records_.push_back(std::move(rec));
    ++live_;
    Step(r);  // the first step runs at once
    return RoutineHandle{r.id};
}

RoutineHandle RoutineScheduler::StartFromRoutine(ObjectId host, Routine routine) {
    // A destroyed host reads as null here, which Start refuses with an error. The cast relies on
    // Start having stored a Component's id in the promise.
    return Start(static_cast<Component*>(ObjectRegistry::Get(host)), std::move(routine));
}

bool RoutineScheduler::AwaitRoutine(std::coroutine_handle<Routine::promise_type> awaiting, uint64_t target) {
    if (!IsRunning(RoutineHandle{target})) return false;
    Wait w;
    w.kind = Wait::Kind::Routine;
    w.routine = target;
    awaiting.promise().wait = std::move(w);
    return true;
}

void RoutineScheduler::Step(Record& r) {
    // While this is set, Stop and its variants only request the stop, because destroying a frame
    // that is executing is undefined behaviour. The request is honoured below, once the coroutine
    // has suspended.
    r.running = true;
    r.frame.promise().wait = Wait{};
    r.frame.resume();
    r.running = false;
    if (r.frame.done() || r.stopRequested) {
        Finish(r);
        return;
    }
    r.wait = std::move(r.frame.promise().wait);
    Schedule(r);
}

// Stamps all three counters whatever the wait, and turns a duration into a deadline: 1.5 seconds
// entered at time 10 gives resumeAt 11.5. Seconds uses game time, RealSeconds unscaled time.
void RoutineScheduler::Schedule(Record& r) {
    const TimeState& t = Engine::Current().time();
    r.enteredFrame = t.frameCount;
    r.enteredFixed = t.fixedStepCount;
    r.enteredEof = eofPasses_;
    if (r.wait.kind == Wait::Kind::Seconds) r.resumeAt = t.time + r.wait.seconds;
    if (r.wait.kind == Wait::Kind::RealSeconds) r.resumeAt = t.unscaledTime + r.wait.seconds;
}

void RoutineScheduler::Finish(Record& r) {
    if (r.finished) return;
    // Set before the frame is destroyed, so a local's destructor that stops this same routine
    // returns early instead of destroying the frame twice.
    r.finished = true;
    if (r.frame) r.frame.destroy();
    r.frame = {};
    byId_.erase(r.id);
    --live_;
}

RoutineScheduler::Record* RoutineScheduler::Find(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return Find(handle.id) != nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Record* r = Find(handle.id);
    if (!r) return;
    if (r->running)
        r->stopRequested = true;
    else
        Finish(*r);
}

void RoutineScheduler::StopAll(Component* host) {
    if (!host) return;
    for (auto& r : records_) {
        if (r->finished || r->host.get() != host) continue;
        if (r->running)
            r->stopRequested = true;
        else
            Finish(*r);
    }
}

void RoutineScheduler::StopAllOnObject(GameObject* object) {
    for (auto& r : records_) {
        if (r->finished) continue;
        Component* host = r->host.get();
        // A record whose host is already gone is not skipped, so it ends here too, whatever object
        // was passed.
        if (host && host->gameObject() != object) continue;
        if (r->running)
            r->stopRequested = true;
        else
            Finish(*r);
    }
}

bool RoutineScheduler::Due(const Record& r) const {
    const TimeState& t = Engine::Current().time();
    // So WaitForSeconds(0) entered in frame 7 resumes in frame 8 at the earliest.
    if (r.enteredFrame >= t.frameCount) return false;  // a wait entered this frame never ends this frame
    switch (r.wait.kind) {
        case Wait::Kind::None:
        case Wait::Kind::NextFrame:
            return true;
        case Wait::Kind::Seconds:
            return t.time >= r.resumeAt;
        case Wait::Kind::RealSeconds:
            return t.unscaledTime >= r.resumeAt;
        // An empty condition ends the wait, for Until and While alike, rather than blocking
        // forever.
        case Wait::Kind::Until:
            return !r.wait.condition || r.wait.condition();
        case Wait::Kind::While:
            return !r.wait.condition || !r.wait.condition();
        case Wait::Kind::Routine:
            return !IsRunning(RoutineHandle{r.wait.routine});
        // These two are resumed by their own passes, never by ResumeFrame.
        case Wait::Kind::EndOfFrame:
        case Wait::Kind::FixedStep:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    // By index: routines started during the pass are appended and wait for a later frame.
    for (size_t i = 0; i < records_.size(); ++i) {
        // Stays valid if Step starts routines and records_ grows, because the vector holds
        // pointers to the records.
        Record& r = *records_[i];
        if (r.finished || r.running) continue;
        if (r.wait.kind == Wait::Kind::EndOfFrame || r.wait.kind == Wait::Kind::FixedStep) continue;
        // Checked before Due, so a wait condition is not called once its host is destroyed.
        if (!r.host) {
            Finish(r);
            continue;
        }
        if (Due(r)) Step(r);
    }
    // A routine that ended in this pass lets the routines awaiting it go on in the same frame.
    for (bool progressed = true; progressed;) {
        progressed = false;
        for (size_t i = 0; i < records_.size(); ++i) {
            Record& r = *records_[i];
            if (r.finished || r.running || r.wait.kind != Wait::Kind::Routine || !r.host) continue;
            // If A awaits B and B awaits C, in that list order, C's end lets B finish in one round
            // and A resume in the next. A stepped record carries this frame's stamp and cannot be
            // due again, so the rounds come to an end.
            if (Due(r)) {
                Step(r);
                progressed = true;
            }
        }
    }
}

void RoutineScheduler::ResumeFixedStep() {
    const uint64_t step = Engine::Current().time().fixedStepCount;
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (r.finished || r.running || r.wait.kind != Wait::Kind::FixedStep) continue;
        if (!r.host) {
            Finish(r);
            continue;
        }
        // A wait entered at step count 4 resumes in the first pass that sees 5 or more.
        if (r.enteredFixed < step) Step(r);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Counted before the loop: a wait entered earlier in this frame has a lower stamp and ends
    // now, while one entered during this pass waits for the next.
    ++eofPasses_;
    for (size_t i = 0; i < records_.size(); ++i) {
        Record& r = *records_[i];
        if (r.finished || r.running || r.wait.kind != Wait::Kind::EndOfFrame) continue;
        if (!r.host) {
            Finish(r);
            continue;
        }
        if (r.enteredEof < eofPasses_) Step(r);
    }
}

// Must not run during a pass or a Step, which hold indexes and references into these records.
void RoutineScheduler::Compact() {
    std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return r->finished; });
}

// ---- delayed calls ----

bool DelayedCalls::Add(Component* target, const std::string& method, float delay, float repeat) {
    if (!target) return false;
    if (!target->type().FindMethod(method)) {
        Log::Error("Trying to invoke method " + target->type().name() + "." + method +
                   " which is not described");
        return false;
    }
    const TimeState& t = Engine::Current().time();
    // A negative delay counts as zero, and the frame stamp still keeps the call from firing in the
    // frame that made it.
    calls_.push_back(Call{target, method, t.time + std::max(0.0f, delay), repeat, t.frameCount, false});
    return true;
}

void DelayedCalls::Cancel(Component* target, const std::string& method) {
    // Only marked, since this may be called from a method that Fire is running.
    for (auto& c : calls_)
        if (c.target.get() == target && c.method == method) c.cancelled = true;
}

void DelayedCalls::CancelAll(Component* target) {
    for (auto& c : calls_)
        if (c.target.get() == target) c.cancelled = true;
}

bool DelayedCalls::IsPending(const Component* target, const std::string& method) const {
    for (const auto& c : calls_)
        if (!c.cancelled && c.target.get() == target && c.method == method) return true;
    return false;
}

void DelayedCalls::Fire() {
    const TimeState& t = Engine::Current().time();
    const size_t n = calls_.size();  // calls made while firing wait for a later frame
    for (size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled) continue;
        Component* target = calls_[i].target.get();
        if (!target) {
            calls_[i].cancelled = true;
            continue;
        }
        if (calls_[i].enteredFrame >= t.frameCount || t.time < calls_[i].at) continue;
        // Copied because the called method may add calls, and growing calls_ would invalidate a
        // reference into it.
        const std::string method = calls_[i].method;
        // Rescheduled before the call, so the method can cancel its own repeat. With at 10 and
        // repeat 0.5, firing at 10.2 sets 10.5; firing at 12 would leave 10.5 in the past, so it
        // becomes 12.5.
        if (calls_[i].repeat > 0) {
            calls_[i].at += calls_[i].repeat;
            if (calls_[i].at <= t.time) calls_[i].at = t.time + calls_[i].repeat;  // no bursts after a stall
        } else {
            calls_[i].cancelled = true;
        }
        target->type().Call(*target, method, CallArg{});
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
