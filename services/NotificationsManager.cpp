/*
 * Registers a component that has no fields or behaviour of its own.
 */
#include "services/NotificationsManager.h"

ENGINE_DESCRIBE(NotificationsManager, engine::Component)
