// The days on which the game was opened: active days, the streak, and a clock that moves back.
#include "engine/platform/DeviceClock.h"
#include "engine/platform/TimeZone.h"
#include "engine/storage/PlayerPrefs.h"
#include "features/towns/GameVisits.h"
#include "tests/support/Harness.h"

namespace {
using engine::DateTime;

// Every StartOn stands for a fresh start of the game: the GameVisits component lives only for that
// call, so PlayerPrefs alone carries the earlier days from one start to the next.
class VisitDays : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        MakeEngine();
        // With a zero offset the local date equals the UTC date, so the expected days do not
        // depend on the zone of the machine running the test.
        engine::TimeZones::Set(std::make_shared<engine::FixedRuleTimeZone>(0));
        clock_ = std::make_shared<engine::ManualClock>();
        engine::Clocks::Set(clock_);
    }
    // One start on that day: load, then save, as the remote-configuration bootstrap does.
    std::pair<int, int> StartOn(int year, int month, int day) {
        clock_->Set(DateTime::FromParts(year, month, day, 15, 30, 0, engine::DateTimeKind::Utc));
        auto* visits = engine::GameObject::Create("visits")->AddComponent<GameVisits>();
        visits->Load();
        visits->Save();
        // The two counts are copied out before the object that owns them is destroyed.
        const std::pair<int, int> result{visits->ActiveDays(), visits->ActiveDaysStreak()};
        engine::DestroyImmediate(visits->gameObject());
        return result;
    }
    std::shared_ptr<engine::ManualClock> clock_;
};

// A skipped day restarts the streak but not the total: after the 1st, the 3rd gives 2 days with a
// streak of 1, and the 4th gives 3 and 2. In the moved-back case the 3rd and the repeated 5th
// leave 2 and 2 alone, so the 7th still follows the 6th and gives 3 and 3.
TEST_F(VisitDays, ActiveDaysAndStreaksAcrossMonthEndsAndAClockMovedBack) {
    struct Start {
        int y, m, d;
        int days, streak;
    };
    struct Case {
        const char* name;
        std::vector<Start> starts;
    } cases[] = {
        {"1st, 3rd and 4th", {{2026, 3, 1, 1, 1}, {2026, 3, 3, 2, 1}, {2026, 3, 4, 3, 2}}},
        {"twice on one day", {{2026, 3, 1, 1, 1}, {2026, 3, 1, 1, 1}}},
        {"January into February", {{2026, 1, 30, 1, 1}, {2026, 1, 31, 2, 2}, {2026, 2, 1, 3, 3}}},
        {"February into March", {{2026, 2, 28, 1, 1}, {2026, 3, 1, 2, 2}}},
        {"a leap day", {{2028, 2, 28, 1, 1}, {2028, 2, 29, 2, 2}, {2028, 3, 1, 3, 3}}},
        {"the year's end", {{2026, 12, 31, 1, 1}, {2027, 1, 1, 2, 2}}},
        // The clock goes back: an earlier day is not added, nor a day already counted.
        {"clock moved back",
         {{2026, 3, 5, 1, 1},
          {2026, 3, 6, 2, 2},
          {2026, 3, 3, 2, 2},
          {2026, 3, 5, 2, 2},
          {2026, 3, 7, 3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Days stored by one case would otherwise count in the next. Within a case the starts
        // build on each other, so their order matters.
        engine::PlayerPrefs::DeleteAll();
        for (const Start& s : c.starts) {
            const auto [days, streak] = StartOn(s.y, s.m, s.d);
            EXPECT_EQ(days, s.days) << s.y << "-" << s.m << "-" << s.d;
            EXPECT_EQ(streak, s.streak) << s.y << "-" << s.m << "-" << s.d;
        }
    }
}

TEST_F(VisitDays, DaysAreStoredInOneInvariantFormAndAnUnreadableOneStopsTheLoading) {
    StartOn(2026, 3, 1);
    StartOn(2026, 3, 2);
    // The start was at 15:30, yet the stored entry has midnight: only the date is kept.
    EXPECT_EQ(engine::PlayerPrefs::GetString("GameVisit0"), "03/01/2026 00:00:00");
    EXPECT_EQ(engine::PlayerPrefs::GetString("GameVisit1"), "03/02/2026 00:00:00");
    engine::PlayerPrefs::SetString("GameVisit1", "2 mars 2026");
    EXPECT_EQ(StartOn(2026, 3, 3).first, 1);  // loading stopped at the bad entry; today is not added
    EXPECT_TRUE(LogHas("Invalid date with key: GameVisit1 and value: 2 mars 2026"));

    // No Load call comes before Clear on this new component, and the stored keys must go all the
    // same.
    auto* visits = engine::GameObject::Create("visits")->AddComponent<GameVisits>();
    visits->Clear();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("GameVisit0"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("GameVisit1"));
    EXPECT_EQ(visits->ActiveDays(), 0);
}

}  // namespace
