#pragma once
#include <functional>
#include <string>

// The advert flow. Until the advert service is built no advert plays: a request waits until it is
// granted, closed or failed by hand (the debug options, a test).
class AdvertPopup {
  public:
    enum class Type : int { rewarded = 0, interstitial = 1 };
    using Action = std::function<void()>;

    static AdvertPopup& Instance();

    // A new request replaces one still waiting (its handlers are dropped).
    void Show(Type adType, const std::string& source, Action completeHandler, Action closedHandler = {},
              Action failHandler = {});

    bool pending() const { return pending_; }
    const std::string& lastSource() const { return source_; }
    // End the waiting request: the reward is granted, the advert closed, or it failed.
    void Grant();
    void CloseAdvert();
    void Fail();

  private:
    void Finish(Action handler);
    bool pending_ = false;
    Type type_ = Type::rewarded;
    std::string source_;
    Action complete_, closed_, fail_;
};
