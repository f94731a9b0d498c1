/*
 * Drives a NotificationsManager under a hand-set clock and checks which push times and texts it
 * makes from JSON rules. A test puts rules in as a remote config value, stores the game state they
 * depend on, then calls Times(), which runs the manager and reads back its pushes. Clock, state
 * and rules must all be in place before that call. The last test goes through the engine's pause
 * and resume instead, and looks at the notifications actually pending and at the stored ids.
 */
#include <gtest/gtest.h>

#include "cafe/GameProgress.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Random.h"
#include "engine/platform/TimeZone.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/CloudServicesManager.h"
#include "services/notifications/EmojiContainer.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/RemoteNotification.h"
#include "tests/support/Harness.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::LocalNotifications;
using engine::PlayerPrefs;
using Hollowbean::GameProgress;

namespace {

// Every date in these tests falls in March 2026, so a day number is enough. Days counted on from
// the 10th stay within the month: the furthest used, 14 days ahead, is the 24th.
DateTime Local(int day, int hour, int minute = 0) {
    return DateTime::FromParts(2026, 3, day, hour, minute, 0, DateTimeKind::Local);
}

class PushSchedule : public testing_support::EngineTest {
  protected:
    // Zone, clock and random seed are fixed before the manager is created, so times and randomly
    // chosen texts come out the same on each run. The starting moment is 10 March, 20:00, which
    // the built-in rules test relies on. The tutorial flag is set because a pause schedules
    // nothing without it.
    void SetUp() override {
        MakeEngine();
        engine::TimeZones::Set(std::make_shared<engine::FixedRuleTimeZone>(60));
        clock_ = std::make_shared<engine::ManualClock>(Local(10, 20));
        engine::Clocks::Set(clock_);
        engine::Random::SeedShared(7);
        CloudServicesManager::ClearActiveValues();
        GameProgress::SetTutorialFinished(true);
        manager_ = engine::GameObject::Create("notifications")->AddComponent<NotificationsManager>();
    }
    // Config values are set through static calls and would otherwise reach the next test.
    void TearDown() override { CloudServicesManager::ClearActiveValues(); }
    // Moves the clock that SetUp already installed, so the manager sees the new time without being
    // rebuilt.
    void At(DateTime local) { clock_->Set(local); }
    // Only the given rules, as a remote document.
    void Rules(const std::string& rules) {
        CloudServicesManager::SetActiveValue("PushNotificationsSettings",
                                             ConfigValue{"{\"RemoteNotification\":[" + rules + "]}"});
    }
    // Runs the scheduling and returns the push times in the manager's own order, which the
    // comparisons depend on. Each run replaces the previous list: the case table calls this
    // repeatedly on one manager and expects no leftovers.
    std::vector<DateTime> Times() {
        manager_->SendNotifications();
        std::vector<DateTime> out;
        for (const auto& p : manager_->pushes()) out.push_back(p._Time);
        return out;
    }
    // Builds one rule as JSON. The extra text is pasted in right after the description array, so
    // it must begin with a comma: `,"AddHours":2` becomes one more field of the same object.
    static std::string Rule(const std::string& type, const std::string& extra = "") {
        return R"({"Type":")" + type + R"(","Title":["T <coffee>"],"Description":["D"])" + extra + "}";
    }
    std::shared_ptr<engine::ManualClock> clock_;
    NotificationsManager* manager_ = nullptr;
};

TEST_F(PushSchedule, TheBuiltInDocumentHasEightRules) {
    // Reads the default text directly, without the manager, so this test depends on neither clock
    // nor saved state.
    const NotificationsSettings s =
        RemoteNotification::Read(CloudServicesManager::REMOTE_NOTIFICATIONS_DEFAULT);
    ASSERT_EQ(s.RemoteNotification.size(), 8u);
    const char* types[] = {"Daily",     "Daily",      "Idle",     "HappyHours",
                           "DailyGift", "Repeatable", "CakeShop", "CoffeeToGo"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.RemoteNotification[i].Type, types[i]);
    const auto& first = s.RemoteNotification[0];
    EXPECT_EQ(first.Title.size(), 13u);
    EXPECT_EQ(first.Description.size(), 10u);
    EXPECT_EQ(first.Description[7], "<cry>Why your cafeteria is still closed?  Open it right now!<party>");
    EXPECT_TRUE(first.IsTextRandom);
    // 168 hours are seven days. That is why the second daily rule lands on days 8 to 14 in the
    // evening test, after the week filled by the first.
    EXPECT_EQ(s.RemoteNotification[1].AddHours, 168);
    EXPECT_EQ(s.RemoteNotification[2].AddHours, 0.5);
    for (const auto& r : s.RemoteNotification) EXPECT_FALSE(r.IsSequence);
}

TEST_F(PushSchedule, BadDocumentsAndRules) {
    // Broken text, an array at the root and a missing "RemoteNotification" list all give empty
    // settings rather than an error the caller has to handle.
    EXPECT_TRUE(RemoteNotification::Read("{not json").RemoteNotification.empty());
    EXPECT_TRUE(RemoteNotification::Read("[]").RemoteNotification.empty());
    EXPECT_TRUE(RemoteNotification::Read(R"({"Notifications":[]})").RemoteNotification.empty());
    // Rules without a title or a description, or with fields of the wrong kind, are dropped; the rest stay.
    const auto s = RemoteNotification::Read(R"({"RemoteNotification":[
        {"Type":"Idle","Title":[],"Description":["d"]},
        {"Type":"Idle","Title":["t"]},
        {"Type":"Idle","Title":"t","Description":["d"]},
        {"Type":"Idle","Title":["t"],"Description":["d"],"AddHours":"2"},
        7,
        {"Type":"HappyHours","Title":["t"],"Description":["d"],"Unknown":1}]})");
    // Of the six entries the last alone survives. The others fail on an empty title list, a
    // missing description, a title that is not a list, hours given as text, and an entry that is
    // no object. An unknown field does not count against a rule.
    ASSERT_EQ(s.RemoteNotification.size(), 1u);
    EXPECT_EQ(s.RemoteNotification[0].Type, "HappyHours");

    // A broken remote document schedules nothing and keeps the records of what is already scheduled.
    GameProgress::SetPushId(41);
    // Id 41 stands for a notification scheduled earlier. The text is cut off in the middle of a
    // key, so it cannot be parsed; the run must end before it touches the stored ids.
    CloudServicesManager::SetActiveValue("PushNotificationsSettings", ConfigValue{std::string("{\"Remote")});
    EXPECT_TRUE(Times().empty());
    EXPECT_EQ(GameProgress::GetPushesIds(), std::vector<int>{41});
    // An empty result alone would look like a document without rules, so the log line is what
    // shows that the failure was noticed.
    EXPECT_TRUE(LogHas("Sprawdz nazwe zmiennej"));
}

