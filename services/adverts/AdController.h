#pragma once
#include <memory>
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Descriptor.h"
#include "engine/core/GameObject.h"
#include "services/adverts/AdvertIds.h"
#include "services/adverts/MediationAdverts.h"

// The game's way to adverts: it owns the one advert service, gives each call the platform's unit id,
// starts the service once consent is stored, and answers safely (false, nothing, or onFailed at
// once) until the service has started with success.
class AdController : public engine::DataAsset {
    ENGINE_ASSET(AdController)
  public:
    using Adverts = Korvel::Ads::Adverts;
    using Action = Adverts::Action;

    engine::AssetRef<AdvertIds> adIds_;
    engine::Handle<engine::GameObject> PopupTemplate_;  // the consent popup, when the SDK asks for consent

    ~AdController() override;
    void OnEnable() override;
    // The facade asset last enabled; null before.
    static AdController* Instance();

    bool InterstitialDisabled() const;
    void InterstitialDisabled(bool value);
    Adverts::InitResult InitializationResult() const;

    // Makes the service the first time; later calls keep it (one service for the whole run, so a
    // second café load starts nothing again).
    void InitializeMediationAdverts();
    bool IsMediationAdvertsCreated() const { return adverts_ != nullptr; }
    void Initialize(engine::GameObject* gdprPopupParent);
    bool IsGDPRConsentGranted() const;
    void SetGDPRConsent();
    bool IsInterstitialAvailable();
    bool IsInterstitialCooldownInProgress() const;
    void LoadInterstitial();
    void ShowInterstitial(Action onFinished, Action onFailed, Action onOpened);
    bool IsRewardedLoaded() const;
    // An advert the service shows or waits to show: a new request now would get no answer.
    bool IsAdvertInProgress() const;
    void ShowRewarded(const std::string& source, Action onComplete, Adverts::ClosedAction onClosed,
                      Action onFailed, Action onLoaded, Action onOpened = {});
    void KillRewardedLoading();
    bool IsBannerHidden() const;
    void ShowBanner();
    void HideBanner();
    void ShowBannerDefinitely(const std::string& adUnitID);
    void Clear();

    void OnInitializeResult(Adverts::InitResult result);
    void DisplayGDPRPopup();
    void OnDisplayGDPRPopupClose(bool confirmed);
    void FinishAdvertsInitialize();
    void HandleAppPause(bool pause);

    Korvel::Ads::MediationAdverts* adverts() const { return adverts_.get(); }

  private:
    bool Ready() const;
    std::string RewardedId() const;
    std::string InterstitialId() const;
    std::string BannerId() const;

    std::shared_ptr<Korvel::Ads::MediationAdverts> adverts_;
    engine::Handle<engine::GameObject> gdprPopupParent_;
    bool started_ = false;  // the SDK start has been asked for
};
