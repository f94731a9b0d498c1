#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Descriptor.h"

namespace engine::ui {
class RectTransform;
class Slider;
}  // namespace engine::ui

namespace Hollowbean {
class BoostTimerButton;
class CoffeeGeneratorUpgrade;
}  // namespace Hollowbean

// One cup icon on the counter.
class CoffeeCup : public engine::Component {
    ENGINE_COMPONENT(CoffeeCup)
  public:
    static constexpr const char* IS_FULL = "isFull";
    static constexpr const char* BOOST = "boost";
    engine::Handle<engine::Animator> animator_;

    void ToState(bool isFull);
    void ShowBoost();
    void Awake() override;
};

namespace Hollowbean {

// The coffee machine: brews batches of cups into a counter with a cap, and locks when it is full.
class CoffeeGenerator : public engine::Component {
    ENGINE_COMPONENT(CoffeeGenerator)
  public:
    bool makingLocked_ = true;
    float currentCoffeeTimeToMake_ = 10;
    float nextCoffeeTimer_ = 0;
    int coffeesWaiting_ = 0;
    float lastOverflowTS_ = -1;
    int maxCoffeeCount_ = 0;
    int generatorLvl_ = 0;
    int coffeMakeByOverflow_ = 1;
    engine::Handle<engine::Animator> coffeePotAnimator_;
    engine::Handle<engine::ui::Slider> coffeePotSlider_;  // found on the pot; may be absent
    engine::Handle<engine::ui::RectTransform>
        DeliverCoffeeList_;  // the panel of cups on their way; may be absent
    std::vector<engine::Handle<CoffeeCup>> readyCoffeeImages_;
    engine::Handle<engine::GameObject> CoffeePot_;
    engine::Handle<engine::ParticleSystem> ReadyParticles_;
    engine::Handle<engine::GameObject> CoffeePositionsContainer_;
    std::vector<engine::Handle<engine::GameObject>> CoffeePositions_;
    engine::Handle<engine::GameObject> CoffeePlaceholderTemplate_;

    int GeneratorLvl() const { return generatorLvl_; }
    int CoffeesWaiting() const { return coffeesWaiting_; }
    float LastOverflowTS() const { return lastOverflowTS_; }
    int MaxCoffeeCount() const { return maxCoffeeCount_; }
    float CoffeeTimeToMake() const { return currentCoffeeTimeToMake_; }
    bool MakingLocked() const { return makingLocked_; }
    const std::vector<engine::Handle<CoffeeCup>>& ReadyCoffeeImages() const { return readyCoffeeImages_; }

    void CoffeeCreation();
    void OverflowCoffee();
    void ChangeCoffeeCreationSpeed(float speed);
    void UpgradeGenerator(const CoffeeGeneratorUpgrade* upgrade, int lvl);
    void InitPositions();
    void ReorderCoffeesReady();
    static engine::Routine AddCoffeeCupToReadyImages(engine::Handle<CoffeeGenerator> self,
                                                     engine::Handle<engine::GameObject> obj,
                                                     engine::Handle<engine::GameObject> parent);
    void SpawnCoffeePlaceholders();
    void RemoveReadyCoffee();
    void UnlockCounter();
    void LockMakingNew();
    void ShowRead();
    void HideRead();
    // A cup handed out by the bar: the counter shows one less and brewing resumes.
    void TakeCup();

    // Pot tap: the brew pushed ahead unless locked, the cups' and pot's
    // feedback, and the hint hand that points at the pot.
    engine::Handle<engine::GameObject> TapHand_;
    engine::Handle<BoostTimerButton> BoostTimeButton_;  // the dial; may be absent
    void BoostProgress(float progress);
    void BoostTime(float time);
    void ShowBoost();
    void ShowTapHand();
    void HideTapHand();
    // The pot and its dial, shown or hidden together (hidden while the onboarding runs).
    void SwitchActivePotAndBoost(bool state);
    void HintBoost();
    void Update() override;

    void Awake() override;
    void Start() override;

    // Cups that a finished batch put on the counter, for the run summary.
    int CupsBrewed() const { return cupsBrewed_; }

  private:
    void ShowPotProgress(float value);
    int cupsBrewed_ = 0;
};

}  // namespace Hollowbean
