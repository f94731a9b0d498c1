#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Scenes.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/platform/Reachability.h"
#include "services/adverts/MediationAdverts.h"
#include "tests/support/Harness.h"

namespace adverts_test {

using Korvel::Ads::Adverts;
using Korvel::Ads::MediationAdverts;
using Sdk = engine::SimulatedAdvertSdk;
using Kind = Sdk::Kind;
using Load = Sdk::LoadOutcome;
using Show = Sdk::ShowOutcome;

// The unit id every desktop call gets.
inline const std::string kUnit = "NOT SUPPORTED";

inline Load Never() {
    return {Load::Result::NeverAnswers};
}
inline Load Fails(int code = engine::AdvertSdk::kNoFill, double delay = 0.5) {
    return {Load::Result::Fail, code, delay};
}
inline Load Fills(double delay = 0.5) {
    return {Load::Result::Fill, 0, delay};
}

// One advert service over the simulated SDK in a bare scene, with frames of 1/60 s; every caller
// callback of a rewarded or interstitial request is written to `seen`.
class AdvertsTest : public testing_support::EngineTest {
  protected:
    AdvertsTest() {
        WriteContent("scenes/build.json", R"({"scenes": ["A"]})");
        WriteContent("scenes/A.json", R"({"objects": [{"name": "a"}]})");
        MakeEngine();
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("A"));
        Sdk::Settings s;
        s.loadSeconds = 0.5;
        s.watchSeconds = 2;
        sdk().Configure(s);
        ads_ = MediationAdverts::Create();
        Adverts::OnRewardedFailedEvent().Add({{}, "test"}, [this](std::string m) { failures_.push_back(m); });
        Adverts::OnInterstitialFailedEvent().Add({{}, "test"},
                                                 [this](std::string m) { failures_.push_back(m); });
    }
    ~AdvertsTest() override { ads_.reset(); }

    static Sdk& sdk() { return Sdk::Instance(); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    void ShowRewarded(const std::string& source = "Test") {
        ads_->ShowRewarded(
            kUnit, source, [this] { seen.push_back("complete"); },
            [this](bool granted) { seen.push_back(granted ? "closed:true" : "closed:false"); },
            [this] { seen.push_back("failed"); }, [this] { seen.push_back("loaded"); },
            [this] { seen.push_back("opened"); });
    }
    void ShowInterstitial() {
        ads_->ShowInterstitial(
            kUnit, [this] { seen.push_back("finished"); }, [this] { seen.push_back("failed"); },
            [this] { seen.push_back("opened"); });
    }
    // The rewarded flags as "D L W" letters, "-" for a clear one.
    std::string Flags() const {
        std::string f;
        f += ads_->adDisplayed() ? 'D' : '-';
        f += ads_->isRewardedLoading() ? 'L' : '-';
        f += ads_->displayAdAfterLoading() ? 'W' : '-';
        return f;
    }
    std::string Seen() const {
        std::string out;
        for (auto& s : seen) out += (out.empty() ? "" : " ") + s;
        return out;
    }
    int Loads() const { return sdk().CountCalls("LoadRewardedAd"); }
    int Shows() const { return sdk().CountCalls("ShowRewardedAd"); }

    // Rewarded handlers registered and a first advert loaded and ready.
    void ReadyAdvert() {
        ads_->InitializeRewarded(kUnit);
        Seconds(1);
        ASSERT_TRUE(ads_->IsRewardedAvailable(kUnit));
        ASSERT_EQ(Flags(), "---");
    }
    // Registered, with every load failed and the automatic reloads used up: nothing ready, none loading.
    void IdleWithoutAdvert() {
        for (int i = 0; i < 4; ++i) sdk().QueueLoad(Kind::Rewarded, Fails());
        ads_->InitializeRewarded(kUnit);
        Seconds(3);
        ASSERT_FALSE(ads_->IsRewardedAvailable(kUnit));
        ASSERT_EQ(Flags(), "---");
        failures_.clear();
    }

    std::shared_ptr<MediationAdverts> ads_;
    std::vector<std::string> seen;
    std::vector<std::string> failures_;
};

}  // namespace adverts_test
