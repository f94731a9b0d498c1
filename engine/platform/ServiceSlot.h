#pragma once
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

// A process-wide service that a test can replace (the device clock, the tick counter, the time zone,
// the worker executor): the default is made on first use, and again after Set(nullptr).
// Safe to use from any thread.
template <class T>
class ServiceSlot {
  public:
    using MakeDefault = std::shared_ptr<T> (*)();
    explicit ServiceSlot(MakeDefault makeDefault) : makeDefault_(makeDefault) {}

    std::shared_ptr<T> Current() {
        std::lock_guard lock(mutex_);
        if (!service_) service_ = makeDefault_();
        return service_;
    }

    // Returns the previous service; null puts back the default on next use.
    std::shared_ptr<T> Set(std::shared_ptr<T> service) {
        std::shared_ptr<T> old;
        {
            std::lock_guard lock(mutex_);
            old = std::move(service_);
            service_ = std::move(service);
        }
        return old;  // dropped by the caller outside the lock (a pool joins its threads then)
    }

  private:
    std::mutex mutex_;
    std::shared_ptr<T> service_;
    MakeDefault makeDefault_;
};

}  // namespace engine
