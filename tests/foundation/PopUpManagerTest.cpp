/*
 * Checks how PopUpManager queues screens by priority, which one it shows, and how the background,
 * the floor's colliders and the counters follow. The first fixture writes a small scene with a
 * journaling screen for each type. Its tests set priorities, open and close through the manager's
 * static methods, and read the resulting Show and Hide calls, in order, from the journal. The
 * floor's state arrives over the Evt bus, since the manager announces it there. The tests at the
 * end use the shipped café scene for the map and the welcome screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/Evt.h"
#include "foundation/PopUpWidget.h"
#include "shell/WelcomePopup.h"
#include "tests/cafe/CafeFixture.h"
#include "tests/support/Harness.h"

// A screen that writes "<name>.Show" and "<name>.Hide" to the journal.
class JournalPopUp : public PopUpWidget {
    ENGINE_COMPONENT(JournalPopUp)
  public:
    // The line is written before the base class runs, so whatever the base sets off is journaled
    // after it.
    void Show() override {
        testing_support::Journal::Get().Add(name() + ".Show");
        PopUpWidget::Show();
    }
    void Hide() override {
        testing_support::Journal::Get().Add(name() + ".Hide");
        PopUpWidget::Hide();
    }
    // The base is not called, so a tap on the background is recorded but leaves the screen open.
    // That lets a test tell the tap from the back key, which does close it.
    void BackgroundClose() override { testing_support::Journal::Get().Add(name() + ".BackgroundClose"); }
};
ENGINE_DESCRIBE(JournalPopUp, PopUpWidget)

namespace {

using testing_support::EngineTest;
using Type = PopUpManager::PopUpType;
using Priority = PopUpManager::Priority;

// Position i must name the manager's field for type number i, because the fixture assigns screen
// "S<i>" through this table. The first test fails for a wrong order. An entry too few would leave
// a null pointer at the end.
const char* const kFields[PopUpManager::kPopUpTypeCount] = {
    "HappyHours_",      "BoostPopUp_",        "DailyRewardPopUp_", "IdleEarnPopUp_",   "IdleManager_",
    "MenuSection_",     "NoFundsPopUp_",      "PrestigeSection_",  "SettingsSection_", "ShopSection_",
    "TipPopUp_",        "WelcomePopUp_",      "VipPopUp_",         "FiveSecondPopUp_", "MapCityPopUp_",
    "RewardPopUp_",     "AchievementsPopUp_", "RatePopUp_",        "PathOfFamePopUp_", "CantorPopUp_",
    "CoffeeToGoPopUp_", "CakeShopPopUp_",     "SavesNotKeptPopUp_"};

// Every type's screen is an inactive object "S<type number>" under Screens, all of low priority
// unless a test says otherwise; the floor's colliders are followed through the bus.
class PopUps : public EngineTest {
  protected:
    PopUps() {
        nlohmann::json fields = {{"LockingBackground_", "Screens/Background"},
                                 {"FadingTime_", 0.2},
                                 {"LeftCounters_", "Counters"}};
        nlohmann::json children = nlohmann::json::array();
        children.push_back(
            {{"name", "Background"},
             {"active", false},
             {"components",
              {{{"type", "Button"}}, {{"type", "Animator"}, {"fields", {{"controller", "asset:bg"}}}}}}});
        // Each pass writes both sides of the link: for i = 3 the field IdleEarnPopUp_ gets the
        // path Screens/S3, and a child named S3 is added under Screens.
        for (int i = 0; i < PopUpManager::kPopUpTypeCount; ++i) {
            const std::string name = "S" + std::to_string(i);
            fields[kFields[i]] = {{"popUp", "Screens/" + name}, {"priority", 0}};
            children.push_back(
                {{"name", name}, {"active", false}, {"components", {{{"type", "JournalPopUp"}}}}});
        }
        nlohmann::json scene = {{"objects",
                                 {{{"name", "Counters"}},
                                  {{"name", "Screens"},
                                   {"components", {{{"type", "PopUpManager"}, {"fields", fields}}}},
                                   {"children", children}}}}};
        WriteContent("scenes/build.json", R"({"scenes": ["P"]})");
        WriteContent("scenes/P.json", scene.dump());
        // The background's controller knows both triggers but has a single state and no
        // transitions, so no transition uses up a trigger before a test reads it.
        WriteContent("assets/bg.json", R"({"type": "AnimatorController", "fields": {
            "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"}],
            "states": [{"name": "Idle"}]}})");
        MakeEngine();
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("P"));
        auto* owner = engine::GameObject::Find("Counters");
        // Registered once the scene is loaded, under the id of an object in it, so floorCalls_
        // counts what the test sets off afterwards.
        Evt<bool>::Register(PopUpManager::kFloorCollidersEvt, {{owner->id(), "floor"}, [this](bool on) {
                                                                   floorOn_ = on;
                                                                   ++floorCalls_;
                                                               }});
        journal().lines.clear();
    }
    static PopUpManager& M() { return *PopUpManager::Instance(); }
    // Changes the manager's live entry, found by its screen object. Call it before Open, where the
    // priority decides the screen's place. Leaving out the last argument sets hideLeftCounters
    // back to false.
    static void SetPriority(Type t, Priority p, bool hideCounters = false) {
        for (PopUpManager::PopUp* e : All())
            if (e->popUp == PopUpManager::GetPopUpObject(t)) {
                e->priority = p;
                e->hideLeftCounters = hideCounters;
            }
    }
    // The pointers lead into the manager's own fields, so writing through them changes the
    // registry. A type left out here would make SetPriority do nothing for it, without a word.
    static std::vector<PopUpManager::PopUp*> All() {
        PopUpManager& m = M();
        return {&m.HappyHours_,        &m.BoostPopUp_,      &m.DailyRewardPopUp_, &m.IdleEarnPopUp_,
                &m.IdleManager_,       &m.MenuSection_,     &m.NoFundsPopUp_,     &m.PrestigeSection_,
                &m.SettingsSection_,   &m.ShopSection_,     &m.TipPopUp_,         &m.WelcomePopUp_,
                &m.VipPopUp_,          &m.FiveSecondPopUp_, &m.MapCityPopUp_,     &m.RewardPopUp_,
                &m.AchievementsPopUp_, &m.RatePopUp_,       &m.PathOfFamePopUp_,  &m.CantorPopUp_,
                &m.CoffeeToGoPopUp_,   &m.CakeShopPopUp_,   &m.SavesNotKeptPopUp_};
    }
    static std::string Name(Type t) { return "S" + std::to_string(static_cast<int>(t)); }
    static engine::GameObject* Background() { return M().LockingBackground_.get(); }

    bool floorOn_ = true;
    int floorCalls_ = 0;
};

// Short names for the tests in which only the priorities matter and not which screen it is.
const Type A = Type::menu, B = Type::settings, C = Type::tip;

TEST_F(PopUps, EveryScreenKnowsItsTypeAndTheQueueStartsEmpty) {
    for (int i = 0; i < PopUpManager::kPopUpTypeCount; ++i)
        EXPECT_EQ(PopUpManager::GetPopUpWidget(static_cast<Type>(i))->type_, static_cast<Type>(i));
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    // Closing anything on an empty queue does nothing.
    PopUpManager::Close();
    PopUpManager::ClosePopUp(A);
    PopUpManager::BackgroundClose();
    EXPECT_TRUE(journal().lines.empty());
    // Done after the journal check: with nothing open, the back key ends in a log line and not in
    // a close.
    PopUpManager::BackButtonClose();
    EXPECT_TRUE(LogHas("no screen is open"));
}

TEST_F(PopUps, AWaitingScreenGoesBehindEveryHigherOneAndBeforeEqualOnes) {
    SetPriority(A, Priority::high);
    SetPriority(B, Priority::medium);
    SetPriority(C, Priority::medium);
    PopUpManager::Open(A);
    PopUpManager::Open(B);
    // The queue grows from [A] to [A, B] to [A, C, B]: C passes B, which has the same priority,
    // but not A, which is higher. Waiting screens are not touched, so the journal holds A's Show
    // alone.
    PopUpManager::Open(C);
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 3);
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(A));
    EXPECT_EQ(journal().Joined(), Name(A) + ".Show");
    PopUpManager::Open(B);  // already waiting
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 3);
    // Closing the head shows the last opened of the equal ones first: [A, C, B].
    PopUpManager::Close();
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(C));
    PopUpManager::Close();
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(B));
}

TEST_F(PopUps, AnEqualScreenDisplacesTheShownOneWhichComesBackAfterIt) {
    SetPriority(A, Priority::medium);
    SetPriority(B, Priority::medium);
    PopUpManager::Open(A);
    // An equal priority is enough to take the front, so the queue becomes [B, A]. A is hidden but
    // keeps its place, which is why it still counts as opened.
    PopUpManager::Open(B);
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(B));
    EXPECT_TRUE(PopUpManager::IsPopUpOpened(A));
    EXPECT_FALSE(PopUpManager::GetPopUpObject(A)->activeSelf());
    PopUpManager::GetPopUpWidget(B)->Close();
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(A));
    // Going through the widget's own Close removes B and shows A again. The order matters as well:
    // the old screen is hidden before the new one is shown, both when B arrives and when it
    // leaves.
    EXPECT_EQ(journal().Joined(), Name(A) + ".Show " + Name(A) + ".Hide " + Name(B) + ".Show " + Name(B) +
                                      ".Hide " + Name(A) + ".Show");
}

TEST_F(PopUps, TheShopDropsTheNoFundsScreenItDisplaces) {
    SetPriority(Type::noFunds, Priority::medium);
    SetPriority(Type::shop, Priority::high);
    PopUpManager::Open(Type::noFunds);
    // A displaced screen normally waits behind the new one, but the no-funds screen is dropped
    // when the shop takes its place. Closing the shop therefore empties the queue and does not
    // bring the message back.
    PopUpManager::Open(Type::shop);
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::shop));
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(Type::noFunds));
    PopUpManager::Close();
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
}

TEST_F(PopUps, ClosingAWaitingScreenNeitherShowsNorHides) {
    SetPriority(A, Priority::high);
    PopUpManager::Open(A);
    PopUpManager::Open(B);
    journal().lines.clear();
    // B has low priority and waits behind A, so it was never shown. Taking it out of the queue
    // must not hide a screen that is not visible or disturb A.
    PopUpManager::ClosePopUp(B);
    EXPECT_TRUE(journal().lines.empty());
    EXPECT_FALSE(PopUpManager::IsPopUpOpened(B));
    PopUpManager::ClosePopUp(A);  // the shown one: a close
    EXPECT_EQ(journal().Joined(), Name(A) + ".Hide");
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
}

TEST_F(PopUps, CloseAllShowsEachWaitingScreenOnceAndFadesOnce) {
    SetPriority(A, Priority::high);
    for (Type t : {A, B, C}) PopUpManager::Open(t);
    journal().lines.clear();
    // The queue is [A, C, B]. Closing the head brings up the next one, so C and B are each shown
    // once and hidden again. A was shown before the journal was cleared, hence its expected count
    // of 0.
    PopUpManager::CloseAll();
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    for (Type t : {A, B, C}) {
        const int shows =
            static_cast<int>(std::count(journal().lines.begin(), journal().lines.end(), Name(t) + ".Show"));
        EXPECT_EQ(shows, t == A ? 0 : 1) << Name(t);
        EXPECT_TRUE(journal().Has(Name(t) + ".Hide"));
    }
    // Long enough for the fade to finish. Three opens and three closes must still reach the floor
    // as one "off" and one "on".
    Frames(20);
    EXPECT_EQ(floorCalls_, 2);  // off once, on once
    EXPECT_TRUE(floorOn_);
}

TEST_F(PopUps, TheFloorComesBackOnlyAfterTheBackgroundHasFaded) {
    PopUpManager::Open(A);
    EXPECT_TRUE(Background()->activeSelf());
    EXPECT_FALSE(floorOn_);
    PopUpManager::Close();
    auto* animator = Background()->GetComponent<engine::Animator>();
    Frames(1);
    EXPECT_TRUE(animator->IsTriggerSet("Hide"));
    Frames(10);  // one frame and 0.2 s are not over yet
    EXPECT_TRUE(Background()->activeSelf());
    EXPECT_FALSE(floorOn_);
    // Fourteen frames after the close, the fade is over. The background goes inactive and the
    // floor comes back together, so no tap reaches the floor while the background is still up.
    Frames(3);
    EXPECT_FALSE(Background()->activeSelf());
    EXPECT_TRUE(floorOn_);

    // A screen opened during the fade keeps the floor off and the background up.
    PopUpManager::Open(A);
    PopUpManager::Close();
    Frames(3);
    PopUpManager::Open(B);
    // With the three frames before, eighteen have passed since the close, more than the fourteen
    // that ended the fade above. If opening B had not cancelled that fade, the background would be
    // off by now.
    Frames(15);
    EXPECT_TRUE(Background()->activeSelf());
    EXPECT_TRUE(animator->IsTriggerSet("Show"));
    EXPECT_FALSE(floorOn_);
}

TEST_F(PopUps, TheBackgroundTapAndTheBackKeyGoToTheShownScreen) {
    PopUpManager::Open(A);
    // The tap runs from the button through the manager to the shown screen's BackgroundClose. The
    // journaling override does not close, so A is still open for the back key that follows.
    Background()->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(journal().Joined(), Name(A) + ".Show " + Name(A) + ".BackgroundClose");  // its own override
    PopUpManager::BackButtonClose();                                                   // the base: a close
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
}

TEST_F(PopUps, AScreenThatHidesTheCountersBringsThemBack) {
    SetPriority(A, Priority::low, true);
    auto* counters = engine::GameObject::Find("Counters");
    PopUpManager::Open(A);
    EXPECT_FALSE(counters->activeSelf());
    // With the queue empty nothing asks for the counters to be hidden any more, so they return
    // with the close itself and no frames are needed.
    PopUpManager::Close();
    EXPECT_TRUE(counters->activeSelf());
}

// The shipped café: its registry, the welcome's self-closing and the globe while the map shows.
class CafePopUps : public CafeTest {};

TEST_F(CafePopUps, TheMapKeepsItsPinsOffWhileTheGlobeTakesTapsAgain) {
    // Progress is set before the scene loads, so the café starts as on a later visit with the
    // tutorial done.
    Hollowbean::GameProgress::SetWorldVisitedBefore();
    Hollowbean::GameProgress::SetTutorialFinished(true);
    LoadCafe();
    Frames(3);
    for (int i = 0; i < PopUpManager::kPopUpTypeCount; ++i)
        EXPECT_NE(PopUpManager::GetPopUpWidget(static_cast<Type>(i)), nullptr) << i;
    // The entry must be the derived class, since the welcome screen reacts to the background in
    // its own way, as the next test shows.
    EXPECT_NE(dynamic_cast<WelcomePopup*>(PopUpManager::GetPopUpWidget(Type::welcome)), nullptr);

    // Both start as true, so a false below proves that the manager sent it over the bus.
    bool pins = true, globe = true;
    auto* owner = engine::GameObject::Find("Map");
    Evt<bool>::Register(PopUpManager::kGlobePinsEvt, {{owner->id(), "pins"}, [&](bool on) { pins = on; }});
    Evt<bool>::Register(PopUpManager::kGlobeRaycastsEvt,
                        {{owner->id(), "globe"}, [&](bool on) { globe = on; }});
    auto* counters = engine::GameObject::Create("Counters");
    PopUpManager::Instance()->LeftCounters_ = counters;
    // Set before the first Open, because on the map the manager treats pins and counters
    // differently when a screen closes.
    gm()->set_IsMap(true);
    PopUpManager::Open(Type::settings);  // hides the counters
    EXPECT_FALSE(pins);
    EXPECT_FALSE(globe);
    EXPECT_FALSE(counters->activeSelf());
    PopUpManager::Close();
    EXPECT_FALSE(counters->activeSelf());  // on the map they stay hidden
    Frames(30);
    // Thirty frames outlast the fade. The globe then takes taps again, while the pins stay off
    // although no screen is open.
    EXPECT_TRUE(globe);
    EXPECT_FALSE(pins);
}

TEST_F(CafePopUps, TheWelcomeIgnoresTheBackgroundAndClosesOnItsPanel) {
    Hollowbean::GameProgress::SetWorldVisitedBefore();
    Hollowbean::GameProgress::SetTutorialFinished(true);
    LoadCafe();
    Frames(3);
    PopUpManager::Open(Type::welcome);
    PopUpManager::BackgroundClose();
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::welcome));
    // The way out is the button inside the welcome's own window, reached by its path in the scene.
    // Its click empties the queue.
    engine::GameObject::Find("Screens/PopUps/Welcome/Window/Go")
        ->GetComponent<engine::ui::Button>()
        ->onClick.Invoke();
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
}

}  // namespace
