#pragma once
#include <string>

#include "engine/platform/DateTime.h"

// The game's side of the device's local notifications: one channel, the game's two icons, and the
// ids of what was scheduled kept in the save so that they can be cancelled after a restart.
class NotificationsAndroid {
  public:
    static constexpr const char* ChannelId = "Channel_id";
    static void InitializeNotifications();
    static void SendNotification(const std::string& title, const std::string& body, engine::DateTime time);
    static void CancelNotifications();
};
