#pragma once
#include <glm/glm.hpp>

#include "engine/core/Descriptor.h"
#include "foundation/PopUpWidget.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

// The welcome-back screen: what the café earned while the player was away, and a claim button.
// Shown, it holds the exit stamp (DontResetIdleEarn) until a claim; closing it claims once. The
// likes shown are credited with the claim.
class IdleEarnPopup : public PopUpWidget {
    ENGINE_COMPONENT(IdleEarnPopup)
  public:
    engine::Handle<engine::ui::Text> MoneyText_;
    engine::Handle<engine::ui::Text> ExpText_;
    engine::Handle<engine::ui::CanvasGroup> Group_;
    engine::Handle<engine::GameObject> coinSource_;       // where the claimed coins start
    engine::Handle<engine::ui::Text> ADMultiplierValue_;  // "x2" on the watch-advert button

    static bool& DontResetIdleEarn();

    void Show() override;
    void Close() override;
    void BackgroundClose() override { Close(); }
    void BackButtonClose() override { Close(); }
    // Takes no more taps: the claim animation runs.
    void Lock();
    void FillMoney(int money);
    void FillExp(int likes);
    void AfterAd();
    void Evt_Claim();
    void Evt_ClaimForGems();
    // Twice the money for a rewarded advert; an advert that fails or is closed early changes nothing.
    void IdleMoneyDoubleForAd();
    int Likes() const { return likes_; }
    // Screen position of the coin source (the overlay canvas is in screen pixels).
    glm::vec3 CoinSourcePosition() const;

  private:
    void CreditLikes();
    int likes_ = 0;
    bool claimed_ = false;
};

// How many hours of absence count for the welcome-back earnings.
class IdleManager {
  public:
    static float GetMaxIdleHours(int worldId);
};
