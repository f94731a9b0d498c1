/*
 * Checks when fetched remote settings replace the built-in defaults of CloudServicesManager. The
 * server is a JSON file in the test's folder, and a missing file means offline. The fetch is a job
 * on a hand-driven executor, so a test decides whether it finishes before or after the café is
 * created. Fetched in time, the values are active at once; too late, they are cached and used at
 * the next start, which NewRun imitates by resetting the process state but keeping the folder.
 */
#include "engine/core/ProcessState.h"
#include "engine/platform/CloudConfig.h"
#include "engine/platform/Executor.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/CloudServicesManager.h"
#include "tests/support/Harness.h"

using testing_support::EngineTest;

namespace {

class RemoteConfig : public EngineTest {
  protected:
    void SetUp() override {
        MakeEngine();
        // Jobs given to this executor wait until RunAll is called, so the fetch cannot finish at a
        // moment the test did not choose. It must be in place before Initialize queues the first
        // job.
        executor_ = std::make_shared<engine::ManualExecutor>();
        engine::Executors::Set(executor_);
        engine::CloudConfig::Instance().SetFolder(dir_.string());
        engine::CloudConfig::Instance().SetServerFile((dir_ / "server.json").string());
    }
    // One start of the game: the services start, the fetch runs on the worker and lands a frame later.
    void StartAndFetch(bool cafeCreatedFirst = false) {
        CloudServicesManager::Initialize([this](bool ok, BackendError) { results_.push_back(ok); });
        // Placed before RunAll, so the time for using a fetch at once has already ended when the
        // result arrives.
        if (cafeCreatedFirst) CloudServicesManager::EndTimeForLoadRemoteConfig();
        // The fetch runs here, on the test's own thread. Its result is delivered on the engine's
        // side, which takes the frame that follows.
        executor_->RunAll();
        Frames(1);
    }
    // The folder is left as it is, so a fetch cached by the last run is still found. The reset
    // makes it necessary to set the folder and the server file again.
    void NewRun() {
        engine::ProcessState::Reset();
        engine::CloudConfig::Instance().Reset();
        engine::CloudConfig::Instance().SetFolder(dir_.string());
        engine::CloudConfig::Instance().SetServerFile((dir_ / "server.json").string());
    }
    void Serve(const std::string& json) { WriteContent("server.json", json); }

