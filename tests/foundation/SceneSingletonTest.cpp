/*
 * Checks how a scene singleton registers, is looked up and reports its absence, and how the
 * observer's events keep their subscribers. The singleton tests create components in a bare engine
 * and read the registered instance and the captured log. The event tests need no engine, because
 * the events are reached through static functions.
 */
#include <thread>

#include "foundation/AppBehaviourObserver.h"
#include "tests/support/Harness.h"

namespace foundation_test {

// The missing-instance message is compared with the full name foundation_test::Jukebox, so moving
// this class to another namespace changes the expected text.
class Jukebox : public Korvel::Helpers::SceneSingleton<Jukebox> {
    ENGINE_COMPONENT(Jukebox)
  public:
    // Counts Init calls on this object alone, which shows which of two components was initialised.
    int inits = 0;
    void Init() override { ++inits; }
};
ENGINE_DESCRIBE(Jukebox, engine::Component)

namespace {

using testing_support::EngineTest;

class SceneSingletonTest : public EngineTest {
  protected:
    SceneSingletonTest() { MakeEngine(); }
    Jukebox* Make(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<Jukebox>();
    }
};

TEST_F(SceneSingletonTest, TheFirstStaysTheInstanceAndALaterOneInitialisesItAgain) {
    Jukebox* first = Make("first");
    Jukebox* second = Make("second");
    EXPECT_EQ(Jukebox::instance(), first);
    // One Init from its own registration and one set off by the second component, which gets none
    // itself.
    EXPECT_EQ(first->inits, 2);
    EXPECT_EQ(second->inits, 0);
    Frames(1);
    EXPECT_NE(engine::GameObject::Find("second"), nullptr);  // not destroyed
}

TEST_F(SceneSingletonTest, WithoutARegisteredOneTheFirstActiveOneIsFound) {
    Jukebox* first = Make("first");
    Jukebox* second = Make("second");
    // Forgets the registered instance but leaves both objects alive, so the next look has to
    // search the scene.
    Jukebox::DestroyInstance();
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Jukebox::instance(), second);
    // Destroying any of the type forgets the instance; the next look finds the live one again.
    first->gameObject()->SetActive(true);
    engine::DestroyImmediate(first->gameObject());
    // The second is still alive here, so exists() reports only a registered instance and does not
    // search; instance() does.
    EXPECT_FALSE(Jukebox::exists());
    EXPECT_EQ(Jukebox::instance(), second);
    EXPECT_TRUE(log_.empty());
}

TEST_F(SceneSingletonTest, AMissingInstanceIsReportedAndADestroyedOneSaysSo) {
    const std::string missing = ": No instance of singleton of type \"foundation_test::Jukebox\".";
    EXPECT_EQ(Jukebox::instance(), nullptr);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0], missing);

    engine::DestroyImmediate(Make("gone")->gameObject());
    log_.clear();
    EXPECT_EQ(Jukebox::instance(), nullptr);
    ASSERT_EQ(log_.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(log_[0].rfind(missing + "\nRequested component has been destroyed.", 0), 0u) << log_[0];
    EXPECT_NE(log_[0].find("DontDestroyOnLoad"), std::string::npos);

    // A new one clears the destroyed mark.
    Make("again");
    Jukebox::DestroyInstance();
    // With nothing registered and nothing active the look fails again, and the exact comparison
    // below shows that the text about destruction is gone.
    engine::GameObject::Find("again")->SetActive(false);
    log_.clear();
    Jukebox::instance();
    EXPECT_EQ(log_, std::vector<std::string>{missing});
}

TEST_F(SceneSingletonTest, TheObserverIsASingletonOfItsOwn) {
    auto* observer =
        engine::GameObject::Create("observer")->AddComponent<Korvel::Helpers::AppBehaviourObserver>();
    EXPECT_EQ(Korvel::Helpers::AppBehaviourObserver::instance(), observer);
    EXPECT_EQ(Jukebox::exists(), false);
}

TEST(AppEvent, AddingTwiceHoldsTwiceAndRemovingTakesTheLastEntry) {
    using Korvel::Helpers::AppBehaviourObserver;
    auto& pause = AppBehaviourObserver::EventApplicationPause();
    std::vector<std::string> calls;
    // Both ads entries share this id, so Remove has two candidates and drops the later one, ads2.
    const engine::ListenerId ads{{}, "ads"};
    pause.Add(ads, [&](bool p) { calls.push_back(std::string("ads1 ") + (p ? "paused" : "resumed")); });
    pause.Add({{}, "other"}, [&](bool) { calls.push_back("other"); });
    pause.Add(ads, [&](bool) { calls.push_back("ads2"); });
    pause.Invoke(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"ads1 paused", "other", "ads2"}));
    pause.Remove(ads);
    calls.clear();
    pause.Invoke(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"ads1 resumed", "other"}));

    // Remove, then add: however often it runs, the subscriber is held once.
    auto& focus = AppBehaviourObserver::EventApplicationFocus();
    for (int i = 0; i < 3; ++i) {
        focus.Remove(ads);
        focus.Add(ads, [](bool) {});
    }
    EXPECT_EQ(focus.size(), 1);
    // Three added and one removed; the changes to focus do not touch this list.
    EXPECT_EQ(pause.size(), 2);
}

TEST(AppEvent, AddAndRemoveFromManyThreadsLoseNothing) {
    auto& focus = Korvel::Helpers::AppBehaviourObserver::EventApplicationFocus();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&focus, t] {
            // Each id is unique, such as "2/57", so no thread removes another's entry. Each adds
            // 200 and takes back its first 100, leaving 4 × 100 = 400.
            for (int i = 0; i < 200; ++i)
                focus.Add({{}, std::to_string(t) + "/" + std::to_string(i)}, [](bool) {});
            for (int i = 0; i < 100; ++i) focus.Remove({{}, std::to_string(t) + "/" + std::to_string(i)});
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(focus.size(), 400);
}

}  // namespace
}  // namespace foundation_test
