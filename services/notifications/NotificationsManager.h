#pragma once
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/platform/DateTime.h"

struct RemoteNotificationObject;

// Local notifications that call the player back. On pause (onboarding finished, the player's switch
// on) the pushes are built from the push rules and the stored times of the timed features and handed
// to the device; on resume and when the café starts every one of them is cancelled.
class NotificationsManager : public engine::Component {
    ENGINE_COMPONENT(NotificationsManager)
  public:
    static constexpr const char* smallIcon = "icon_1";
    static constexpr const char* largeIcon = "icon_0";

    class Push {
      public:
        Push() = default;
        Push(std::string _title, std::string _body, engine::DateTime _time, bool _repeatable = false)
            : Title(std::move(_title)), Body(std::move(_body)), _Time(_time), Repeatable(_repeatable) {}
        std::string Title;
        std::string Body;
        engine::DateTime _Time;
        bool Repeatable = false;
    };

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void SendNotifications();
    void SetEnabled();
    void SetDisabled();
    // Keeps the list in fire-time order; equal times keep the order they came in.
    void AddPushToList(Push newPush);
    bool CheckIfNotTooEarly(engine::DateTime time) const;

    void SetRemoteNotificationDaily(const RemoteNotificationObject& rno, engine::DateTime time);
    void SetRemoteNotificationRepeatable(const std::string& title, const std::string& body,
                                         engine::DateTime time, double addHours);
    void SetRemoteNotificationManagerEnd(const std::string& title, const std::string& body, double addHours);
    void SetRemoteNotificationHappyHours(const std::string& title, const std::string& body, double addHours);
    void SetRemoteNotificationDailyGift(const std::string& title, const std::string& body, double addHours);
    void SetRemoteNotificationCakeShop(const std::string& title, const std::string& body, double addHours);
    void SetRemoteNotificationCoffeeToGo(const std::string& title, const std::string& body, double addHours);
    void SendNotification(const std::string& title, const std::string& body, engine::DateTime time,
                          bool repeatNotif);
    void CancelNotifications();

    const std::vector<Push>& pushes() const { return pushes_; }

  private:
    void SideBusinessPush(const std::string& title, const std::string& body, bool cakeShop);

    std::vector<Push> pushes_;
    float minHoursFromExit_ = 2.5f;
};
