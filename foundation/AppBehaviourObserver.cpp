#include "foundation/AppBehaviourObserver.h"

#include "engine/core/Descriptor.h"

namespace Korvel::Helpers {

ENGINE_DESCRIBE(AppBehaviourObserver, engine::Component)

void AppEvent::Add(engine::ListenerId id, Callback callback) {
    auto old = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto copy = std::make_shared<List>(*old);
        copy->push_back({id, callback});
        next = std::move(copy);
    } while (!list_.compare_exchange_weak(old, next));
}

void AppEvent::Remove(const engine::ListenerId& id) {
    auto old = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto copy = std::make_shared<List>(*old);
        for (auto it = copy->rbegin(); it != copy->rend(); ++it)
            if (it->id == id) {
                copy->erase(std::next(it).base());
                break;
            }
        next = std::move(copy);
    } while (!list_.compare_exchange_weak(old, next));
}

void AppEvent::Invoke(bool value) const {
    const auto list = list_.load();
    for (const auto& e : *list)
        if (e.callback) e.callback(value);
}

int AppEvent::size() const {
    return static_cast<int>(list_.load()->size());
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
