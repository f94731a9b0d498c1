/*
 * Checks the debug console, a static registry of named options and a panel that can be shown or
 * hidden. Options are driven by name through callbacks to their owner, and the text read from a
 * value is kept until something refreshes it. Visibility listeners are called in the order of
 * their keys' first registration, and only on a real change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DebugConsole.h"

namespace {

using engine::DebugConsole;
using Kind = DebugConsole::Kind;

TEST(DebugConsole, ActionsSwitchesAndValuesShownAsTheirOwnerSays) {
    int coins = 5, presses = 0;
    bool on = false;
    // Each option fills only the callbacks its kind uses: Action the first, ReadOnly the text
    // getter, Toggle the getter and setter at the end. Press exists so that a refused call on it
    // can be seen not to run.
    DebugConsole::SetOptions({
        {"Cheats", "AddCoins", Kind::Action, [&] { coins += 10; }, {}, {}, {}},
        {"Cheats", "Coins", Kind::ReadOnly, {}, [&] { return std::to_string(coins); }, {}, {}},
        {"Cheats", "Press", Kind::Action, [&] { ++presses; }, {}, {}, {}},
        {"Flags", "Loud", Kind::Toggle, {}, {}, [&] { return on; }, [&](bool v) { on = v; }},
    });
    EXPECT_EQ(DebugConsole::Value("Coins"), "5");
    EXPECT_EQ(DebugConsole::Value("Loud"), "false");

    // A value is shown as last read: a change the owner does not report waits for a refresh.
    EXPECT_TRUE(DebugConsole::Invoke("AddCoins"));
    EXPECT_EQ(DebugConsole::Value("Coins"), "5");
    DebugConsole::PropertyChanged("Coins");
    EXPECT_EQ(DebugConsole::Value("Coins"), "15");
    coins = 1;
    DebugConsole::Refresh();
    EXPECT_EQ(DebugConsole::Value("Coins"), "1");

    // SetToggle refreshes the shown value itself, so no PropertyChanged call is needed here.
    EXPECT_TRUE(DebugConsole::SetToggle("Loud", true));
    EXPECT_TRUE(on);
    EXPECT_EQ(DebugConsole::Value("Loud"), "true");

    // Unknown names and the wrong kind are refused with a line, and nothing runs.
    std::vector<std::string> errors;
    // The sink captures a local vector, so it is reset as soon as the refused calls are done. The
    // three lines come from an unknown name, Invoke on a value and SetToggle on an action.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    EXPECT_FALSE(DebugConsole::Invoke("Nothing"));
    EXPECT_FALSE(DebugConsole::Invoke("Coins"));
    EXPECT_FALSE(DebugConsole::SetToggle("Press", true));
    engine::Log::ResetSink();
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(DebugConsole::Value("Nothing"), "");
}

TEST(DebugConsole, ThePanelTellsItsListenersOnlyWhenItsStateChanges) {
    std::vector<std::string> seen;
    DebugConsole::AddVisibilityListener("a",
                                        [&](bool v) { seen.push_back(std::string("a") + (v ? "+" : "-")); });
    DebugConsole::AddVisibilityListener("b",
                                        [&](bool v) { seen.push_back(std::string("b") + (v ? "+" : "-")); });
    // Added again under its key: replaced, and keeps its place.
    DebugConsole::AddVisibilityListener("a",
                                        [&](bool v) { seen.push_back(std::string("A") + (v ? "+" : "-")); });
    EXPECT_FALSE(DebugConsole::IsPanelVisible());
    // Hiding a hidden panel and showing a shown one tell nobody, so of these calls only the first
    // ShowPanel adds entries.
    DebugConsole::HidePanel();
    DebugConsole::ShowPanel();
    DebugConsole::ShowPanel();
    EXPECT_TRUE(DebugConsole::IsPanelVisible());
    DebugConsole::RemoveVisibilityListener("b");
    DebugConsole::HidePanel();
    // A+ comes before b+ because the replacement took the old listener's place; b was removed
    // before the hide, so only A- follows.
    EXPECT_EQ(seen, (std::vector<std::string>{"A+", "b+", "A-"}));
}

}  // namespace
