/*
 * Stores the notification switch in GameProgress as true or false; neither method schedules or
 * cancels anything itself.
 */
#include "services/notifications/NotificationsManager.h"

#include "cafe/GameProgress.h"

ENGINE_DESCRIBE(NotificationsManager, engine::Component, ENGINE_METHOD(SetEnabled),
                ENGINE_METHOD(SetDisabled))

void NotificationsManager::SetEnabled() {
    Hollowbean::GameProgress::SetNotificationsEnabled(true);
}
void NotificationsManager::SetDisabled() {
    Hollowbean::GameProgress::SetNotificationsEnabled(false);
}
