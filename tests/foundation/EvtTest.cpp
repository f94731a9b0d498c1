/*
 * Exercises the static Evt registries, where listeners are registered under an event name with an
 * identity and Dispatch calls them newest first. Most tests record the calls as strings and
 * compare the order. Changes made inside a dispatch are queued until the outermost dispatch of
 * that registry ends, and then removals are applied before additions. Further tests cover nested
 * dispatches, one registry per argument list, a listener that fails and a listener whose owner is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "foundation/Evt.h"

namespace {

// The owner part of the identity stays empty, so two ids are told apart by the key alone.
engine::ListenerId Id(const std::string& key) {
    return {{}, key};
}

// Listeners that write their key when called.
struct Calls {
    std::vector<std::string> order;
    // The delegate keeps a pointer to this Calls, which must therefore outlive any dispatch that
    // reaches it. Two Writers made with the same key are separate closures but count as the same
    // listener.
    Evt<>::Delegate Writer(const std::string& key) {
        return {Id(key), [this, key] { order.push_back(key); }};
    }
};

TEST(Evt, DispatchCallsTheNewestFirstAndEachIdentityOncePerName) {
    Calls calls;
    for (const char* k : {"A", "B", "C"}) Evt<>::Register("tick", calls.Writer(k));
    // The second registration neither adds a call nor moves A to the newest place: "tick" still
    // gives C, B, A. The last A in the expected list comes from "tock".
    Evt<>::Register("tick", calls.Writer("A"));  // already there
    Evt<>::Register("tock", calls.Writer("A"));
    Evt<>::Dispatch("tick");
    Evt<>::Dispatch("tock");
    EXPECT_EQ(calls.order, (std::vector<std::string>{"C", "B", "A", "A"}));

    Evt<>::Unregister("tick", Id("B"));
    // Removing an identity or a name that was never registered has no effect on the others.
    Evt<>::Unregister("tick", Id("never"));
    Evt<>::Unregister("unknown", Id("A"));
    calls.order.clear();
    EXPECT_TRUE(Evt<>::Dispatch("tick").ok());
    EXPECT_TRUE(Evt<>::Dispatch("nobody").ok());
    EXPECT_EQ(calls.order, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(Evt<>::ListenerCount("nobody"), 0);
}

// What listeners do to the registry while a dispatch runs.
struct DuringCase {
    const char* name;
    std::vector<std::string> first;   // called by the dispatch that makes the changes
    std::vector<std::string> second;  // called by the next one
};

TEST(Evt, ChangesDuringADispatchWaitForItsEnd) {
    // A registered first, B second; B (called first) changes the registry.
    struct Scenario {
        DuringCase expect;
        std::function<void(Calls&)> change;
    };
    const std::vector<Scenario> scenarios = {
        {{"a listener removes itself", {"B", "A"}, {"A"}}, [](Calls&) { Evt<>::Unregister("e", Id("B")); }},
        {{"a listener removes one not yet called: called this time still", {"B", "A"}, {"B"}},
         [](Calls&) { Evt<>::Unregister("e", Id("A")); }},
        {{"a new listener", {"B", "A"}, {"N", "B", "A"}},
         [](Calls& c) { Evt<>::Register("e", c.Writer("N")); }},
        {{"remove, then register again: moves to the newest place", {"B", "A"}, {"A", "B"}},
         [](Calls& c) {
             // Both changes wait for the end of the dispatch. The removal then leaves only B, and
             // the addition puts A after it as the newest, so the next order is A, B.
             Evt<>::Unregister("e", Id("A"));
             Evt<>::Register("e", c.Writer("A"));
         }},
        {{"register, then remove a new one: removals go first, so it stays", {"B", "A"}, {"N", "B", "A"}},
         [](Calls& c) {
             Evt<>::Register("e", c.Writer("N"));
             // This cannot cancel the queued registration. At the end the removal runs first and
             // finds no N, and only then is N added.
             Evt<>::Unregister("e", Id("N"));
         }},
        {{"registered twice during a dispatch: still once", {"B", "A"}, {"N", "B", "A"}},
         [](Calls& c) {
             Evt<>::Register("e", c.Writer("N"));
             Evt<>::Register("e", c.Writer("N"));
         }},
    };
    for (const auto& s : scenarios) {
        // The scenarios share the name "e", so an N left over from an earlier one would show up in
        // the orders expected here.
        engine::ProcessState::Reset();
        Calls calls;
        bool changed = false;
        Evt<>::Register("e", calls.Writer("A"));
        Evt<>::Register("e", {Id("B"), [&] {
                                  calls.order.push_back("B");
                                  // The change runs in the first dispatch only. Repeating it in
                                  // the second would alter the registry again, although that
                                  // dispatch is there to show the result of the first change.
                                  if (!changed) s.change(calls);
                                  changed = true;
                              }});
        Evt<>::Dispatch("e");
        EXPECT_EQ(calls.order, s.expect.first) << s.expect.name;
        calls.order.clear();
        Evt<>::Dispatch("e");
        EXPECT_EQ(calls.order, s.expect.second) << s.expect.name;
    }
}

TEST(Evt, NestedDispatchesApplyTheirChangesWhenTheOutermostEnds) {
    Calls calls;
    // Receives the listener count of "n" taken after the nested dispatch has returned: 1, because
    // "late" is still waiting.
    int depth = 0;
    int otherRegistry = 0;
    Evt<int>::Register("n", {Id("outer"), [&](int level) {
                                 calls.order.push_back("outer" + std::to_string(level));
                                 // Only level 0 starts the nested dispatch, so the later dispatch
                                 // with level 2 just records the order and changes nothing.
                                 if (level == 0) {
                                     Evt<int>::Dispatch("m", 1);  // a nested dispatch of the same registry
                                     // Still queued: the nested one ended, the outer one has not.
                                     depth = Evt<int>::ListenerCount("n");
                                     // Another delegate type has a counter of its own: it changes at once.
                                     Evt<>::Register("n", calls.Writer("other"));
                                     otherRegistry = Evt<>::ListenerCount("n");
                                 }
                             }});
    Evt<int>::Register(
        "m", {Id("inner"), [&](int level) {
                  calls.order.push_back("inner" + std::to_string(level));
                  // Two changes are queued from inside the inner dispatch, one for each name. They
                  // show that its end applies neither: both wait for the dispatch of "n", after
                  // which "n" has 2 listeners and "m" has none.
                  Evt<int>::Register("n", {Id("late"), [&](int) { calls.order.push_back("late"); }});
                  Evt<int>::Unregister("m", Id("inner"));
              }});
    Evt<int>::Dispatch("n", 0);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(otherRegistry, 1);
    EXPECT_EQ(Evt<int>::ListenerCount("n"), 2);
    EXPECT_EQ(Evt<int>::ListenerCount("m"), 0);
    calls.order.clear();
    Evt<int>::Dispatch("n", 2);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"late", "outer2"}));
}

TEST(Evt, EachArityAndArgumentTypeIsARegistryOfItsOwn) {
    std::vector<std::string> got;
    Evt<int>::Register("n", {Id("int"), [&](int v) { got.push_back("int " + std::to_string(v)); }});
    Evt<float>::Register(
        "n", {Id("float"), [&](float v) { got.push_back("float " + std::to_string(int(v * 10))); }});
    Evt<>::Register("n", {Id("none"), [&] { got.push_back("none"); }});
    // The five values must arrive in order and unchanged: 3, "s", true written as t, 4.0 written
    // as 4, and 'z' give "five 3st4z".
    Evt<int, std::string, bool, double, char>::Register(
        "n",
        {Id("five"), [&](int a, std::string b, bool c, double d, char e) {
             got.push_back("five " + std::to_string(a) + b + (c ? "t" : "f") + std::to_string(int(d)) + e);
         }});
    Evt<int>::Dispatch("n", 1);
    Evt<float>::Dispatch("n", 2.5f);
    Evt<>::Dispatch("n");
    Evt<int, std::string, bool, double, char>::Dispatch("n", 3, "s", true, 4.0, 'z');
    EXPECT_EQ(got, (std::vector<std::string>{"int 1", "float 25", "none", "five 3st4z"}));
}

TEST(Evt, AFailingListenerEndsTheDispatchAndTheRegistryStaysUsable) {
    Calls calls;
    Evt<>::Register("e", calls.Writer("A"));
    Evt<>::Register("e", {Id("fails"), [&]() -> EvtResult {
                              calls.order.push_back("fails");
                              Evt<>::Register("e", calls.Writer("N"));
                              // Removing itself is what lets the second dispatch succeed; if this
                              // listener stayed, that dispatch would fail again and stop before A.
                              Evt<>::Unregister("e", Id("fails"));
                              return EvtResult::Fail("out of cups");
                          }});
    Evt<>::Register("e", calls.Writer("C"));

    const EvtResult r = Evt<>::Dispatch("e");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "out of cups");
    EXPECT_EQ(calls.order, (std::vector<std::string>{"C", "fails"}));  // A was not reached
    // The changes queued before the failure were applied, and new ones take effect at once.
    Evt<>::Register("e", calls.Writer("D"));
    calls.order.clear();
    EXPECT_TRUE(Evt<>::Dispatch("e").ok());
    EXPECT_EQ(calls.order, (std::vector<std::string>{"D", "N", "C", "A"}));
}

TEST(Evt, AListenerWhoseOwnerIsDestroyedIsNeverCalled) {
    engine::Engine e;
    engine::GameObject* owner = engine::GameObject::Create("owner");
    int calls = 0;
    // The owner's id in the identity ties the listener to the object's life. Nothing unregisters
    // it, yet after the object is destroyed the call count stays at 1 and the listener count drops
    // to 0.
    Evt<>::Register("e", {{owner->id(), "OnE"}, [&] { ++calls; }});
    Evt<>::Dispatch("e");
    engine::DestroyImmediate(owner);
    Evt<>::Dispatch("e");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Evt<>::ListenerCount("e"), 0);
}

}  // namespace
