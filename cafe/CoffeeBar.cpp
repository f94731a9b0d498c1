/*
 * Matches ready cups with waiting customers and idle waitresses, and applies the levels that
 * decide how many waitresses there are and how the machine works. Each frame tries one order first
 * and then runs the machine. A waitress leaves waitressQueue_ when she is sent out and rejoins it
 * through WaitressReturned, with availableWaitresses_ counted alongside; Waitresses_ keeps those
 * out on an order as well, for the pot boost. Saved levels and purchases go through the same
 * UpgradeThe... and UpgradeGenerator methods, and Upgrade puts the price check, the saving and the
 * payment around them.
 */
#include "cafe/CoffeeBar.h"

#include <algorithm>
#include <limits>

#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeWaitress.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/SplineWalker.h"
#include "cafe/UpgradeAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "features/tutorials/TutorialActions.h"
#include "features/tutorials/TutorialScript.h"
#include "foundation/PoolController.h"
#include "shell/AudioManager.h"

namespace Hollowbean {

ENGINE_DESCRIBE(CoffeeBar, engine::Component, ENGINE_FIELD(CoffeeGenerator_), ENGINE_FIELD(WaitingPoints_),
                ENGINE_FIELD(MinimumOrderDelay_), ENGINE_FIELD(MinimumGeneratorDelay_),
                ENGINE_FIELD(OnBarBoosted_), ENGINE_FIELD(TutorialActions_), ENGINE_METHOD(Evt_BuyNextSeat))

namespace {
int Prestige() {
    return GameProgress::GetPrestigeLevel(GameManager::CurrentWorld());
}
}  // namespace

int CoffeeBar::GetGeneratorLevel() const {
    return CoffeeGenerator_ ? CoffeeGenerator_->GeneratorLvl() : 0;
}

void CoffeeBar::Update() {
    GameManager* gm = GameManager::Instance();
    // Orders come before the machine's turn, so a cup that CoffeeCreation finishes in this frame
    // goes out in the next one at the earliest.
    if (availableWaitresses_ > 0 && gm && gm->OrderAmount() > 0) NextOrder();
    if (CoffeeGenerator* generator = CoffeeGenerator_.get()) generator->CoffeeCreation();
}

void CoffeeBar::NextOrder() {
    CoffeeGenerator* generator = CoffeeGenerator_.get();
    GameManager* gm = GameManager::Instance();
    if (!generator || !gm) return;
    const int cups = generator->CoffeesWaiting();
    if (cups <= 0) return;
    const float now = engine::Time::time();
    // The more cups wait, the shorter the pause between orders: with the default delay of 1, four
    // cups allow the next order once more than 0.25 seconds have passed. A negative stamp means
    // that no order was tried yet.
    if (lastOrderTS_ >= 0 && now - lastOrderTS_ <= MinimumOrderDelay_ / static_cast<float>(cups)) return;
    if (generator->LastOverflowTS() >= 0 && now - generator->LastOverflowTS() <= MinimumGeneratorDelay_)
        return;
    // The customer is looked up first because GetFirstAvailableWaitress takes the waitress out of
    // the queue; the other way round, she would drop out of it whenever no customer was found.
    if (CoffeeCustomer* customer = gm->GetNextCustomer()) {
        if (CoffeeWaitress* waitress = GetFirstAvailableWaitress()) {
            waitress->GiveOrder(customer);
            gm->RemoveCustomerFromQueue(customer);
            generator->TakeCup();
            availableWaitresses_ -= 1;
        }
    }
    // The stamp is set even when no customer or waitress was found, so a try without a result also
    // waits out the delay.
    lastOrderTS_ = now;
}

CoffeeWaitress* CoffeeBar::GetFirstAvailableWaitress() {
    if (waitressQueue_.empty()) return nullptr;
    // Taking from the back sends out the waitress who was queued last. Only that one is looked at,
    // and she stays in the queue if she is still busy.
    CoffeeWaitress* last = waitressQueue_.back().get();
    if (!last || last->IsBusy()) return nullptr;
    waitressQueue_.pop_back();
    return last;
}

// A null `upgrade` falls back to the first waitress entry of the world data; if there is none
// either, the total stays as it is and nobody is hired, though the level is still stored.
void CoffeeBar::UpgradeTheWaitress(const WaitressUpgrade* upgrade, int lvl) {
    GameManager* gm = GameManager::Instance();
    if (!upgrade && gm && gm->WorldsManager()) {
        const WorldData* data = gm->WorldsManager()->GetWorldData(-1, -1);
        if (data && !data->WaitressUpgrades().empty()) upgrade = data->WaitressUpgrades().front().get();
    }
    const int oldTotal = maxAvailableWaitresses_;
    waitressLvl_ = lvl;
    if (upgrade) maxAvailableWaitresses_ = upgrade->WaitressAmount();
    const CoffeeShop* shop = gm ? gm->CurrentCoffeeShop() : nullptr;
    Korvel::Pooling::PoolController* pools = shop ? shop->PoolingController() : nullptr;
    // WaitressAmount is a total, not an addition: going from 2 to 4 hires two. Applying the same
    // entry again therefore hires nobody.
    const int hired = std::max(0, maxAvailableWaitresses_ - oldTotal);
    for (int i = 0; i < hired; ++i) {
        engine::Component* c = pools ? pools->GetObject(WAITRESS_POOLING_ID, true) : nullptr;
        // A missing pool and an object of another type both end up as null here, and the loop goes
        // on with the next hire.
        auto* waitress = dynamic_cast<CoffeeWaitress*>(c);
        if (!waitress) {
            engine::Log::Error("CoffeeBar: the waitress pool handed out no waitress");
            continue;
        }
        waitressQueue_.emplace_back(waitress);
        if (!WaitingPoints_.empty()) {
            // She is already in the queue, so her index is its size minus one, held at the last
            // point: as fifth in the queue with three points she gets index 2, shared with the
            // third and fourth.
            const size_t place = std::min(waitressQueue_.size() - 1, WaitingPoints_.size() - 1);
            waitress->SetWaitingPosition(WaitingPoints_[place].get());
        }
        // Her walks take their real length even if she is sent out before the onboarding shows her.
        waitress->WalkingToTime_ = waitress->WalkingBackTime_ = shop->WaitressDuration();
        // `gm` needs no check at this point, nor does `shop` above: a waitress can only have come
        // from a pool that was reached through both.
        if (gm->IsTutorialFinished())
            waitress->InitWaitress(upgrade);
        else
            StartCoroutine(ShowWaitressInTutorial(waitress));
        Waitresses_.emplace_back(waitress);
    }
    // Adding the difference leaves out those who are on their way: with a total of 2 and one of
    // them out, a rise to 4 takes the count from 1 to 3, and her return makes it 4.
    availableWaitresses_ += maxAvailableWaitresses_ - oldTotal;
}

engine::Routine CoffeeBar::ShowWaitressInTutorial(engine::Handle<CoffeeWaitress> newWaitress) {
    co_await engine::WaitForSeconds(TutorialScript::TimeBetweenStepActions);
    if (CoffeeWaitress* waitress = newWaitress.get()) waitress->InitWaitress(nullptr);
}

engine::Routine CoffeeBar::SetWaitingPosition(engine::Handle<CoffeeWaitress> waitress) {
    // Waiting for the end of the frame keeps Update from sending her out again in the frame she
    // came back. Queue and count then change together, as the reverse of what NextOrder does.
    co_await engine::WaitForEndOfFrame();
    waitressQueue_.push_back(waitress);
    availableWaitresses_ += 1;
}

void CoffeeBar::WaitressReturned(CoffeeWaitress* waitress) {
    StartCoroutine(SetWaitingPosition(waitress));
}

void CoffeeBar::SetCoffeeShowPosition(const engine::ui::RectTransform* newPosition) {
    Hollowbean::CoffeeGenerator* machine = CoffeeGenerator_.get();
    engine::ui::RectTransform* panel = machine ? machine->DeliverCoffeeList_.get() : nullptr;
    if (panel && newPosition) panel->set_anchoredPosition(newPosition->anchoredPosition());
}

// A null `upgrade` falls back to the entry for level 0. If that is missing too, the machine runs
// at speed 1, while the level is stored as given.
void CoffeeBar::UpgradeTheManager(const ManagerUpgrade* upgrade, int lvl) {
    GameManager* gm = GameManager::Instance();
    if (!upgrade && gm)
        upgrade =
            static_cast<const ManagerUpgrade*>(gm->GetUpgrade(0, UpgradeType::manager, Prestige(), true));
    managerLvl_ = lvl;
    if (CoffeeGenerator* generator = CoffeeGenerator_.get())
        generator->ChangeCoffeeCreationSpeed(upgrade ? upgrade->CoffeeCreationSpeed() : 1.0f);
}

void CoffeeBar::UpgradeGenerator(const CoffeeGeneratorUpgrade* upgrade, int lvl) {
    GameManager* gm = GameManager::Instance();
    if (!upgrade && gm)
        upgrade = static_cast<const CoffeeGeneratorUpgrade*>(
            gm->GetUpgrade(0, UpgradeType::generator, Prestige(), true));
    // The machine keeps its own level, unlike the waitress and manager levels held here, so
    // without a machine nothing is stored and GetGeneratorLevel reads 0.
    if (CoffeeGenerator* generator = CoffeeGenerator_.get()) generator->UpgradeGenerator(upgrade, lvl);
}

void CoffeeBar::SetupSavedUpgrades() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->WorldsManager()) {
        engine::Log::Error("CoffeeBar: no level tables for the current town");
        return;
    }
    // The saved levels are passed on unchanged even where the table's last entry stands in for
    // them, so the bar can hold a level higher than its table has entries.
    const int p = Prestige();
    const int waitress = GameProgress::GetWaitressLvl();
    UpgradeTheWaitress(
        static_cast<const WaitressUpgrade*>(gm->GetUpgrade(waitress, UpgradeType::waitress, p, true)),
        waitress);
    const int manager = GameProgress::GetManagerLvl();
    UpgradeTheManager(
        static_cast<const ManagerUpgrade*>(gm->GetUpgrade(manager, UpgradeType::manager, p, true)), manager);
    const int generator = GameProgress::GetGeneratorLvl();
    UpgradeGenerator(static_cast<const CoffeeGeneratorUpgrade*>(
                         gm->GetUpgrade(generator, UpgradeType::generator, p, true)),
                     generator);
    // Prices depend on the levels, so they are refreshed after all three are in place.
    gm->UpdatePrices();
}

