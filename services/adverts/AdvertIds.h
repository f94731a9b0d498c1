#pragma once
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Descriptor.h"

// The mediation SDK key and the unit ids of each platform: settings in content, never logged.
class AdvertIds : public engine::DataAsset {
    ENGINE_ASSET(AdvertIds)
  public:
    static constexpr const char* NOT_SUPPORTED = "NOT SUPPORTED";

    std::string mediationSdkKey;
    std::string rewardedAndroidMediation, rewardedIosMediation;
    std::string interstitialAndroidMediation, interstitialIosMediation;
    std::string bannerAndroidMediation, bannerIosMediation;

    std::string APP_ID() const { return mediationSdkKey; }
    // The running platform's unit id; the desktop is neither phone, so it gets NOT_SUPPORTED.
    std::string REWARDED_ID() const { return ForPlatform(rewardedAndroidMediation, rewardedIosMediation); }
    std::string INTERSTITIAL_ID() const {
        return ForPlatform(interstitialAndroidMediation, interstitialIosMediation);
    }
    std::string BANNER_ID() const { return ForPlatform(bannerAndroidMediation, bannerIosMediation); }

  private:
    static std::string ForPlatform(const std::string& android, const std::string& ios);
};
