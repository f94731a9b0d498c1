/*
 * Registers the advert settings as asset fields and picks the id that fits the running platform.
 * The platform name must match exactly; every other name gets NOT_SUPPORTED, which is not empty,
 * so an emptiness test does not detect it.
 */
#include "services/adverts/AdvertIds.h"

#include "engine/core/Application.h"

ENGINE_DESCRIBE_ASSET(AdvertIds, engine::DataAsset, ENGINE_FIELD(mediationSdkKey),
                      ENGINE_FIELD(rewardedAndroidMediation), ENGINE_FIELD(rewardedIosMediation),
                      ENGINE_FIELD(interstitialAndroidMediation), ENGINE_FIELD(interstitialIosMediation),
                      ENGINE_FIELD(bannerAndroidMediation), ENGINE_FIELD(bannerIosMediation))

std::string AdvertIds::ForPlatform(const std::string& android, const std::string& ios) {
    const std::string platform = engine::Application::platform();
    if (platform == "Android") return android;
    if (platform == "IPhonePlayer") return ios;
    return NOT_SUPPORTED;
}
