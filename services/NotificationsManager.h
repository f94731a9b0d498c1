#pragma once
#include "engine/core/Descriptor.h"

// Local notifications; a scene object until the notification service is built.
class NotificationsManager : public engine::Component {
    ENGINE_COMPONENT(NotificationsManager)
};
