/*
 * Checks the local notification schedule: what is sent is kept in a JSON file in the chosen
 * folder, handed over once its time has come, and read back after a restart. Time comes from a
 * manual clock, so tests move it forward and then call DeliverDue or CancelAll to have due items
 * processed. Calling SetFolder again stands for a restart, as it reloads the schedule from disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/TimeZone.h"
#include "tests/support/Harness.h"

using engine::DateTime;
using engine::LocalNotifications;

namespace {

class LocalNotificationsService : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        MakeEngine();
        // The zone is fixed before the clock is made because At gives local times, which turn into
        // instants through the current zone. At offset 0 the two agree whatever the machine's own
        // zone.
        engine::TimeZones::Set(std::make_shared<engine::FixedRuleTimeZone>(0));
        clock_ = std::make_shared<engine::ManualClock>(At(9));
        engine::Clocks::Set(clock_);
        LocalNotifications::SetFolder(dir_.string());
        LocalNotifications::RegisterChannel({"ch", "Channel", "About", LocalNotifications::Importance::High});
    }
    static DateTime At(int hour) {
        return DateTime::FromParts(2026, 6, 1, hour, 0, 0, engine::DateTimeKind::Local);
    }
    // Returns the new id, or -1 when the notification is refused, as for a channel that was not
    // registered.
    static int Send(const std::string& title, int hour, const std::string& channel = "ch") {
        LocalNotifications::Notification n;
        n.channel = channel;
        n.title = title;
        // The character outside ASCII lets the restart test show that text survives the JSON file
        // unchanged.
        n.text = "text \U0001F48E";
        n.smallIcon = "s";
        n.largeIcon = "l";
        n.fireTime = At(hour);
        return LocalNotifications::Send(n);
    }
    std::shared_ptr<engine::ManualClock> clock_;
};

TEST_F(LocalNotificationsService, ScheduleSurvivesARestartAndDeliversWhatFellDue) {
    const int a = Send("a", 10), b = Send("b", 12), c = Send("c", 14);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    LocalNotifications::Cancel(b);
    // A restart: the file holds the schedule and the next id.
    LocalNotifications::SetFolder("");
    // With no folder the schedule in memory is empty, so what appears after the next SetFolder can
    // only come from the file.
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    LocalNotifications::SetFolder(dir_.string());
    auto pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].title, "a");
    EXPECT_EQ(pending[0].text, "text \U0001F48E");
    EXPECT_EQ(pending[1].fireTime, At(14));
    EXPECT_GT(Send("d", 16), c);  // ids never repeat across runs
    // Time passes while away: what fell due was shown, the rest is cancelled.
    clock_->Set(At(15));
    // At 15:00 a (10:00) and c (14:00) are due, so CancelAll delivers them before dropping d
    // (16:00). Dropping first would lose notifications the player should already have seen. b was
    // cancelled earlier and appears in neither list.
    LocalNotifications::CancelAll();
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    const auto delivered = LocalNotifications::Delivered();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].title, "a");
    EXPECT_EQ(delivered[1].title, "c");
}

TEST_F(LocalNotificationsService, RefusesAndRecovers) {
    EXPECT_EQ(Send("x", 10, "unknown"), -1);
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    EXPECT_TRUE(LogHas("no channel"));
    // A damaged file is set aside, not read half.
    for (const char* text : {"{\"nextId\": 3, \"pending\": [{\"id\": 1}]}", "not json", "{\"nextId\": -4}"}) {
        // The three cases are valid JSON whose pending entry lacks its fields, text that is not
        // JSON, and a negative next id. Writing behind the service's back takes effect only when
        // SetFolder reads the file again.
        std::ofstream(dir_ / "notifications.json", std::ios::trunc) << text;
        LocalNotifications::SetFolder(dir_.string());
        EXPECT_TRUE(LocalNotifications::Pending().empty()) << text;
        EXPECT_TRUE(std::filesystem::exists(dir_ / "notifications.json.damaged"));
        EXPECT_TRUE(LogHas("is damaged"));
    }
}

}  // namespace

namespace {
TEST_F(LocalNotificationsService, EachNotificationThatFallsDueIsToldOnce) {
    std::vector<std::string> told;
    LocalNotifications::SetDeliveredListener(
        [&](const LocalNotifications::Notification& n) { told.push_back(n.title); });
    Send("ten", 10);
    Send("noon", 12);
    LocalNotifications::DeliverDue();
    EXPECT_TRUE(told.empty());
    clock_->Set(At(11));
    LocalNotifications::DeliverDue();
    // The second call at the same hour must add nothing, since a delivered item leaves the pending
    // list.
    LocalNotifications::DeliverDue();
    EXPECT_EQ(told, (std::vector<std::string>{"ten"}));
    // Kept across another folder (a restart of the schedule); what falls due later is told too.
    LocalNotifications::SetFolder(dir_.string());
    clock_->Set(At(13));
    // Noon has passed by 13:00, so CancelAll tells the listener about it instead of discarding it.
    // The reload did not bring "ten" back, so it is not told twice.
    LocalNotifications::CancelAll();
    EXPECT_EQ(told, (std::vector<std::string>{"ten", "noon"}));
    // The listener holds a reference to the local vector, so it is removed before that vector goes
    // away.
    LocalNotifications::SetDeliveredListener({});
}
}  // namespace
