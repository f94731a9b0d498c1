/*
 * Runs DDebug's logging calls and compares the level and text of what reaches the engine log. The
 * fixture puts a sink on the log that collects lines, and each test sets the switch and the tag
 * whitelist, logs, and compares the collected list. The setters can write lines of their own, so
 * tests clear the list between setting up and logging wherever those would mix with the result.
 * Build dates are checked too, both by themselves and as the suffix on some errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "foundation/DDebug.h"

using Korvel::Helpers::DDebug;

namespace {

// The engine log's lines with their levels.
class DDebugTest : public ::testing::Test {
  protected:
    DDebugTest() {
        engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view m) { lines.emplace_back(level, m); });
    }
    // The sink's lambda holds this fixture's address. The destructor body runs before the members
    // are destroyed, so the sink is gone before lines is.
    ~DDebugTest() override { engine::Log::ResetSink(); }
    // Each message arrives as a string_view and is copied into a std::string here, so it can be
    // compared after the logging call has returned.
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

using L = engine::LogLevel;

struct FilterCase {
    const char* name;
    bool enabled;
    std::vector<std::string> tags;
    const char* tag;
    // What Log, LogWarning and LogError each write ("" for nothing).
    const char* info;
    const char* warning;
    // Not empty in any row: the test expects an Error line whatever the switch and the whitelist
    // say.
    const char* error;
};

TEST_F(DDebugTest, FiltersPassErrorsAlwaysAndInfoOnlyWhenEnabledAndWhitelisted) {
    const FilterCase cases[] = {
        {"no whitelist, empty tag", true, {}, "", ": x", ": x", ": x"},
        {"whitelisted tag", true, {"Ads"}, "Ads", "Ads: x", "Ads: x", "Ads: x"},
        {"tag not on the whitelist", true, {"Ads"}, "Other", "", "", "Other: x"},
        {"whitelist is exact and case-sensitive", true, {"Ads"}, "ads", "", "", "ads: x"},
        {"logging off", false, {}, "Ads", "", "", "Ads: x"},
    };
    for (const auto& c : cases) {
        engine::ProcessState::Reset();
        DDebug::set_EnabledTags(c.tags);
        DDebug::set_LogsEnabled(c.enabled);
        // Setting a whitelist or turning logging off writes an Error banner, which must not be
        // counted with the output of the three calls below.
        lines.clear();
        DDebug::Log("x", c.tag);
        DDebug::LogWarning("x", c.tag);
        DDebug::LogError("x", c.tag);
        std::vector<std::pair<L, std::string>> expected;
        if (*c.info) expected.emplace_back(L::Info, c.info);
        if (*c.warning) expected.emplace_back(L::Warning, c.warning);
        expected.emplace_back(L::Error, c.error);
        EXPECT_EQ(lines, expected) << c.name;
    }
}

// Counts how often it is turned into text.
struct Costly {
    // A pointer, because operator<< takes a const Costly and still has to raise a counter that
    // lives in the test.
    int* conversions;
};
std::ostream& operator<<(std::ostream& out, const Costly& c) {
    ++*c.conversions;
    return out << "costly";
}

TEST_F(DDebugTest, MessagesAreAnyTextConvertibleValueAndFilteredOnesAreNeverConverted) {
    int conversions = 0;
    DDebug::set_EnabledTags({"Ads"});
    lines.clear();
    // The count staying at 0 shows that the tag is checked before the message is turned into text,
    // so a filtered call does not pay for the conversion.
    DDebug::Log(Costly{&conversions}, "Other");
    EXPECT_EQ(conversions, 0);
    EXPECT_TRUE(lines.empty());
    DDebug::Log(Costly{&conversions}, "Ads");
    DDebug::LogWarning(42, "Ads");
    DDebug::LogError(std::string("s"), "Ads");
    EXPECT_EQ(conversions, 1);
    EXPECT_EQ(lines, (std::vector<std::pair<L, std::string>>{
                         {L::Info, "Ads: costly"}, {L::Warning, "Ads: 42"}, {L::Error, "Ads: s"}}));
}

TEST_F(DDebugTest, SettersWriteTheirBannersOnlyWhenTheyRestrict) {
    DDebug::set_LogsEnabled(true);
    DDebug::set_EnabledTags({});
    EXPECT_TRUE(lines.empty());

    DDebug::set_EnabledTags({"Ads", "Shop"});
    DDebug::set_LogsEnabled(false);
    DDebug::set_LogsEnabled(false);
    DDebug::set_EnabledTags({"Ads"});  // logging is off: no banner
    const std::string rule = "==========================";
    // Five restricting or repeated settings come down to three banners: the two-tag whitelist,
    // then one for each call that turns logging off, even though the second changes nothing. Every
    // tag in the list is followed by its own newline, so the closing rule comes straight after
    // "Shop\n".
    EXPECT_EQ(lines,
              (std::vector<std::pair<L, std::string>>{
                  {L::Error, rule + "\nONLY LOGS WITH FOLLOWING TAGS WILL BE DISPLAYED:Ads\nShop\n" + rule},
                  {L::Error, rule + "\n== ONLY ERROR LOGS WILL BE DISPLAYED ==\n" + rule},
                  {L::Error, rule + "\n== ONLY ERROR LOGS WILL BE DISPLAYED ==\n" + rule}}));
    EXPECT_FALSE(DDebug::LogsEnabled());
    EXPECT_EQ(DDebug::EnabledTags(), std::vector<std::string>{"Ads"});
}

TEST_F(DDebugTest, BuildDateCountsDaysAndTwoSecondStepsFromTheYear2000) {
    // The third number counts days from 1.1.2000 and the fourth counts two-second steps from
    // midnight. 1.1.2024 is day 8766, so day 8800 is 34 days later, 4.2.2024. 12345 steps are
    // 24690 seconds, or 6:51:30, and the seconds are dropped. Nothing is padded with zeros, as 0:0
    // below shows.
    EXPECT_EQ(DDebug::BuildDateOf({1, 0, 8800, 12345}), "4.2.2024 6:51");
    EXPECT_EQ(DDebug::BuildDateOf({1, 0, 0, 0}), "1.1.2000 0:0");
    EXPECT_EQ(DDebug::BuildDateOf({1, 0, 8830, 16530}), "5.3.2024 9:11");
    // This build's stamp is a date after the project began, written the same way.
    const auto v = DDebug::Version();
    EXPECT_GT(v.build, 9000);
    EXPECT_EQ(DDebug::GetBuildDate(), DDebug::BuildDateOf(v));
}

TEST_F(DDebugTest, ErrorsWithAContextAndExceptionsCarryTheBuildDate) {
    DDebug::set_LogsEnabled(false);
    lines.clear();
    engine::Object context;
    DDebug::LogError("broken", &context, "Ads");
    DDebug::LogException("it failed");
    // A context does not lift a warning over the filter: with logging off this call adds no line,
    // while both errors do.
    DDebug::LogWarning("quiet", &context, "Ads");
    const std::string build = " Build(" + DDebug::GetBuildDate() + ")";
    EXPECT_EQ(lines, (std::vector<std::pair<L, std::string>>{{L::Error, "Ads: broken" + build},
                                                             {L::Error, "it failed" + build}}));
}

}  // namespace