TEST_F(PushSchedule, BuiltInRulesPausedInTheEvening) {
    // 20:00: today's 21:21 is within 2.5 hours and is dropped.
    const auto times = Times();
    // The first daily rule has three times over seven days, 21 in all, less the dropped one: 20.
    // The happy hours, gift, cake shop and coffee rules add nothing, as no state was stored for
    // them.
    ASSERT_EQ(times.size(), 20u + 7u + 1u + 1u);  // daily rule 1, daily rule 2, the repeatable one, idle
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    // Counts pushes at one time of day over a range of days, both ends included. Days are relative
    // to the 10th, so 0 is today and 7 is the 17th.
    auto count = [&](int hour, int minute, int fromDay, int toDay) {
        int n = 0;
        for (int d = fromDay; d <= toDay; ++d)
            n += int(std::count(times.begin(), times.end(), Local(10 + d, hour, minute)));
        return n;
    };
    // Six and not seven: the 21:21 series loses today's push and gets no extra day at the end to
    // make up for it. The two earlier times have already passed today, so they run from tomorrow
    // for a full seven days.
    EXPECT_EQ(count(21, 21, 1, 6), 6);
    EXPECT_EQ(count(21, 21, 0, 0), 0);
    EXPECT_EQ(count(8, 45, 1, 7), 7);
    EXPECT_EQ(count(16, 39, 1, 7), 7);
    EXPECT_EQ(count(14, 0, 8, 14), 7);
    EXPECT_EQ(count(13, 0, 3, 3), 1);
    // 20:00 plus an hour plus half an hour is 21:30. It is also less than 2.5 hours away and still
    // stays, so that limit does not hold for idle pushes.
    EXPECT_EQ(count(21, 30, 0, 0), 1);  // idle: an hour after leaving, plus half an hour
    // The list is sorted and 21:30 today is its earliest time, so the idle push comes first. Its
    // title shows that tokens are already turned into emoji when the push is made.
    const auto& idle = manager_->pushes()[0];
    EXPECT_EQ(idle.Title, "Your cafeteria is closed!" + EmojiContainer::GetEmoji(Emoji::sign_1));
}

