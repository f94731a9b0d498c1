#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/platform/DateTime.h"

class NotificationsManager;

// One push rule of the "PushNotificationsSettings" document.
struct RemoteNotificationObject {
    static constexpr const char* title = "Title";
    static constexpr const char* desc = "Description";
    static constexpr const char* dateFormat = "yyyy-MM-dd HH:mm";

    std::string Type;
    std::vector<std::string> Title;
    std::vector<std::string> Description;
    std::vector<std::string> DateAndTime;
    double AddHours = 0;
    bool IsTextRandom = false;
    bool IsSequence = false;
    std::string Comment;

    // (title index, description index): in turn when a sequence, else at random when random, else
    // the first ones. The turn belongs to the Type and starts at the second text.
    std::array<int, 2> SetNotificationTexts() const;
    int CheckTextIndex(const std::string& textType) const;
    // The date of DateAndTime[dateIndex] for the dated types; the zero date otherwise or when it does
    // not read as "yyyy-MM-dd HH:mm".
    engine::DateTime ValidateDateTime(int dateIndex) const;
};

struct NotificationsSettings {
    std::vector<RemoteNotificationObject> RemoteNotification;
};

// Reads the push rules at every scheduling and hands each rule to the scheduler's formula of its type.
class RemoteNotification : public engine::Component {
    ENGINE_COMPONENT(RemoteNotification)
  public:
    // The last document read.
    static NotificationsSettings& NotificationsList();
    // A document the reader refuses, or a rule whose fields have the wrong types or that has no title
    // or no description, is dropped with an error line; the other rules stay.
    static void GetDataFromRemoteConfig(bool showDataFromRemoteConfig = false);
    // The café scene's scheduler unless one is given.
    static void SetRemoteNotifications(NotificationsManager* scheduler = nullptr);
    void ShowRemoteValue();

    // The reading of one document (GetDataFromRemoteConfig reads the remote value with it).
    static NotificationsSettings Read(const std::string& document);
};
