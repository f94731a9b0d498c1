#include "services/notifications/NotificationsManager.h"

#include <algorithm>
#include <cmath>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/platform/DeviceClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/CloudServicesManager.h"
#include "services/notifications/EmojiContainer.h"
#include "services/notifications/NotificationsAndroid.h"
#include "services/notifications/RemoteNotification.h"

ENGINE_DESCRIBE(NotificationsManager, engine::Component, ENGINE_METHOD(SetEnabled),
                ENGINE_METHOD(SetDisabled), ENGINE_METHOD(SendNotifications))

using engine::DateTime;
using Hollowbean::GameManager;
using Hollowbean::GameProgress;

namespace {

bool TutorialFinished() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->IsTutorialFinished() : GameProgress::IsTutorialFinished();
}

// A year of daily pushes at most, whatever the remote value says.
int DailyDays() {
    const double d =
        CloudServicesManager::GetConfigValue("NumberOfDaysInDailyRemoteNotification").DoubleValue();
    if (!std::isfinite(d)) return 0;
    return int(std::clamp(std::trunc(d), 0.0, 366.0));
}

}  // namespace

void NotificationsManager::Awake() {
    NotificationsAndroid::InitializeNotifications();
    NotificationsAndroid::CancelNotifications();
}

void NotificationsManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (TutorialFinished() && GameProgress::GetNotificationsEnabled()) SendNotifications();
    } else {
        NotificationsAndroid::CancelNotifications();
    }
}

void NotificationsManager::SetEnabled() {
    GameProgress::SetNotificationsEnabled(true);
}
void NotificationsManager::SetDisabled() {
    GameProgress::SetNotificationsEnabled(false);
}

void NotificationsManager::SendNotifications() {
    pushes_.clear();
    RemoteNotification::SetRemoteNotifications(this);
    for (const Push& p : pushes_) NotificationsAndroid::SendNotification(p.Title, p.Body, p._Time);
}

void NotificationsManager::AddPushToList(Push newPush) {
    auto at = std::upper_bound(pushes_.begin(), pushes_.end(), newPush._Time,
                               [](const DateTime& t, const Push& p) { return t < p._Time; });
    pushes_.insert(at, std::move(newPush));
}

bool NotificationsManager::CheckIfNotTooEarly(DateTime time) const {
    return time > engine::DateTimeNow().AddHours(minHoursFromExit_);
}

void NotificationsManager::SetRemoteNotificationDaily(const RemoteNotificationObject& rno, DateTime time) {
    const int days = DailyDays();
    const DateTime now = engine::DateTimeNow();
    DateTime t = now.Date() + engine::TimeSpan::FromParts(0, time.Hour(), time.Minute(), time.Second());
    const bool passed = t <= now;
    t = t.AddHours(rno.AddHours);
    for (int k = 0; k < days; ++k) {
        if (k > 0 || passed) t = t.AddDays(1);
        const auto texts = rno.SetNotificationTexts();
        const std::string title = EmojiContainer::ConvertToEmoji(rno.Title[texts[0]]);
        const std::string body = EmojiContainer::ConvertToEmoji(rno.Description[texts[1]]);
        if (CheckIfNotTooEarly(t)) AddPushToList(Push(title, body, t, false));
    }
}

void NotificationsManager::SetRemoteNotificationRepeatable(const std::string& title, const std::string& body,
                                                           DateTime time, double addHours) {
    const DateTime now = engine::DateTimeNow();
    DateTime t = now.Date() + engine::TimeSpan::FromParts(0, time.Hour(), time.Minute(), time.Second());
    if (addHours < 24 && t <= now) t = t.AddDays(1);
    AddPushToList(Push(title, body, t.AddHours(addHours), true));
}

void NotificationsManager::SetRemoteNotificationManagerEnd(const std::string& title, const std::string& body,
                                                           double addHours) {
    const DateTime now = engine::DateTimeNow();
    DateTime best = DateTime::Zero();
    for (int w = 0; w < GameManager::ActiveTownsNumber(); ++w) {
        if (!GameProgress::GetIsUnlockedLevelOnIndex(w)) continue;
        DateTime e = GameProgress::GetManagerEndFullTime(w);
        if (e < now) {
            e = now.AddMinutes(60);
            const DateTime bought = GameProgress::GetTimeStampForEndManagerTime(w);
            if (bought > now) e = e + (bought - now);
        }
        if (e < best || best < now) best = e;
    }
    if (best.IsZero()) best = now.AddMinutes(60);  // no town reads as unlocked: count from now
    AddPushToList(Push(title, body, best.AddHours(addHours), false));
}

void NotificationsManager::SetRemoteNotificationHappyHours(const std::string& title, const std::string& body,
                                                           double addHours) {
    const DateTime finish = GameProgress::GetHappyHoursFinishDate();
    if (finish.IsZero()) return;
    const float hours = float(CloudServicesManager::GetConfigValue("HappyHoursResetHours").DoubleValue());
    const DateTime t = finish.AddHours(hours);
    if (t > engine::DateTimeNow()) AddPushToList(Push(title, body, t.AddHours(addHours), false));
}

void NotificationsManager::SetRemoteNotificationDailyGift(const std::string& title, const std::string& body,
                                                          double addHours) {
    DateTime d = DateTime::FromBinaryText(engine::PlayerPrefs::GetString("DateTimeNextDailyGift", ""));
    if (d.IsZero() || !TutorialFinished()) return;
    const DateTime now = engine::DateTimeNow();
    if (d <= now) {
        // The gift is already waiting: call the player at ten in the morning, the first one after now
        // and not before the day after it fell due.
        d = d.Date().AddHours(10).AddDays(1);
        if (d <= now) {
            d = now.Date().AddHours(10);
            if (d <= now) d = d.AddDays(1);
        }
    }
    AddPushToList(Push(title, body, d.AddHours(addHours), false));
}

void NotificationsManager::SideBusinessPush(const std::string& title, const std::string& body,
                                            bool cakeShop) {
    const DateTime now = engine::DateTimeNow();
    DateTime best = DateTime::Zero();
    for (int w = 0; w < GameManager::ActiveTownsNumber(); ++w) {
        if (!GameProgress::GetIsUnlockedLevelOnIndex(w)) continue;
        const DateTime start = cakeShop ? GameProgress::GetTimeStampForCakeShopTime(w)
                                        : GameProgress::GetTimeStampForCoffeeToGoTime(w);
        if (start.IsZero()) continue;
        const DateTime ready = start.AddDays(1);
        if (ready > now && (best.IsZero() || ready < best)) best = ready;
    }
    if (!best.IsZero()) AddPushToList(Push(title, body, best, false));
}

void NotificationsManager::SetRemoteNotificationCakeShop(const std::string& title, const std::string& body,
                                                         double /*addHours*/) {
    SideBusinessPush(title, body, true);
}
void NotificationsManager::SetRemoteNotificationCoffeeToGo(const std::string& title, const std::string& body,
                                                           double /*addHours*/) {
    SideBusinessPush(title, body, false);
}

void NotificationsManager::SendNotification(const std::string& title, const std::string& body, DateTime time,
                                            bool /*repeatNotif*/) {
    NotificationsAndroid::SendNotification(title, body, time);
}

void NotificationsManager::CancelNotifications() {
    NotificationsAndroid::CancelNotifications();
}