TEST_F(PushSchedule, FormulasAtGivenTimes) {
    struct Case {
        const char* what;
        DateTime now;
        // Stores the game state for the case. It runs after the saved values are wiped, so it must
        // set everything its rule reads.
        std::function<void()> state;
        std::string rules;
        std::vector<DateTime> expected;
    };
    // Expected times can be worked out by hand. With two days configured, daily at 10:00 gives
    // 16:39 and 21:21 on the 10th and 11th, but 08:45 on the 11th and 12th. Happy hours that
    // finished at 06:00 return at 19:00: twelve reset hours plus the rule's one. Once twelve hours
    // lead to 18:00 and the pause is at 20:00, nothing is sent. Coffee at 07:00 comes back 24
    // hours later.
    const Case cases[] = {
        {"daily at 10:00: both later times today, the morning one tomorrow",
         Local(10, 10),
         [] {},
         Rule("Daily", R"(,"DateAndTime":["2019-11-14 21:21","2019-11-14 08:45","2019-11-14 16:39"])"),
         {Local(10, 16, 39), Local(10, 21, 21), Local(11, 8, 45), Local(11, 16, 39), Local(11, 21, 21),
          Local(12, 8, 45)}},
        {"a date with only a time of day is skipped",
         Local(10, 10),
         [] {},
         Rule("Daily", R"(,"DateAndTime":["2019-11-14 21:21","21:21"])"),
         {Local(10, 21, 21), Local(11, 21, 21)}},
        {"repeatable 09:00 + 2 h paused at 10:00",
         Local(10, 10),
         [] {},
         Rule("Repeatable", R"(,"DateAndTime":["2019-11-14 09:00"],"AddHours":2)"),
         {Local(11, 11)}},
        {"repeatable 09:00 + 2 h paused at 08:00",
         Local(10, 8),
         [] {},
         Rule("Repeatable", R"(,"DateAndTime":["2019-11-14 09:00"],"AddHours":2)"),
         {Local(10, 11)}},
        {"specific date two days ahead + 3 h; one in the past",
         Local(10, 8),
         [] {},
         Rule("SpecificDate", R"(,"DateAndTime":["2026-03-12 12:00","2026-03-01 12:00"],"AddHours":3)"),
         {Local(12, 15)}},
        {"idle: shifts ended, no bought time",
         Local(10, 8),
         [] { GameProgress::SetManagerEndFullTime(Local(9, 8), 0); },
         Rule("Idle", R"(,"AddHours":0.5)"),
         {Local(10, 9, 30)}},
        {"idle: bought manager time left",
         Local(10, 8),
         [] { GameProgress::SaveTimeStampForEndManagerTime(Local(10, 10), 0); },
         Rule("Idle"),
         {Local(10, 11)}},
        {"idle: the earliest shift over the unlocked towns",
         Local(10, 8),
         [] {
             // Towns 0 and 1 count, so the earlier of 15:00 and 12:00 wins and the locked town's
             // 09:00 is ignored. A shift still running is used as it stands, whereas bought time
             // ending at 10:00 gave 11:00, an hour later.
             GameProgress::SetUnlockedLevel(true, 0, 1);
             GameProgress::SetManagerEndFullTime(Local(10, 15), 0);
             GameProgress::SetManagerEndFullTime(Local(10, 12), 1);
             GameProgress::SetManagerEndFullTime(Local(10, 9), 2);  // locked town
         },
         Rule("Idle"),
         {Local(10, 12)}},
        {"happy hours back after the reset hours",
         Local(10, 8),
         [] { GameProgress::SetHappyHoursFinishDate(Local(10, 6)); },
         Rule("HappyHours", R"(,"AddHours":1)"),
         {Local(10, 19)}},
        {"happy hours already back",
         Local(10, 20),
         [] { GameProgress::SetHappyHoursFinishDate(Local(10, 6)); },
         Rule("HappyHours"),
         {}},
        {"happy hours never run", Local(10, 8), [] {}, Rule("HappyHours"), {}},
        {"gift due later",
         Local(10, 8),
         [] { PlayerPrefs::SetString("DateTimeNextDailyGift", Local(10, 18).ToBinaryText()); },
         Rule("DailyGift"),
         {Local(10, 18)}},
        {"gift due yesterday evening, paused before ten",
         Local(10, 8),
         [] { PlayerPrefs::SetString("DateTimeNextDailyGift", Local(9, 18).ToBinaryText()); },
         Rule("DailyGift"),
         {Local(10, 10)}},
        {"gift waiting, paused after ten: tomorrow at ten",
         Local(10, 12),
         [] { PlayerPrefs::SetString("DateTimeNextDailyGift", Local(5, 18).ToBinaryText()); },
         Rule("DailyGift"),
         {Local(11, 10)}},
        {"cake shops 20 and 30 hours old",
         Local(10, 8),
         [] {
             // Each shop is due 24 hours after its stored time. Town 0 gives 12:00 on the 10th;
             // town 1 gives 02:00, already past at 08:00, so it is passed over. The rule's five
             // hours do not move the result.
             GameProgress::SetUnlockedLevel(true, 0, 1);
             GameProgress::SaveTimeStampForCakeShopTime(Local(9, 12), 0);
             GameProgress::SaveTimeStampForCakeShopTime(Local(9, 2), 1);
         },
         Rule("CakeShop", R"(,"AddHours":5)"),
         {Local(10, 12)}},
        {"cake shops all past their day",
         Local(10, 8),
         [] { GameProgress::SaveTimeStampForCakeShopTime(Local(8, 12), 0); },
         Rule("CakeShop"),
         {}},
        {"coffee to go",
         Local(10, 8),
         [] { GameProgress::SaveTimeStampForCoffeeToGoTime(Local(10, 7), 0); },
         Rule("CoffeeToGo"),
         {Local(11, 7)}},
        {"unknown type", Local(10, 8), [] {}, Rule("Weekly"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wipes what the previous case stored, such as a gift date that would otherwise still be
        // found. The tutorial flag goes with it and has to be set again.
        PlayerPrefs::DeleteAll();
        GameProgress::SetTutorialFinished(true);
        // Two days keep the expected daily lists short enough to write out in full.
        CloudServicesManager::SetActiveValue("NumberOfDaysInDailyRemoteNotification", ConfigValue{2.0});
        At(c.now);
        c.state();
        Rules(c.rules);
        EXPECT_EQ(Times(), c.expected);
    }
}

// One turn number serves both lists, each taking it modulo its own length. It is stepped before
// use, so the first turn is 1: title 1 and description 1 give "by". Turn 2 gives "cx", turn 3
// "ay", turn 4 "bx". IsSequence wins although IsTextRandom is also set.
TEST_F(PushSchedule, SequenceTextsTakeTurnsPerType) {
    Rules(
        R"({"Type":"Idle","Title":["a","b","c"],"Description":["x","y"],"IsSequence":true,"IsTextRandom":true})");
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        Times();
        seen += manager_->pushes()[0].Title + manager_->pushes()[0].Body + " ";
    }
    EXPECT_EQ(seen, "by cx ay bx ");
    // Two rules of one type share the turn.
    PlayerPrefs::DeleteAll();
    // The turn lives in the saved values, so the wipe starts it again at 1 and the two rules take
    // turns 1 and 2, "b" and "c". Carried on from the fourth turn it would have given "c" and "a".
    Rules(R"({"Type":"Idle","Title":["a","b","c"],"Description":["x"],"IsSequence":true},)"
          R"({"Type":"Idle","Title":["a","b","c"],"Description":["x"],"IsSequence":true})");
    Times();
    EXPECT_EQ(manager_->pushes()[0].Title + manager_->pushes()[1].Title, "bc");
}

TEST_F(PushSchedule, PauseSchedulesResumeCancels) {
    struct Case {
        const char* what;
        // Both flags must be true for a pause to schedule anything; the table switches off one at
        // a time.
        bool tutorialFinished, enabled;
        bool schedules;
    };
    for (const Case& c : {Case{"ready", true, true, true}, Case{"notifications off", true, false, false},
                          Case{"onboarding not finished", false, true, false}}) {
        SCOPED_TRACE(c.what);
        GameProgress::SetTutorialFinished(c.tutorialFinished);
        GameProgress::SetNotificationsEnabled(c.enabled);
        engine_->SendPause(true);
        const auto pending = LocalNotifications::Pending();
        EXPECT_EQ(!pending.empty(), c.schedules);
        // One id is stored for each pending notification. Resuming must empty both lists together,
        // or the next pause would start with records that match nothing.
        EXPECT_EQ(GameProgress::GetPushesIds().size(), pending.size());
        for (const auto& n : pending) {
            EXPECT_EQ(n.channel, "Channel_id");
            EXPECT_EQ(n.smallIcon, "icon_1");
            EXPECT_EQ(n.largeIcon, "icon_0");
        }
        engine_->SendPause(false);
        EXPECT_TRUE(LocalNotifications::Pending().empty());
        EXPECT_TRUE(GameProgress::GetPushesIds().empty());
    }
    // The next pause gets fresh ids.
    GameProgress::SetTutorialFinished(true);
    GameProgress::SetNotificationsEnabled(true);
    engine_->SendPause(true);
    // Cancelling empties the id list but does not restart the numbering, so the first id after a
    // second pause is higher than this one.
    const int first = LocalNotifications::Pending().front().id;
    engine_->SendPause(false);
    engine_->SendPause(true);
    EXPECT_GT(LocalNotifications::Pending().front().id, first);
}

}  // namespace
