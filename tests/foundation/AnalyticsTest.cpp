/*
 * Sends events through the game's analytics code and reads back from AnalyticsRecorder what was
 * recorded. The active-days tests go through Start, which loads the visit days, sends what is due
 * and saves, on a clock that moves only when a test advances it. PlayerPrefs carries the visit
 * days, the date of the last send and the user id from one start to the next, while the recorder
 * is emptied at each Start. The other tests call the senders directly and compare names,
 * parameters and services.
 */
#include "engine/core/ProcessState.h"

#include <nlohmann/json.hpp>
#include "engine/platform/Analytics.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/TimeZone.h"
#include "engine/storage/PlayerPrefs.h"
#include "features/towns/GameVisits.h"
#include "foundation/AnalyticEvents.h"
#include "tests/support/Harness.h"

using engine::AnalyticsRecorder;
using testing_support::EngineTest;

namespace {

class Analytics : public EngineTest {
  protected:
    void SetUp() override {
        MakeEngine();
        engine::TimeZones::Set(std::make_shared<engine::FixedRuleTimeZone>(60));
        // Mid-morning is far enough from midnight for the zone's offset to leave the date at 4
        // May, which the stored date below relies on.
        clock_ = std::make_shared<engine::ManualClock>(
            engine::DateTime::FromParts(2026, 5, 4, 9, 0, 0, engine::DateTimeKind::Utc));
        engine::Clocks::Set(clock_);
        AnalyticEvents::Init();
    }
    // One start of the game: load the visit days, send what is due, save them.
    std::vector<AnalyticsRecorder::Event> Start() {
        // Without this the list returned would also hold the events of earlier starts.
        AnalyticsRecorder::Clear();
        auto* visits = engine::GameObject::Create("visits")->AddComponent<GameVisits>();
        visits->Load();
        // Load has already counted today by now, so a first start sends 1 rather than 0.
        AnalyticEvents::SendActiveDaysEvents(*visits);
        visits->Save();
        engine::DestroyImmediate(visits->gameObject());
        return AnalyticsRecorder::Events();
    }
    std::shared_ptr<engine::ManualClock> clock_;
};

TEST_F(Analytics, ActiveDaysAreSentOncePerNewVisitDay) {
    auto first = Start();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].name, "ShowVisitsOnActiveDays");
    EXPECT_EQ(first[0].parameters["Name"], 1);
    EXPECT_EQ(first[1].name, "ShowVisitsOnActiveDaysStreak");
    EXPECT_EQ(first[1].parameters["Name"], 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastActiveMessageSentDate"), "05/04/2026 00:00:00");
    // The visit is loaded again, but the last sent date is already today, so nothing goes out.
    EXPECT_TRUE(Start().empty());  // the same day
    clock_->AdvanceSeconds(24 * 3600);
    auto next = Start();
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].parameters["Name"], 2);
    EXPECT_EQ(next[1].parameters["Name"], 2);
    // The visits fall on 4, 5 and 7 May: three active days in total, with the missing 6th putting
    // the streak back to 1.
    clock_->AdvanceSeconds(2 * 24 * 3600);  // a day missed: the streak starts again
    auto later = Start();
    EXPECT_EQ(later[0].parameters["Name"], 3);
    EXPECT_EQ(later[1].parameters["Name"], 1);
}

// An unreadable date does not count as "never sent": with no date stored a first start sends two
// events, here it sends none.
TEST_F(Analytics, AnUnreadableStoredDateStopsTheActiveDaysEvents) {
    engine::PlayerPrefs::SetString("LastActiveMessageSentDate", "yesterday-ish");
    EXPECT_TRUE(Start().empty());
    EXPECT_TRUE(LogHas("Invalid date with key: LastActiveMessageSentDate and value: yesterday-ish"));
}

TEST_F(Analytics, SimpleAndParameterEvents) {
    // This event type requires parameters, so the simple call is refused with a log line and
    // nothing is recorded.
    AnalyticEvents::SendSimpleEvent(AnalyticEvents::EventType::WatchHappyHours);
    EXPECT_TRUE(AnalyticsRecorder::Events().empty());
    EXPECT_TRUE(LogHas("Próba wysłania eventu bez podania wymaganych parametrów."));
    AnalyticEvents::SendSimpleEvent(AnalyticEvents::EventType::BoostIgnored);
    // An empty list is still a list: it is recorded as an empty object, where the simple event has
    // null parameters.
    const std::vector<AnalyticsParameter> none;
    AnalyticEvents::SendNiceEvent(AnalyticEvents::EventType::BuyCoffeeToGo, "", &none);
    const std::vector<AnalyticsParameter> town{{"WorldId", 3LL}, {"type", std::string("gem")}};
    AnalyticEvents::SendNiceEvent(AnalyticEvents::EventType::UnlockedTown, "", &town);
    auto e = AnalyticsRecorder::Events();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].name, "BoostIgnored");
    EXPECT_TRUE(e[0].parameters.is_null());
    EXPECT_EQ(e[1].name, "CoffeeToGoBought");
    EXPECT_EQ(e[1].parameters, nlohmann::json::object());
    EXPECT_EQ(e[2].name, "TownUnlocked");
    EXPECT_EQ(e[2].parameters["WorldId"], 3);
    EXPECT_EQ(e[2].parameters["type"], "gem");
}

TEST_F(Analytics, ExitEventCarriesTheTwoCounters) {
    CustomAnalytics::SendEvent(CustomAnalytics::EventType::ExitGame);
    auto e = AnalyticsRecorder::Events();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].service, "engine");
    EXPECT_EQ(e[0].name, "exit_game");
    EXPECT_EQ(e[0].parameters, (nlohmann::json{{"bar_taps_key", 0}, {"boost_closes_key", 0}}));
}

TEST_F(Analytics, TheAttributionUserIdIsMadeOncePerInstall) {
    const std::string id = AttributionController::GetUserID();
    // The id has the usual UUID text form: 36 characters, a dash at index 8 and the version digit
    // 4 at index 14.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(engine::PlayerPrefs::GetString("AttributionUserIDKey"), id);
    // The reset drops what the process remembers, so the same id afterwards can only come from
    // PlayerPrefs.
    engine::ProcessState::Reset();  // a new start of the game
    EXPECT_EQ(AttributionController::GetUserID(), id);
    engine::ProcessState::Reset();
    engine::PlayerPrefs::DeleteAll();
    EXPECT_NE(AttributionController::GetUserID(), id);
}

}  // namespace