    std::shared_ptr<engine::ManualExecutor> executor_;
    std::vector<bool> results_;
};

TEST_F(RemoteConfig, OfflineFirstStartReadsTheBuiltInDefaults) {
    // No server file has been written, yet the start reports success: being offline is not an
    // error, and the defaults answer.
    StartAndFetch();
    EXPECT_EQ(results_, std::vector<bool>{true});
    EXPECT_EQ(CloudServicesManager::GetConfigValue("WorldOrder").StringValue(),
              R"({"Values":[6,3,4,5,7,2,1]})");
    EXPECT_DOUBLE_EQ(CloudServicesManager::GetConfigValue("VipMoneyMultiplier").DoubleValue(), 20);
    EXPECT_FALSE(CloudServicesManager::GetConfigValue("CoffeePriceFromRemote").BooleanValue());
    EXPECT_EQ(CloudServicesManager::GetConfigValue("CoffeePrices").StringValue(), "");
    EXPECT_TRUE(CloudServicesManager::IsRemoteConfigReady());
    // The defaults in the order they are installed.
    EXPECT_TRUE(
        LogHas("\u2588\u2588all RC keys/values: \nWorldOrder: {\"Values\":[6,3,4,5,7,2,1]}\n"
               "BoostSpawnRate: 120\nGemsOnTableSpawnRate: 2\n"));
}

TEST_F(RemoteConfig, AFetchBeforeTheCafeIsCreatedIsActiveAtOnce) {
    Serve(R"({"VipMoneyMultiplier": 35, "CoffeePriceFromRemote": true})");
    StartAndFetch();
    // The server's value of a default in its place; a key only the server has after every default.
    EXPECT_TRUE(LogHas("\nVipMoneyMultiplier: 35\n"));
    EXPECT_TRUE(
        LogHas("\nTownsUnlockBoundsOverrides: {\"enabled\":true,\"Values\":[0,1700,50000,175000,375000,"
               "850000,1900000]}\nCoffeePriceFromRemote: true"));
    EXPECT_DOUBLE_EQ(CloudServicesManager::GetConfigValue("VipMoneyMultiplier").DoubleValue(), 35);
    EXPECT_TRUE(CloudServicesManager::GetConfigValue("CoffeePriceFromRemote").BooleanValue());
    // Reads -1 once a fetch has been made active. While one waits for the next start the value is
    // 1, as the next test shows.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ActivateRemoteConfig"), -1);
    EXPECT_EQ(CloudServicesManager::GetRCActivationTypes(),
              std::vector<CloudServicesManager::RCActivationType>{
                  CloudServicesManager::RCActivationType::immediate});
}

TEST_F(RemoteConfig, AFetchAfterTheCafeIsCreatedWaitsForTheNextStart) {
    Serve(R"({"VipMoneyMultiplier": 35})");
    // The fetch itself succeeds, but 35 must not appear during this run: the café already exists,
    // so the value stays at the default 20.
    StartAndFetch(true);
    EXPECT_DOUBLE_EQ(CloudServicesManager::GetConfigValue("VipMoneyMultiplier").DoubleValue(), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ActivateRemoteConfig"), 1);
    EXPECT_TRUE(LogHas("REMOTE CONFIG - cached or default"));

    // The next run, offline this time: the cached fetch of the last run becomes active at start.
    std::filesystem::remove(dir_ / "server.json");
    NewRun();
    // There is no RunAll and no frame after this call, so the 35 can only come from the cache,
    // made active during Initialize itself. A null callback is accepted.
    CloudServicesManager::Initialize(nullptr);
    EXPECT_DOUBLE_EQ(CloudServicesManager::GetConfigValue("VipMoneyMultiplier").DoubleValue(), 35);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ActivateRemoteConfig"), -1);
    EXPECT_EQ(CloudServicesManager::GetRCActivationTypes(),
              std::vector<CloudServicesManager::RCActivationType>{
                  CloudServicesManager::RCActivationType::afterNextRun});
}

TEST_F(RemoteConfig, AnUnreadableServerFileLeavesTheDefaultsAndSaysSo) {
    // The text breaks off after the colon, so it cannot be parsed. The fetch is ignored as a whole
    // and 20 stays.
    Serve("{\"VipMoneyMultiplier\": ");
    StartAndFetch();
    EXPECT_DOUBLE_EQ(CloudServicesManager::GetConfigValue("VipMoneyMultiplier").DoubleValue(), 20);
    EXPECT_TRUE(LogHas("is not a JSON object; ignored"));
    // A key the game does not know reads empty; a value of another type reads as that type allows.
    Serve(R"({"VipGemRate": "7", "Nonsense": 3})");
    // A second start within the same run would not fetch again, so the corrected file needs a new
    // run.
    NewRun();
    StartAndFetch();
    // The server sent the string "7", and reading it as a number gives 7.
    EXPECT_DOUBLE_EQ(CloudServicesManager::GetConfigValue("VipGemRate").DoubleValue(), 7);
    EXPECT_EQ(CloudServicesManager::GetConfigValue("NoSuchKey").StringValue(), "");
    EXPECT_FALSE(CloudServicesManager::GetConfigValue("NoSuchKey").BooleanValue());
}

TEST_F(RemoteConfig, StartsOnceAndReportsDependencyFailuresWhileDefaultsStillAnswer) {
    StartAndFetch();
    CloudServicesManager::Initialize([this](bool ok, BackendError) { results_.push_back(ok); });
    // The second call comes after the services are up. Its callback is still answered with true,
    // without the executor being run again.
    EXPECT_EQ(results_, (std::vector<bool>{true, true}));

    NewRun();
    engine::CloudConfig::Instance().SetDependenciesAvailable(false);
    BackendError got;
    // Starts as true, so the false expected below shows that the callback really ran and reported
    // the failure.
    bool ok = true;
    CloudServicesManager::Initialize([&](bool success, BackendError e) {
        ok = success;
        got = e;
    });
    executor_->RunAll();
    Frames(1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(got.code, BackendError::Code::CANT_FIX_CLOUD_DEPENDENCIES);
    EXPECT_EQ(got.desc(), "Could not fix Cloud dependencies");
    // The failed start does not take the defaults away, so the game can still read its settings.
    EXPECT_EQ(CloudServicesManager::GetConfigValue("WorldOrder").StringValue(),
              R"({"Values":[6,3,4,5,7,2,1]})");
    // The user is shown a short code, while desc carries the readable text.
    EXPECT_EQ(BackendError::GetUserErrorCode(BackendError::Code::CANT_FIX_CLOUD_DEPENDENCIES), "0x001");
    EXPECT_EQ(BackendError(BackendError::Code::NONE, "").desc(), "Error handled in a wrong way (no error)");
}

}  // namespace