int CoffeeBar::LevelOf(UpgradeType upgradeType) const {
    switch (upgradeType) {
        case UpgradeType::waitress:
            return waitressLvl_;
        case UpgradeType::manager:
            return managerLvl_;
        case UpgradeType::generator:
            return GetGeneratorLevel();
        case UpgradeType::tapBoost:
            return GameProgress::GetTapBoostLvl();
        default:
            return -1;
    }
}

bool CoffeeBar::Upgrade(UpgradeType upgradeType) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    const int level = LevelOf(upgradeType);
    if (level < 0) return false;
    // The last argument is false here, so a level past the table gives null instead of the last
    // entry; that is how the end of a table is noticed.
    const UpgradeAsset* asset = gm->GetUpgrade(level + 1, upgradeType, Prestige(), false);
    if (!asset || !gm->CheckIfUpgradePossible(asset)) return false;
    if (TutorialActions* actions = TutorialActions_.get()) actions->TutorialShowNextUpgradesUpgradeDone();
    Hollowbean::AudioManager::PlaySound(AudioClips::BuyingUpgradeSound());
    switch (upgradeType) {
        case UpgradeType::waitress:
            UpgradeTheWaitress(static_cast<const WaitressUpgrade*>(asset), level + 1);
            GameProgress::SetWaitressLvl(waitressLvl_);
            break;
        case UpgradeType::manager:
            UpgradeTheManager(static_cast<const ManagerUpgrade*>(asset), level + 1);
            GameProgress::SetManagerLvl(managerLvl_);
            break;
        case UpgradeType::generator:
            UpgradeGenerator(static_cast<const CoffeeGeneratorUpgrade*>(asset), level + 1);
            // Saves what the machine reports rather than level + 1, because the level lives there.
            GameProgress::SetGeneratorLvl(GetGeneratorLevel());
            break;
        // Only the tap boost gets this far, since LevelOf gives -1 for the remaining kinds and
        // they were turned away above. The bar has nothing to apply for it, just a level to save.
        default:
            GameProgress::SetTapBoostLvl(level + 1);
            break;
    }
    // The cast drops the fraction, so a cost of 12.5 charges 12.
    gm->SpendMoney(static_cast<int>(asset->UpgradeCost()), gm->GetCurrencyForWorld(-2));
    return true;
}

