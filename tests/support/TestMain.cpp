#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
// Every test starts from a fresh process: no game statics carried over.
class ResetProcessState : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        engine::ProcessState::Reset();
        engine::PlayerPrefs::UseInMemory();
    }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetProcessState);
    return RUN_ALL_TESTS();
}
