#include <gtest/gtest.h>

#include "engine/core/Object.h"

namespace {
class Thing : public engine::Object {};
}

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
