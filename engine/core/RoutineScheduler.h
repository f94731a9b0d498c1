#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// Owns every routine's coroutine frame. A frame is destroyed only while it is suspended: a routine
// that stops itself (or deactivates its own host) runs on to its next wait and is destroyed there.
class RoutineScheduler {
  public:
    ~RoutineScheduler();

    RoutineHandle Start(Component* host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component* host);
    void StopAllOnObject(GameObject* object);
    bool IsRunning(RoutineHandle handle) const;
    size_t count() const { return live_; }

    // Frame steps (see docs/engine.md).
    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();
    void Compact();

    // Waits on `awaiting` until `target` ends; false when the target already ended.
    bool AwaitRoutine(std::coroutine_handle<Routine::promise_type> awaiting, uint64_t target);
    RoutineHandle StartFromRoutine(ObjectId host, Routine routine);

  private:
    struct Record {
        uint64_t id = 0;
        Handle<Component> host;
        Routine::handle_type frame;
        Wait wait;
        double resumeAt = 0;
        uint64_t enteredFrame = 0;
        uint64_t enteredFixed = 0;
        uint64_t enteredEof = 0;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };
    void Step(Record& r);
    void Schedule(Record& r);
    void Finish(Record& r);
    bool Due(const Record& r) const;
    Record* Find(uint64_t id) const;

    std::vector<std::unique_ptr<Record>> records_;
    std::unordered_map<uint64_t, Record*> byId_;
    uint64_t nextId_ = 1;
    uint64_t eofPasses_ = 0;
    size_t live_ = 0;
};

// Calls by method name after a delay in game time, optionally repeating.
class DelayedCalls {
  public:
    bool Add(Component* target, const std::string& method, float delay, float repeat);
    void Cancel(Component* target, const std::string& method);  // every pending call of that name
    void CancelAll(Component* target);
    bool IsPending(const Component* target, const std::string& method) const;
    void Fire();  // the due calls, in the order they were made
    size_t count() const { return calls_.size(); }

  private:
    struct Call {
        Handle<Component> target;
        std::string method;
        double at = 0;
        float repeat = 0;
        uint64_t enteredFrame = 0;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
};

}  // namespace engine
