/*
 * Tests two pieces that need no running engine: handles that notice when their object is deleted,
 * and per-type process state that can be thrown away and rebuilt.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"

namespace {
class Thing : public engine::Object {};
}  // namespace

TEST(ObjectRegistry, HandleReadsNullAfterDestroy) {
    auto* t = new Thing;
    engine::Handle<Thing> h(t);
    EXPECT_EQ(h.get(), t);
    delete t;
    EXPECT_FALSE(h);
    auto* u = new Thing;  // may reuse the slot; the old handle must still read null
    EXPECT_FALSE(h);
    EXPECT_TRUE(engine::Handle<Thing>(u));
    delete u;
}

#include "engine/core/ProcessState.h"

namespace {
// The default member values are what a fresh copy holds after Reset.
struct Statics {
    int currentWorld = 0;
    std::vector<int> seen;
};
}  // namespace

TEST(ProcessState, KeepsStaticsUntilResetThenStartsFresh) {
    engine::ProcessState::Get<Statics>().currentWorld = 4;
    // Each access goes through Get again, so no reference is kept across Reset.
    engine::ProcessState::Get<Statics>().seen.push_back(1);
    EXPECT_EQ(engine::ProcessState::Get<Statics>().currentWorld, 4);
    engine::ProcessState::Reset();
    EXPECT_EQ(engine::ProcessState::Get<Statics>().currentWorld, 0);
    EXPECT_TRUE(engine::ProcessState::Get<Statics>().seen.empty());
}
