#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/EventList.h"
#include "foundation/SceneSingleton.h"

namespace Korvel::Helpers {

// A multicast callback taking one bool. Adding and removing are safe from any thread: each
// publishes a new list with a compare-and-swap. As with combined delegates, adding twice holds the
// callback twice and removing takes out its last entry, so a subscriber that removes before it
// adds is held exactly once.
class AppEvent {
  public:
    using Callback = std::function<void(bool)>;

    void Add(engine::ListenerId id, Callback callback);
    void Remove(const engine::ListenerId& id);
    void Invoke(bool value) const;
    int size() const;

  private:
    struct Entry {
        engine::ListenerId id;
        Callback callback;
    };
    using List = std::vector<Entry>;
    // Copy on write: a change publishes a new list under the lock, readers take the list in force.
    // (std::atomic<std::shared_ptr> of this compiler's library is not sound under the thread checker.)
    std::shared_ptr<const List> Snapshot() const;
    mutable std::mutex m_;
    std::shared_ptr<const List> list_{std::make_shared<const List>()};
};

// Holder of the application's pause and focus events. Nothing in the game raises them yet.
class AppBehaviourObserver : public SceneSingleton<AppBehaviourObserver> {
    ENGINE_COMPONENT(AppBehaviourObserver)
  public:
    static AppEvent& EventApplicationPause();
    static AppEvent& EventApplicationFocus();
};

}  // namespace Korvel::Helpers
