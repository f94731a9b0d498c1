/*
 * Turns the push rules of the remote config into calls on the notification scheduler.
 * SetRemoteNotifications drives it: GetDataFromRemoteConfig fetches the JSON text, Read checks it
 * and the result replaces the shared list, then each rule gets its texts and dates and goes to the
 * scheduler method for its Type. Sequence positions live in GameProgress, so scheduling also
 * changes the save.
 */
#include "services/notifications/RemoteNotification.h"

#include <nlohmann/json.hpp>

#include "cafe/GameProgress.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Random.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/DDebug.h"
#include "services/notifications/EmojiContainer.h"
#include "services/notifications/NotificationsManager.h"

ENGINE_DESCRIBE(RemoteNotification, engine::Component)

using engine::DateTime;
using Korvel::Helpers::DDebug;

namespace {

// Held by ProcessState and reached through NotificationsList, so the reader and the scheduling
// loop work on the same list.
struct Statics {
    NotificationsSettings list;
};

// A missing or null key is fine and leaves the list empty; a bare string instead of an array is
// not. On failure some texts may already have been added, which is harmless because the caller
// drops the rule.
bool ReadTexts(const nlohmann::json& rule, const char* key, std::vector<std::string>& out) {
    auto it = rule.find(key);
    if (it == rule.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    for (const auto& s : *it) {
        if (!s.is_string()) return false;
        out.push_back(s.get<std::string>());
    }
    return true;
}

// The passed predicate is checked before get, which would throw on a value of the wrong kind. A
// missing or null key keeps the field's default. With is_number, AddHours takes both 2 and 2.5.
template <class T>
bool ReadField(const nlohmann::json& rule, const char* key, T& out, bool (nlohmann::json::*is)() const) {
    auto it = rule.find(key);
    if (it == rule.end() || it->is_null()) return true;
    if (!((*it).*is)()) return false;
    out = it->get<T>();
    return true;
}

}  // namespace

NotificationsSettings& RemoteNotification::NotificationsList() {
    return engine::ProcessState::Get<Statics>().list;
}

NotificationsSettings RemoteNotification::Read(const std::string& document) {
    NotificationsSettings settings;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested on the next line.
    const nlohmann::json doc = nlohmann::json::parse(document, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        DDebug::LogError("the push rules are not a JSON object; no push is scheduled");
        return settings;
    }
    auto list = doc.find("RemoteNotification");
    if (list == doc.end() || !list->is_array()) return settings;
    int index = 0;
    for (const auto& rule : *list) {
        // Counted before any check, so the number in an error line is the rule's position in the
        // document, starting at 1, skipped rules included.
        ++index;
        RemoteNotificationObject r;
        // Stops at the first bad field. Each rule is read into a fresh object, so nothing
        // half-read reaches the next one.
        const bool ok = rule.is_object() && ReadField(rule, "Type", r.Type, &nlohmann::json::is_string) &&
                        ReadTexts(rule, "Title", r.Title) && ReadTexts(rule, "Description", r.Description) &&
                        ReadTexts(rule, "DateAndTime", r.DateAndTime) &&
                        ReadField(rule, "AddHours", r.AddHours, &nlohmann::json::is_number) &&
                        ReadField(rule, "IsTextRandom", r.IsTextRandom, &nlohmann::json::is_boolean) &&
                        ReadField(rule, "IsSequence", r.IsSequence, &nlohmann::json::is_boolean) &&
                        ReadField(rule, "Comment", r.Comment, &nlohmann::json::is_string);
        if (!ok) {
            DDebug::LogError("push rule " + std::to_string(index) +
                             " has a field of the wrong kind; skipped");
            continue;
        }
        // A rule needs a text of each kind to choose from.
        if (r.Title.empty() || r.Description.empty()) {
            DDebug::LogError("push rule " + std::to_string(index) + " (" + r.Type +
                             ") has no title or no description; skipped");
            continue;
        }
        settings.RemoteNotification.push_back(std::move(r));
    }
    return settings;
}

void RemoteNotification::GetDataFromRemoteConfig(bool /*showDataFromRemoteConfig*/) {
    // Replaces the whole list, even with an empty one when the document is refused; references to
    // earlier rules do not survive this.
    NotificationsList() =
        Read(CloudServicesManager::GetConfigValue("PushNotificationsSettings").StringValue());
    if (!NotificationsList().RemoteNotification.empty())
        DDebug::Log("Notifications data from remote config succesfully delivered!");
    else
        DDebug::LogError(
            "Sprawdz nazwe zmiennej w klasie NotificationsSettings, prawdopodobnie nie zgadza sie z "
            "wartoscia z "
            "RemoteConfig'a! Jezeli wystapil ten blad, dodatkowo sprawdz czy nazwa w defaultowej wartosci "
            "REMOTE_NOTIFICATIONS_DEFAULT w AbstractRemoteConfigSetup jest identyczna jak ta w "
            "RemoteConfig'u");
}

void RemoteNotification::ShowRemoteValue() {
    GetDataFromRemoteConfig(true);
}

void RemoteNotification::SetRemoteNotifications(NotificationsManager* scheduler) {
    if (!scheduler) {
        CaffeeReferences* refs = CaffeeReferences::Instance();
        scheduler = refs ? refs->NotificationsManager() : nullptr;
    }
    DDebug::Log("Set notifications");
    // Read before the scheduler is checked, so the list is refreshed even when nothing can be
    // scheduled.
    GetDataFromRemoteConfig(true);
    if (!scheduler) {
        DDebug::LogError("no notifications manager in the scene; no push is scheduled");
        return;
    }
    // Taken once, so that every rule is measured against the same moment.
    const DateTime now = engine::DateTimeNow();
    for (const RemoteNotificationObject& rule : NotificationsList().RemoteNotification) {
        // Called once per rule, as each call moves a sequence on. Type plays no part here, so a
        // rule whose Type matches no branch below still uses up its turn.
        const auto texts = rule.SetNotificationTexts();
        std::vector<DateTime> dates;
        // Keeps one entry per date text. Unreadable dates and those of undated types become zero,
        // which the dated branches skip.
        for (size_t i = 0; i < rule.DateAndTime.size(); ++i) dates.push_back(rule.ValidateDateTime(int(i)));
        // The index is in range because Read keeps only rules with at least one title and one
        // description.
        const std::string title = EmojiContainer::ConvertToEmoji(rule.Title[texts[0]]);
        const std::string body = EmojiContainer::ConvertToEmoji(rule.Description[texts[1]]);
        const std::string& type = rule.Type;
        // Type has to match exactly, case included; any other value schedules nothing and logs
        // nothing. Daily receives the rule itself, the other types the converted texts.
        if (type == "Daily") {
            for (const DateTime& d : dates)
                if (!d.IsZero()) scheduler->SetRemoteNotificationDaily(rule, d);
        } else if (type == "Repeatable") {
            for (const DateTime& d : dates)
                if (!d.IsZero()) scheduler->SetRemoteNotificationRepeatable(title, body, d, rule.AddHours);
        } else if (type == "SpecificDate") {
            // The date is compared before AddHours is added. With 10:00 and AddHours 2, scheduling
            // at 09:00 gives a push at 12:00, while scheduling at 11:00 gives none.
            for (const DateTime& d : dates)
                if (!d.IsZero() && d > now)
                    scheduler->AddPushToList(
                        NotificationsManager::Push(title, body, d.AddHours(rule.AddHours)));
        } else if (type == "Idle") {
            scheduler->SetRemoteNotificationManagerEnd(title, body, rule.AddHours);
        } else if (type == "HappyHours") {
            scheduler->SetRemoteNotificationHappyHours(title, body, rule.AddHours);
        } else if (type == "DailyGift") {
            scheduler->SetRemoteNotificationDailyGift(title, body, rule.AddHours);
        } else if (type == "CakeShop") {
            scheduler->SetRemoteNotificationCakeShop(title, body, rule.AddHours);
        } else if (type == "CoffeeToGo") {
            scheduler->SetRemoteNotificationCoffeeToGo(title, body, rule.AddHours);
        }
    }
    DDebug::Log("Remote notifications was successfully set");
}

std::array<int, 2> RemoteNotificationObject::SetNotificationTexts() const {
    // A sequence wins when both flags are set. Title and description keep separate positions and
    // wrap at their own lengths, so two titles and three descriptions drift through different
    // pairs.
    if (IsSequence) return {CheckTextIndex(title), CheckTextIndex(desc)};
    if (IsTextRandom) {
        // Two separate draws: a title is not tied to the description at the same index.
        const int t = engine::Random::Shared().Next(int(Title.size()));
        const int d = engine::Random::Shared().Next(int(Description.size()));
        return {t, d};
    }
    return {0, 0};
}

// Moves the saved position on and returns it. With three texts, a stored 0 gives 1, then 2, then 0
// again; with one text the answer is always 0. Rules of the same Type share the position, so two
// sequences of one Type advance it twice per scheduling.
int RemoteNotificationObject::CheckTextIndex(const std::string& textType) const {
    int count = 0;
    if (textType == title)
        count = int(Title.size());
    else if (textType == desc)
        count = int(Description.size());
    else
        DDebug::LogError("Assigned wrong value to textType variable! Use title or desc vars!");
    const int i = Hollowbean::GameProgress::GetRemoteNotificationTextIndex(Type, textType);
    // A stored position from a longer list (or a damaged one) starts the turn again.
    if (i >= 0 && i + 1 < count) {
        Hollowbean::GameProgress::SetRemoteNotificationTextIndex(Type, textType, i + 1);
        return i + 1;
    }
    Hollowbean::GameProgress::SetRemoteNotificationTextIndex(Type, textType, 0);
    return 0;
}

// Callers have to test the result with IsZero. An undated type or an index out of range gives zero
// quietly; only a text that fails to parse is logged.
DateTime RemoteNotificationObject::ValidateDateTime(int dateIndex) const {
    if (Type != "SpecificDate" && Type != "Daily" && Type != "Repeatable") return DateTime::Zero();
    if (dateIndex < 0 || size_t(dateIndex) >= DateAndTime.size()) return DateTime::Zero();
    auto parsed = DateTime::ParseExact(DateAndTime[dateIndex], dateFormat);
    if (!parsed) {
        DDebug::LogError("Invalid date time format in string!");
        return DateTime::Zero();
    }
    // Keeps the parsed ticks and just marks them as local, without conversion: 18:30 in a rule
    // means 18:30 on the device's clock.
    return DateTime(parsed->Ticks(), engine::DateTimeKind::Local);
}
