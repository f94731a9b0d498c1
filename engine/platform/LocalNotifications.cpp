/*
 * Keeps a schedule of notifications and their channels, mirrored in a JSON file when a folder is
 * set. SetFolder loads the file and Send adds to the pending list; there is no timer, so a due
 * entry moves to the delivered list only when DeliverDue runs, on its own or at the start of Send,
 * Cancel and CancelAll. Changes to the schedule are saved at once, and the delivered listener
 * hears of them after that. Fire times are local wall-clock times throughout.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/DeviceClock.h"

namespace engine {

namespace {

// Used for both writing and reading, so the two must change together. It has no fraction and no
// zone: a reloaded time is cut to the whole second, and it means the same wall-clock time even if
// the device's zone has changed.
constexpr std::string_view kTimePattern = "yyyy-MM-dd HH:mm:ss";
constexpr int kKeptDelivered = 200;  // a tester's view, not a history

// All that SetFolder resets and Save writes. With an empty `file` the schedule lives in memory
// only.
struct State {
    std::string file;
    int nextId = 1;
    std::vector<LocalNotifications::Channel> channels;
    std::vector<LocalNotifications::Notification> pending, delivered;
};
// Kept apart from State so that SetFolder, which replaces the whole State, does not drop the
// listener.
struct Listener {
    LocalNotifications::DeliveredListener onDelivered;
};
State& S() {
    return ProcessState::Get<State>();
}

nlohmann::json ToJson(const LocalNotifications::Notification& n) {
    return {{"id", n.id},
            {"channel", n.channel},
            {"fireTime", n.fireTime.Format(kTimePattern)},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon}};
}

// Every field is required and must have the right type. On false, `n` may be partly filled, so the
// caller has to discard it.
bool FromJson(const nlohmann::json& j, LocalNotifications::Notification& n) {
    if (!j.is_object()) return false;
    const auto str = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    std::string time;
    auto id = j.find("id");
    if (id == j.end() || !id->is_number_integer()) return false;
    n.id = id->get<int>();
    if (!str("channel", n.channel) || !str("fireTime", time) || !str("title", n.title) ||
        !str("text", n.text) || !str("smallIcon", n.smallIcon) || !str("largeIcon", n.largeIcon))
        return false;
    auto parsed = DateTime::ParseExact(time, kTimePattern);
    if (!parsed) return false;
    // ParseExact gives an Unspecified value; the ticks are kept and only the kind is set, with no
    // zone conversion.
    n.fireTime = DateTime(parsed->Ticks(), DateTimeKind::Local);
    return true;
}

// Rewrites the whole file each time. It does not create the folder, so that must exist already.
// Failures are logged and not reported to the caller, and the schedule in memory stays as it is.
void Save() {
    State& s = S();
    if (s.file.empty()) return;
    nlohmann::json doc = {{"nextId", s.nextId},
                          {"channels", nlohmann::json::array()},
                          {"pending", nlohmann::json::array()},
                          {"delivered", nlohmann::json::array()}};
    for (const auto& c : s.channels)
        doc["channels"].push_back({{"id", c.id},
                                   {"name", c.name},
                                   {"description", c.description},
                                   {"importance", int(c.importance)}});
    for (const auto& n : s.pending) doc["pending"].push_back(ToJson(n));
    for (const auto& n : s.delivered) doc["delivered"].push_back(ToJson(n));
    // Written aside and renamed, so a crash never leaves half a schedule.
    const std::string tmp = s.file + ".tmp";
    {
        // The block closes the stream before the rename, so buffered text has been handed over by
        // then.
        std::ofstream out(tmp, std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out) {
            Log::Error("notifications: cannot write " + tmp);
            return;
        }
    }
    std::error_code ec;
    // The temporary file lies in the same folder, so this is a rename within one file system. If
    // it fails, the earlier schedule file is still in place.
    std::filesystem::rename(tmp, s.file, ec);
    if (ec) Log::Error("notifications: cannot replace " + s.file + ": " + ec.message());
}

// Reads everything into locals first and takes it over only when the whole file has passed, so a
// damaged file never leaves a half-loaded schedule.
void Load() {
    State& s = S();
    std::ifstream in(s.file);
    if (!in) return;  // nothing scheduled yet
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // fails the check below like any other damage.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    bool ok = doc.is_object();
    std::vector<LocalNotifications::Notification> pending, delivered;
    std::vector<LocalNotifications::Channel> channels;
    int nextId = 1;
    if (ok) {
        auto next = doc.find("nextId");
        ok = next != doc.end() && next->is_number_integer() && next->get<long long>() >= 1 &&
             next->get<long long>() < (1LL << 31) - 1;
        if (ok) nextId = next->get<int>();
    }
    // One bad entry fails the whole list rather than being skipped.
    const auto readList = [&](const char* key, std::vector<LocalNotifications::Notification>& out) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_array()) return false;
        for (const auto& j : *it) {
            LocalNotifications::Notification n;
            if (!FromJson(j, n)) return false;
            out.push_back(std::move(n));
        }
        return true;
    };
    ok = ok && readList("pending", pending) && readList("delivered", delivered);
    if (ok) {
        auto it = doc.find("channels");
        ok = it != doc.end() && it->is_array();
        // `ok` is tested before `it` is used, so a missing channel list never reaches the size
        // call.
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const auto& c = (*it)[i];
            // The object test must come first, as value() throws on other types. A missing key
            // gives the null default, which fails the type test just as a wrong type does.
            ok = c.is_object() && c.value("id", nlohmann::json()).is_string() &&
                 c.value("name", nlohmann::json()).is_string() &&
                 c.value("description", nlohmann::json()).is_string() &&
                 c.value("importance", nlohmann::json()).is_number_integer();
            // An importance outside the range is pulled in and does not count as damage: 7 becomes
            // 2 and -3 becomes 0.
            if (ok)
                channels.push_back(
                    {c["id"].get<std::string>(), c["name"].get<std::string>(),
                     c["description"].get<std::string>(),
                     LocalNotifications::Importance(std::clamp(c["importance"].get<int>(), 0, 2))});
        }
    }
    for (const auto& n : pending) ok = ok && n.id < nextId;
    for (const auto& n : delivered) ok = ok && n.id < nextId;
    if (!ok) {
        const std::string aside = s.file + ".damaged";
        std::error_code ec;
        std::filesystem::rename(s.file, aside, ec);
        Log::Error("notifications: " + s.file + " is damaged; kept as " + aside + ", starting with none");
        return;
    }
    s.nextId = nextId;
    s.channels = std::move(channels);
    s.pending = std::move(pending);
    s.delivered = std::move(delivered);
}

}  // namespace

// Drops the schedule in memory, ids included, before reading the new folder's file. Entries that
// fell due in the meantime are loaded as pending and wait for the next DeliverDue.
void LocalNotifications::SetFolder(const std::string& folder) {
    State& s = S();
    s = State{};
    if (folder.empty()) return;
    s.file = (std::filesystem::path(folder) / "notifications.json").string();
    Load();
}

std::string LocalNotifications::FilePath() {
    return S().file;
}

// A channel with a known id is replaced where it stands, so registering the same channels at each
// start adds no duplicates.
void LocalNotifications::RegisterChannel(const Channel& channel) {
    State& s = S();
    auto it = std::find_if(s.channels.begin(), s.channels.end(),
                           [&](const Channel& c) { return c.id == channel.id; });
    if (it != s.channels.end())
        *it = channel;
    else
        s.channels.push_back(channel);
    Save();
}

void LocalNotifications::SetDeliveredListener(DeliveredListener listener) {
    ProcessState::Get<Listener>().onDelivered = std::move(listener);
}

void LocalNotifications::DeliverDue() {
    State& s = S();
    // Read once, so every entry in this pass is judged against the same instant. Both sides hold
    // local wall-clock ticks, which is all the comparison looks at.
    const DateTime now = DateTimeNow();
    bool changed = false;
    std::vector<Notification> fresh;
    // Pending entries are in sending order, not sorted by time, so the whole list is walked, and
    // entries due together are delivered in the order they were sent.
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (it->fireTime <= now) {
            Log::Info("notifications: delivered " + it->fireTime.Format(kTimePattern) + " " + it->title +
                      " " + it->text);
            // Copied before the move below empties the entry. The separate list also means the
            // listener hears of every delivery, even one that the trim then drops.
            fresh.push_back(*it);
            s.delivered.push_back(std::move(*it));
            it = s.pending.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    // Drops the oldest entries from the front: with 203 delivered, the first 3 go.
    if (s.delivered.size() > size_t(kKeptDelivered))
        s.delivered.erase(s.delivered.begin(), s.delivered.end() - kKeptDelivered);
    if (changed) Save();
    // Told after the schedule is saved; a copy, as the listener may replace itself.
    if (const auto listener = ProcessState::Get<Listener>().onDelivered)
        for (const Notification& n : fresh) listener(n);
}

// Returns the new id, or -1 when the channel is not registered, so RegisterChannel has to come
// first. The new entry is not checked for being due: one with a past time stays pending until the
// next DeliverDue.
int LocalNotifications::Send(Notification notification) {
    State& s = S();
    DeliverDue();
    const bool known = std::any_of(s.channels.begin(), s.channels.end(),
                                   [&](const Channel& c) { return c.id == notification.channel; });
    if (!known) {
        Log::Error("notifications: no channel \"" + notification.channel + "\"; the notification is dropped");
        return -1;
    }
    if (s.nextId == std::numeric_limits<int>::max()) s.nextId = 1;  // ids wrap rather than overflow
    notification.id = s.nextId++;
    // Only the kind changes, not the ticks: 12:00 passed as Utc is scheduled for 12:00 local time.
    // Callers should pass local times.
    notification.fireTime = DateTime(notification.fireTime.Ticks(), DateTimeKind::Local);
    s.pending.push_back(std::move(notification));
    Save();
    // The parameter has been moved from, so the id is read back from the stored entry.
    return s.pending.back().id;
}

void LocalNotifications::Cancel(int id) {
    State& s = S();
    // Runs first, so an entry whose time has already come counts as delivered and can no longer be
    // cancelled.
    DeliverDue();
    auto it =
        std::remove_if(s.pending.begin(), s.pending.end(), [&](const Notification& n) { return n.id == id; });
    // An unknown or already delivered id changes nothing, so the file is not written again.
    if (it == s.pending.end()) return;
    s.pending.erase(it, s.pending.end());
    Save();
}

// Entries already due are delivered first, not dropped. The channels, the delivered list and the
// next id stay.
void LocalNotifications::CancelAll() {
    State& s = S();
    DeliverDue();
    if (s.pending.empty()) return;
    s.pending.clear();
    Save();
}

std::vector<LocalNotifications::Channel> LocalNotifications::Channels() {
    return S().channels;
}
// A copy of the list as it stands. It does not deliver anything, so overdue entries can still be
// in it until DeliverDue runs.
std::vector<LocalNotifications::Notification> LocalNotifications::Pending() {
    return S().pending;
}
std::vector<LocalNotifications::Notification> LocalNotifications::Delivered() {
    return S().delivered;
}

}  // namespace engine
