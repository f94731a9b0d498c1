#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Descriptor.h"
#include "engine/core/GameObject.h"

// The loading overlay: shows and hides its own object.
class AdLoadingPopup : public engine::Component {
    ENGINE_COMPONENT(AdLoadingPopup)
  public:
    void Show();
    void Hide();
};

// The one place the game asks for an advert. A request names its placement and brings up to three
// handlers: complete (the reward is earned, or an interstitial was shown), closed and failed. The
// popup covers the screen with the loading overlay until the advert opens or fails, pushes the
// five-second offer back, sends the attribution events of an opened advert and shows the
// no-internet overlay when a rewarded advert fails offline. The caller grants its reward in its
// complete handler; a failure or an early close grants nothing.
//
// A request is never left without an answer: one made while another advert is under way is refused
// at once (failed), and one the service never answers fails after REQUEST_TIMEOUT real seconds.
class AdvertPopup : public engine::Component {
    ENGINE_COMPONENT(AdvertPopup)
  public:
    enum class Type : int { rewarded = 0, interstitial = 1 };
    using Action = std::function<void()>;

    static constexpr const char* videoAdWatchedEvent = "AdvertPopup.videoAdWatched";
    // Longer than the service's own load and display time-outs, which answer first when it works.
    static constexpr float REQUEST_TIMEOUT = 70;

    engine::Handle<engine::GameObject> loadingPopup_;
    engine::Handle<engine::GameObject> noInternetPopup_;

    // The newest popup made; null once it is gone.
    static AdvertPopup* Instance();
    // A request through the scene's popup; with none, failHandler runs at once. The seam for every
    // feature that pays for an advert.
    static void Request(Type adType, const std::string& source, Action completeHandler,
                        Action closedHandler = {}, Action failHandler = {});

    void Awake() override;
    void OnDestroy() override;

    void Show(Type adType, const std::string& source, Action completeHandler = {}, Action closedHandler = {},
              Action failHandler = {});
    void Hide();
    void ShowNoInternetPopup();
    void HideNoInternetPopup();
    void Init();

    bool isDisplayed() const { return isDisplayed_; }
    bool loadingShown() const;
    bool noInternetShown() const;
    // The placement of the last request (testers and tests).
    const std::string& lastSource() const { return lastSource_; }

  private:
    // One request's handlers: every callback of that request reads them here, so a later request
    // never takes over an earlier one's. `ended` makes its last answer the only one.
    struct Record {
        Action complete, closed, fail;
        Type type = Type::rewarded;
        bool opened = false;
        bool ended = false;
    };
    using RecordPtr = std::shared_ptr<Record>;

    void ShowLoadingPopup();
    void HideLoadingPopup();
    void ShowRewarded(const std::string& source, const RecordPtr& record);
    void ShowInterstitial(const RecordPtr& record);
    static engine::Routine RequestTimeout(engine::Handle<AdvertPopup> popup, RecordPtr record);
    static void Refuse(const RecordPtr& record, const char* why);

    bool isDisplayed_ = false;
    std::string lastSource_;
};
