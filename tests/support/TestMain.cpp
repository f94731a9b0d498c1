/*
 * Runs all linked GoogleTest cases in one process, with a listener that resets the engine's shared
 * state between them so results don't depend on test order.
 */
#include <gtest/gtest.h>

#include "app/Identity.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/CloudConfig.h"
#include "engine/platform/Culture.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Executor.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/Random.h"
#include "engine/platform/Ticks.h"
#include "engine/platform/TimeZone.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
// Every test starts from a fresh process: no game statics carried over.
class ResetProcessState : public testing::EmptyTestEventListener {
    // GoogleTest calls this after the fixture is destroyed, so teardown code still sees the test's
    // own state.
    void OnTestEnd(const testing::TestInfo&) override {
        engine::ProcessState::Reset();
        engine::PlayerPrefs::UseInMemory();
        engine::MainThreadDispatcher::Instance().Clear();
        engine::Executors::Reset();
        engine::Clocks::Reset();
        engine::TimeZones::Reset();
        engine::Ticks::Reset();
        // A fixed seed keeps draws repeatable, however many numbers the previous test consumed.
        engine::Random::SeedShared(1);
        engine::Input::Reset();
        engine::Culture::Reset();
        engine::AnalyticsRecorder::Clear();
        engine::CloudConfig::Instance().Reset();
    }
};
}  // namespace

int main(int argc, char** argv) {
    // Must precede RUN_ALL_TESTS; it also removes the GoogleTest flags it recognises from argv.
    testing::InitGoogleTest(&argc, argv);
    // The tests run the game's own content under the game's names.
    engine::SetProgram(CafeProgram());
    // The listener list takes ownership, so nothing here deletes the object.
    testing::UnitTest::GetInstance()->listeners().Append(new ResetProcessState);
    return RUN_ALL_TESTS();
}