float CoffeeBar::CheckUpgradeCost(UpgradeType upgradeType) const {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return std::numeric_limits<float>::max();
    // Seats have to be answered before the level lookup, which would give -1 for them and so the
    // largest float.
    if (upgradeType == UpgradeType::seat) return gm->GetNextSeatCost();
    const int level = upgradeType == UpgradeType::manager ? -1 : LevelOf(upgradeType);
    if (level < 0) return std::numeric_limits<float>::max();
    const UpgradeAsset* asset = gm->GetUpgrade(level + 1, upgradeType, Prestige(), false);
    return asset ? asset->UpgradeCost() : std::numeric_limits<float>::max();
}

void CoffeeBar::Evt_BuyNextSeat() {
    if (GameManager* gm = GameManager::Instance())
        if (CoffeeShop* shop = gm->CurrentCoffeeShop()) shop->BuyNextSeat();
}

Hollowbean::CoffeeGenerator* CoffeeBar::ThisCoffeGenerator() const {
    return CoffeeGenerator_.get();
}

// ---- the bar's share of a pot tap ----

void CoffeeBar::BoostProgress(float waitress, float generator) {
    if (Hollowbean::CoffeeGenerator* machine = CoffeeGenerator_.get()) machine->BoostProgress(generator);
    // Goes through everyone hired instead of waitressQueue_, because the busy ones, whose walks
    // are to be pushed, are not in the queue.
    for (const auto& handle : Waitresses_) {
        CoffeeWaitress* w = handle.get();
        if (!w) continue;
        if (w->IsBusy())
            if (SplineWalker* walker = w->SplineWalker_.get()) walker->BoostProgress(waitress);
        // The share becomes seconds of waiting: 0.1 of a 20 second duration adds 2. Idle or busy,
        // the timer moves, but a new wait starts it from 0 again.
        w->boredTimer_ += w->BoredDuration() * waitress;
    }
}

void CoffeeBar::BoostTime(float waitress, float generator) {
    if (Hollowbean::CoffeeGenerator* machine = CoffeeGenerator_.get()) machine->BoostTime(generator);
    for (const auto& handle : Waitresses_) {
        CoffeeWaitress* w = handle.get();
        if (!w) continue;
        if (w->IsBusy())
            if (SplineWalker* walker = w->SplineWalker_.get()) walker->BoostTime(waitress);
        // Here the amount is already in seconds and is added as it is, whatever the bored
        // duration.
        w->boredTimer_ += waitress;
    }
}

void CoffeeBar::ShowBoost() {
    if (Hollowbean::CoffeeGenerator* machine = CoffeeGenerator_.get()) machine->ShowBoost();
    OnBarBoosted_.Invoke();
}

void CoffeeBar::HintBoost() {
    if (Hollowbean::CoffeeGenerator* machine = CoffeeGenerator_.get()) machine->ShowTapHand();
}

}  // namespace Hollowbean
