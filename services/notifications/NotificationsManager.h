#pragma once
#include "engine/core/Descriptor.h"

// Local notifications; a scene object until the notification service is built. The switch of the
// settings screen turns them on and off ("NotificationsEnabled").
class NotificationsManager : public engine::Component {
    ENGINE_COMPONENT(NotificationsManager)
  public:
    void SetEnabled();
    void SetDisabled();
};
