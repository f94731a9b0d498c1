/*
 * Keeps the callbacks for the application's pause and focus events and calls them in the order
 * they were added. Both events live in the shared process state, so subscribing needs no observer
 * object.
 */
#include "foundation/AppBehaviourObserver.h"

#include "engine/core/Descriptor.h"

namespace Korvel::Helpers {

ENGINE_DESCRIBE(AppBehaviourObserver, engine::Component)

std::shared_ptr<const AppEvent::List> AppEvent::Snapshot() const {
    std::lock_guard lock(m_);
    return list_;
}

void AppEvent::Add(engine::ListenerId id, Callback callback) {
    std::lock_guard lock(m_);
    auto copy = std::make_shared<List>(*list_);
    copy->push_back({std::move(id), std::move(callback)});
    list_ = std::move(copy);
}

void AppEvent::Remove(const engine::ListenerId& id) {
    std::lock_guard lock(m_);
    auto copy = std::make_shared<List>(*list_);
    for (auto it = copy->rbegin(); it != copy->rend(); ++it)
        if (it->id == id) {
            // The base() of a reverse iterator lies one past its element, so the next one's base
            // is the element itself: removing a from [a, b, a] leaves [a, b].
            copy->erase(std::next(it).base());
            break;
        }
    list_ = std::move(copy);
}

void AppEvent::Invoke(bool value) const {
    // Snapshot has released the lock by now, so a callback can call Add or Remove without a
    // deadlock; the change shows from the next Invoke.
    const auto list = Snapshot();  // a callback may add or remove meanwhile
    for (const auto& e : *list)
        if (e.callback) e.callback(value);
}

int AppEvent::size() const {
    return static_cast<int>(Snapshot()->size());
}

namespace {
struct ObserverStatics {
    AppEvent pause;
    AppEvent focus;
};
}  // namespace

AppEvent& AppBehaviourObserver::EventApplicationPause() {
    return engine::ProcessState::Get<ObserverStatics>().pause;
}
AppEvent& AppBehaviourObserver::EventApplicationFocus() {
    return engine::ProcessState::Get<ObserverStatics>().focus;
}

}  // namespace Korvel::Helpers
