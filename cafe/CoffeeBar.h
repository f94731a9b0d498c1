#pragma once
#include <vector>

#include "cafe/UpgradeAsset.h"
#include "engine/core/Descriptor.h"
#include "engine/core/EventList.h"

class TutorialActions;
namespace engine::ui {
class RectTransform;
}

namespace Hollowbean {

class CoffeeGenerator;
class CoffeeGeneratorUpgrade;
class CoffeeWaitress;
class ManagerUpgrade;
class WaitressUpgrade;

// The serving side of the floor: hires waitresses, keeps the idle ones, sends one out per ready cup.
class CoffeeBar : public engine::Component {
    ENGINE_COMPONENT(CoffeeBar)
  public:
    // The onboarding's step actions, told when a purchase is found affordable; unset outside it.
    engine::Handle<::TutorialActions> TutorialActions_;
    static constexpr int WAITRESS_POOLING_ID = 5;

    engine::Handle<Hollowbean::CoffeeGenerator> CoffeeGenerator_;
    std::vector<engine::Handle<CoffeeWaitress>> Waitresses_;
    std::vector<engine::Handle<engine::GameObject>> WaitingPoints_;
    float MinimumOrderDelay_ = 1;
    float MinimumGeneratorDelay_ = 0.1f;
    std::vector<engine::Handle<CoffeeWaitress>> waitressQueue_;
    int waitressLvl_ = 0;
    int availableWaitresses_ = 0;
    int maxAvailableWaitresses_ = 0;
    int managerLvl_ = 0;
    float lastOrderTS_ = -1;

    Hollowbean::CoffeeGenerator* ThisCoffeGenerator() const;
    int WaitressLevel() const { return waitressLvl_; }
    int ManagerLevel() const { return managerLvl_; }
    int AvailableWaitresses() const { return availableWaitresses_; }
    const std::vector<engine::Handle<CoffeeWaitress>>& Waitresses() const { return Waitresses_; }
    int GetGeneratorLevel() const;

    void NextOrder();
    CoffeeWaitress* GetFirstAvailableWaitress();
    void UpgradeTheWaitress(const WaitressUpgrade* upgrade, int lvl);
    engine::Routine ShowWaitressInTutorial(engine::Handle<CoffeeWaitress> newWaitress);
    engine::Routine SetWaitingPosition(engine::Handle<CoffeeWaitress> waitress);
    void WaitressReturned(CoffeeWaitress* waitress);
    // Moves the machine's panel of cups on their way to where `newPosition` is anchored.
    void SetCoffeeShowPosition(const engine::ui::RectTransform* newPosition);

    // The saved levels of the current town, applied once by the café's first frame. A level past the
    // end of its table uses the table's last entry.
    void SetupSavedUpgrades();
    void UpgradeTheManager(const ManagerUpgrade* upgrade, int lvl);
    void UpgradeGenerator(const CoffeeGeneratorUpgrade* upgrade, int lvl);
    // Buys the next level of a bar kind (waitress, manager, generator, tap boost): false at the
    // table's end or short of money, and then nothing changes.
    bool Upgrade(UpgradeType upgradeType);
    // Price of the next level; the largest float when there is none, and always for the manager.
    float CheckUpgradeCost(UpgradeType upgradeType) const;
    void Evt_BuyNextSeat();
    // Raised after every pot tap (the tips listen).
    engine::EventList OnBarBoosted_;
    // Pot-tap push: waitresses by `waitress`, the machine by `generator` (fractions or seconds).
    void BoostProgress(float waitress, float generator);
    void BoostTime(float waitress, float generator);
    void ShowBoost();
    void HintBoost();

    void Update() override;

  private:
    // The saved level of a bar kind; -1 for the kinds the bar does not sell (seats).
    int LevelOf(UpgradeType upgradeType) const;
};

}  // namespace Hollowbean
