/*
 * Schedules local notifications through the engine's service and keeps their ids in GameProgress
 * for later cancelling. InitializeNotifications has to come before the first send, since Android 8
 * and later show nothing on an unregistered channel.
 */
#include "services/notifications/NotificationsAndroid.h"

#include "cafe/GameProgress.h"
#include "engine/platform/LocalNotifications.h"
#include "foundation/DDebug.h"
#include "services/notifications/NotificationsManager.h"

using engine::LocalNotifications;

void NotificationsAndroid::InitializeNotifications() {
    LocalNotifications::RegisterChannel(
        {ChannelId, "Default channel", "Generic notifications", LocalNotifications::Importance::High});
}

void NotificationsAndroid::SendNotification(const std::string& title, const std::string& body,
                                            engine::DateTime time) {
    LocalNotifications::Notification n;
    n.channel = ChannelId;
    n.title = title;
    n.text = body;
    n.smallIcon = NotificationsManager::smallIcon;
    n.largeIcon = NotificationsManager::largeIcon;
    n.fireTime = time;
    const int id = LocalNotifications::Send(std::move(n));
    if (id < 0) return;  // refused by the service, nothing to cancel later
    // Only an accepted notification is recorded, so the saved list holds no negative ids.
    Hollowbean::GameProgress::SetPushId(id);
    Korvel::Helpers::DDebug::Log("Wyslano push: " + time.ToDefaultText() + " " + title + " " + body);
}

void NotificationsAndroid::CancelNotifications() {
    // The saved ids are read before the list is reset. CancelAll then clears the rest without
    // relying on the save.
    for (int id : Hollowbean::GameProgress::GetPushesIds()) LocalNotifications::Cancel(id);
    Hollowbean::GameProgress::ResetPushesIds();
    LocalNotifications::CancelAll();
}
