#pragma once
#include <cstdint>

#include "engine/core/Descriptor.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

// The panel that turns gems into money of the current town. One gem is worth the town's earnings
// over TimeReward × 20 seconds. The amount of gems is a number the player steps up and down.
class GemToCoinsPopUp : public engine::Component {
    ENGINE_COMPONENT(GemToCoinsPopUp)
  public:
    engine::Handle<engine::ui::Text> GemAmount_;   // gems to convert, as text
    engine::Handle<engine::ui::Text> GoldAmount_;  // the money they are worth
    float TimeReward_ = 10;                        // seconds of earnings per gem, divided by 20
    engine::Handle<engine::GameObject> ExchangeButton_;
    engine::Handle<engine::GameObject> coinSource_;  // where the coin flight starts
    int64_t goldAmount = 0;                          // money for the typed gems, at the last refresh

    // Most gems one exchange takes.
    static constexpr int kMaxGems = 9999;

    void Awake() override;
    void Show();
    void Hide();
    bool IsActive() const;
    void GemToCoinsRefre();
    void ExchangeGemsToCoins();
    // The amount's steppers.
    void Evt_MoreGems();
    void Evt_FewerGems();

  private:
    void SetExchangeInteractable(bool on);
    void StepGems(int by);
    engine::Routine HideRoutine();
};
