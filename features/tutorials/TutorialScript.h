#pragma once
#include <functional>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/core/EventList.h"

// The onboarding tutorial. Until its steps are built it stands in as a tutorial whose last step is
// already done: starting it marks the onboarding finished and removes the tutorial object.
class TutorialScript : public engine::Component {
    ENGINE_COMPONENT(TutorialScript)
  public:
    static constexpr float TimeBetweenStepActions = 0.7f;
    void StartTutorial();

    // Raised with a callback id by the café's parts a step waits for (3: a customer sat down);
    // listeners have an identity, so a step removes its own.
    class CallbackEvent {
      public:
        void Add(engine::ListenerId id, std::function<void(int)> fn);
        void Remove(const engine::ListenerId& id);
        bool HasListeners() const { return !listeners_.empty(); }
        void Invoke(int id) const;

      private:
        std::vector<std::pair<engine::ListenerId, std::function<void(int)>>> listeners_;
    };
    static CallbackEvent& TutorialPostCallbackEvent();
};
