/*
 * Runs the customer side of a café floor: it opens seats, finds tables for customers, follows
 * those who leave and turns pot taps into faster play. LoadTables rebuilds the floor from the
 * saved seat level, and BuyNextSeat extends it and saves the new level. Tables open in list order,
 * so the first availableTables_ entries are the ones GetFreeTable may offer. A tap goes through
 * BoostShop, which either pushes customers, bar and manager ahead at once or raises the game speed
 * through ApplyBoost until Update lets it run out. lastBoostTS_ serves both the rush strength and
 * the reminder to tap.
 */
#include "cafe/CoffeeShop.h"

#include <algorithm>

#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeTable.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/PickupItem.h"
#include "cafe/UpgradeAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/input/Physics.h"
#include "engine/platform/DeviceClock.h"
#include "features/rewards/TipsController.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/WorldsManager.h"
#include "features/tutorials/TutorialActions.h"
#include "features/tutorials/TutorialScript.h"
#include "foundation/Evt.h"
#include "foundation/Extensions.h"
#include "foundation/PoolController.h"
#include "foundation/PopUpManager.h"
#include "shell/AudioManager.h"

namespace Hollowbean {

ENGINE_DESCRIBE(CoffeeShop, engine::Component, ENGINE_FIELD(CoffeeTables_), ENGINE_FIELD(CoffeeBar_),
                ENGINE_FIELD(ShopPoolingController_), ENGINE_FIELD(CustomerDuration_),
                ENGINE_FIELD(WaitressDuration_), ENGINE_FIELD(CTGColliders_), ENGINE_FIELD(CSColliders_),
                ENGINE_FIELD(BoostType_), ENGINE_FIELD(BoostReminderdDelay_), ENGINE_FIELD(TapHandTime_),
                ENGINE_FIELD(fullTapsAmount_), ENGINE_FIELD(TimeBoostButton_), ENGINE_FIELD(TutorialActions_),
                ENGINE_FIELD(VipCollider_), ENGINE_FIELD(BlockColliders), ENGINE_METHOD(SetTableColliders),
                ENGINE_METHOD(SetBoostsColliders), ENGINE_METHOD(SetVipCollider),
                ENGINE_METHOD(UpdateTableColliders), ENGINE_METHOD(BoostShop), ENGINE_METHOD(EnableTimeBoost))

namespace {
// Looked up afresh for each use from the saved tap level and the current world's prestige, so a
// new level counts from the next tap. Null without a manager.
const TapBoostUpgrade* CurrentTapBoost() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    const int prestige = GameProgress::GetPrestigeLevel(GameManager::CurrentWorld());
    // A saved level past the table keeps the table's last level rather than losing the pot.
    return static_cast<const TapBoostUpgrade*>(
        gm->GetUpgrade(GameProgress::GetTapBoostLvl(), UpgradeType::tapBoost, prestige, true));
}

// One pair of handlers for the process, shared by whichever shop is current; this lets the static
// CustomerAbandoned calls work without a shop pointer.
struct ShopEvents {
    CoffeeShop::CustomerAbandonedTableEvent table;
    CoffeeShop::CustomerAbandonedShopEvent shop;
};
ShopEvents& Events() {
    return engine::ProcessState::Get<ShopEvents>();
}
}  // namespace

CoffeeShop::CustomerAbandonedTableEvent& CoffeeShop::CustomerAbandonedTableEvent_() {
    return Events().table;
}
CoffeeShop::CustomerAbandonedShopEvent& CoffeeShop::CustomerAbandonedShopEvent_() {
    return Events().shop;
}

void CoffeeShop::Awake() {
    leavingCustomers_.clear();
    // While a screen covers the floor its taps go nowhere.
    engine::Handle<CoffeeShop> me(this);
    // The key of id and name belongs to this shop, and OnDestroy must pass the same pair to remove
    // the handler. The handle covers a call that comes when the shop is gone.
    Evt<bool>::Register(PopUpManager::kFloorCollidersEvt, {{id(), "FloorColliders"}, [me](bool on) {
                                                               if (CoffeeShop* shop = me.get()) {
                                                                   shop->SetTableColliders(on);
                                                                   shop->SetBoostsColliders(on);
                                                               }
                                                           }});
    // Replace, not combine: a shop left over from an earlier café scene no longer hears these.
    engine::Handle<CoffeeShop> self(this);
    Events().table = [self](CoffeeTable* table, TableSpace* space, CoffeeCustomer* customer) {
        if (CoffeeShop* shop = self.get())
            shop->CoffeeShop__CustomerAbandonedTableEvent(table, space, customer);
    };
    Events().shop = [self](CoffeeCustomer* customer) {
        if (CoffeeShop* shop = self.get()) shop->CoffeeShop__CustomerAbandonedShopEvent(customer);
    };
}

void CoffeeShop::CustomerAbandonedTable(CoffeeTable* table, TableSpace* space, CoffeeCustomer* customer) {
    if (auto& e = Events().table) e(table, space, customer);
}

void CoffeeShop::CustomerAbandonedShop(CoffeeCustomer* customer) {
    if (auto& e = Events().shop) e(customer);
}

// The customer is recorded before the seat is freed, so someone walking out stays within reach of
// BoostShop, which goes through leavingCustomers_ as well as the seats.
void CoffeeShop::CoffeeShop__CustomerAbandonedTableEvent(CoffeeTable* table, TableSpace* space,
                                                         CoffeeCustomer* customer) {
    leavingCustomers_.emplace_back(customer);
    if (table) table->FreeSpace(space);
}

void CoffeeShop::CoffeeShop__CustomerAbandonedShopEvent(CoffeeCustomer* customer) {
    auto it =
        std::find_if(leavingCustomers_.begin(), leavingCustomers_.end(),
                     [customer](const engine::Handle<CoffeeCustomer>& h) { return h.get() == customer; });
    // A customer who was never recorded as leaving a table is simply not found, and the list stays
    // as it is.
    if (it != leavingCustomers_.end()) leavingCustomers_.erase(it);
}

// Picks at random among open tables with a free seat by shuffling indices; CoffeeTables_ itself
// must keep its order because that is the buying order. Null when nothing is free.
CoffeeTable* CoffeeShop::GetFreeTable() const {
    std::vector<int> order;
    for (int i = 0; i < availableTables_ && i < static_cast<int>(CoffeeTables_.size()); ++i)
        order.push_back(i);
    Korvel::Helpers::Extensions::FisherYatesCardDeckShuffle(order);
    for (int i : order) {
        CoffeeTable* table = CoffeeTables_[i].get();
        if (table && table->CurrentAvailableSpace() > 0 && table->gameObject()->activeSelf()) return table;
    }
    return nullptr;
}

// Counts the seats of closed tables too, since this is the limit for buying: three tables with two
// spaces each give 6.
int CoffeeShop::CalculateMaxCurrentShopSeats() const {
    int seats = 0;
    for (const auto& table : CoffeeTables_)
        if (table) seats += static_cast<int>(table->TableSpaces().size());
    return seats;
}

// Expects tableCursor_ and availableTables_ still at zero, as neither is reset here.
void CoffeeShop::LoadTables() {
    // AddSeatAmount tells an open table from a closed one by its active flag, so the tables must
    // be hidden first.
    for (const auto& table : CoffeeTables_)
        if (table) table->gameObject()->SetActive(false);
    maxSeats_ = CalculateMaxCurrentShopSeats();
    int count = GameProgress::GetSeatsLvl();
    // A saved level above what the floor can hold is cut down and written back, so that later
    // purchases count from a real number of seats.
    if (count > maxSeats_) {
        GameProgress::SetSeatsLvl(maxSeats_);
        count = maxSeats_;
    }
    AddSeatAmount(count);
    availableSeats_ = count;
}

// Each pass places one seat, and tableCursor_ remembers the table being filled. With two-seat
// tables and 3 seats, pass one opens table 0 with its first seat, pass two adds its second, and in
// pass three table 0 refuses, so the cursor moves on and opens table 1. Seats beyond the last
// table are dropped.
void CoffeeShop::AddSeatAmount(int seats) {
    GameManager* gm = GameManager::Instance();
    auto open = [&](CoffeeTable* table) {
        table->gameObject()->SetActive(true);
        table->AddNewSeat(true);
        availableTables_ += 1;
        if (gm) gm->NewTableAdded(table);
    };
    for (int s = 0; s < seats; ++s) {
        if (tableCursor_ >= static_cast<int>(CoffeeTables_.size())) break;
        CoffeeTable* table = CoffeeTables_[tableCursor_].get();
        if (!table->gameObject()->activeSelf()) {
            open(table);
        } else if (!table->AddNewSeat(false)) {
            if (++tableCursor_ >= static_cast<int>(CoffeeTables_.size())) break;
            open(CoffeeTables_[tableCursor_].get());
        }
    }
}

// BuyNextSeat has already counted and paid for the seat when this starts. The table joins
// availableTables_ after the wait, so GetFreeTable cannot send a customer to it earlier.
engine::Routine CoffeeShop::ShowTableInTutorial(engine::Handle<CoffeeTable> item, bool) {
    co_await engine::WaitForSeconds(TutorialScript::TimeBetweenStepActions);
    // The table is read from its handle after the wait because it may have been destroyed
    // meanwhile.
    CoffeeTable* table = item.get();
    if (!table) co_return;
    table->gameObject()->SetActive(true);
    table->TableBought();
    table->AddNewSeat(false);
    availableTables_ += 1;
    if (GameManager* gm = GameManager::Instance()) gm->NewTableAdded(table);
}

bool CoffeeShop::BuyNextSeat() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    const float price = gm->GetNextSeatCost();
    // No next seat: a price of -1 would pass the money check and buy a free seat.
    if (price < 0 || !gm->CheckIfPurchasePossible(price, -2)) return false;
    if (TutorialActions* actions = TutorialActions_.get()) actions->TutorialShowNextUpgradesUpgradeDone();
    Hollowbean::AudioManager::PlaySound(AudioClips::BuyingUpgradeSound());
    bool placed = false;
    // The first open table that accepts a seat gets it; a full one is passed over, and the first
    // closed table is opened with one seat. If table 0 is full and table 1 closed, table 1 opens.
    for (const auto& handle : CoffeeTables_) {
        CoffeeTable* table = handle.get();
        if (!table) continue;
        if (table->gameObject()->activeSelf()) {
            if (table->AddNewSeat(true)) {
                placed = true;
                break;
            }
            continue;
        }
        if (gm->IsTutorialFinished()) {
            table->gameObject()->SetActive(true);
            table->TableBought();
            table->AddNewSeat(false);
            availableTables_ += 1;
            gm->NewTableAdded(table);
        } else {
            StartCoroutine(ShowTableInTutorial(table, false));
        }
        placed = true;
        break;
    }
    // Leaves before the seat level is saved and the money spent, so a floor with no place left
    // costs nothing.
    if (!placed) {
        engine::Log::Error("No more possible seats, yet prices exist!");
        return false;
    }
    availableSeats_ += 1;
    // This saved number is what LoadTables turns back into tables and seats.
    GameProgress::SetSeatsLvl(availableSeats_);
    gm->SpendMoney(static_cast<int>(price), gm->GetCurrencyForWorld(-2));
    return true;
}

int CoffeeShop::GetCoffeePrice(int TownIndex) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->WorldsManager()) return 5;
    return gm->WorldsManager()->GetWorldData(TownIndex, -1)->CoffePrice();
}

int CoffeeShop::CoffeePrice() const {
    return GetCoffeePrice(-1);
}

Hollowbean::CoffeeBar* CoffeeShop::CoffeeBar() const {
    return CoffeeBar_.get();
}
Korvel::Pooling::PoolController* CoffeeShop::PoolingController() const {
    return ShopPoolingController_.get();
}

// The two static handlers stay in place, but they hold a handle to this shop and do nothing once
// it is gone.
void CoffeeShop::OnDestroy() {
    Evt<bool>::Unregister(PopUpManager::kFloorCollidersEvt, {id(), "FloorColliders"});
}

void CoffeeShop::UpdateTableColliders() {
    SetTableColliders(BlockColliders >= 1);
}

void CoffeeShop::SetVipCollider(bool state) {
    if (engine::BoxCollider* box = VipCollider_.get()) box->set_enabled(state);
}

// Objects that are missing or have no box collider are passed over. VipCollider_ is not part of
// this and has its own switch.
void CoffeeShop::SetTableColliders(bool state) {
    const auto Switch = [state](engine::GameObject* g) {
        if (!g) return;
        if (auto* box = g->GetComponent<engine::BoxCollider>()) box->set_enabled(state);
    };
    Switch(CTGColliders_.get());
    Switch(CSColliders_.get());
    for (auto& t : CoffeeTables_)
        if (CoffeeTable* table = t.get()) Switch(table->gameObject());
}

// Goes through the shared list of pickup hitboxes, not a list held by this shop.
void CoffeeShop::SetBoostsColliders(bool state) {
    for (auto& h : PickupItemHitbox::THISList())
        if (PickupItemHitbox* hitbox = h.get()) hitbox->SwitchCollider(state);
}

// ---- the pot tap: an instant push of every floor timer, or a rush of game speed ----

void CoffeeShop::BoostShop() {
    GameStatistics::Set(Achievement::Type::TappedOnCoffeeMaker,
                        GameStatistics::Get(Achievement::Type::TappedOnCoffeeMaker) + 1);
    if (TipsController* tips = TipsController::Instance()) tips->SetLastPotTap(engine::DateTimeNow());
    const TapBoostUpgrade* level = CurrentTapBoost();
    ShowBoost();
    GameManager* gm = GameManager::Instance();
    const Boost type = static_cast<Boost>(BoostType_);
    if (level && gm && (type == Boost::INSTANT_PROGRESS || type == Boost::INSTANT_TIME)) {
        const bool progress = type == Boost::INSTANT_PROGRESS;
        // The level's value is used as a share for INSTANT_PROGRESS and as time for INSTANT_TIME.
        // In the generator, 0.1 with a brew time of 20 adds 2 seconds as progress but 0.1 as time.
        auto push = [&](CoffeeCustomer* customer) {
            if (!customer) return;
            if (progress)
                customer->BoostProgress(level->BoostCustomerValue());
            else
                customer->BoostTime(level->BoostCustomerValue());
        };
        for (const auto& customer : leavingCustomers_) push(customer.get());
        for (const auto& table : CoffeeTables_)
            if (table)
                for (const auto& seat : table->TableSpaces())
                    if (seat) push(seat->Client());
        if (Hollowbean::CoffeeBar* bar = CoffeeBar()) {
            if (progress)
                bar->BoostProgress(level->BoostWaitressValue(), level->BoostGeneratorValue());
            else
                bar->BoostTime(level->BoostWaitressValue(), level->BoostGeneratorValue());
        }
        if (progress)
            gm->BoostProgress(level->BoostCustomerValue());
        else
            gm->BoostTime(level->BoostCustomerValue());
    } else if (type == Boost::TIME_SPEEDUP) {
        ApplyBoost();
    }
    // Must follow ApplyBoost, which measures the time since the previous tap from this field; set
    // earlier, that gap would always be zero.
    lastBoostTS_ = engine::Time::time();
}

// Computes the rush speed from the gap since the last tap and from how many recent taps there
// were, then hands it to the manager. fullTapsAmount_ has to be at least 1, as it is a divisor.
void CoffeeShop::ApplyBoost() {
    const TapBoostUpgrade* level = CurrentTapBoost();
    GameManager* gm = GameManager::Instance();
    if (!level || !gm) return;
    const float now = engine::Time::time();
    // The starting value of -1 means no tap yet, which counts as a gap of zero.
    const float since = lastBoostTS_ < 0 ? 0 : now - lastBoostTS_;
    tapTimes_.push_back(now);
    while (static_cast<int>(tapTimes_.size()) > fullTapsAmount_) tapTimes_.pop_front();
    // Walks back from the newest tap and stops at the first one older than 2 seconds; the current
    // tap is included, so the count is at least 1.
    int recent = 0;
    for (auto it = tapTimes_.rbegin(); it != tapTimes_.rend() && now - *it <= 2.0f; ++it) ++recent;
    const engine::AnimationCurve& curve = level->RushCurve();
    // Faster tapping lowers the share: 4 recent taps out of 10 leave 0.6, read from the curve at
    // 0.3, while 10 out of 10 read it at 0.
    const float share = 1.0f - static_cast<float>(recent) / static_cast<float>(fullTapsAmount_);
    const float v =
        level->BoostTimeScaleValue() * curve.Evaluate(since) * curve.Evaluate(share * 0.5f) + 2.0f;
    // While a rush is running just the difference is added, so taps replace each other instead of
    // piling up: going from 5 to 6 adds 1.
    gm->AddTimeBoost(boostAcumulator_ > 0 ? v - boostTimeScaleValue_ : v);
    boostTimeScaleValue_ = v;
    // A tap restarts the countdown at the full duration; it does not extend what is left.
    boostAcumulator_ = level->BoostTimeScaleDuration();
}

// Takes back exactly the amount this shop last put in, then clears it so that a repeated call
// subtracts nothing.
void CoffeeShop::RemoveBoost() {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->AddTimeBoost(-boostTimeScaleValue_);
        gm->SlowDownAfterTapping();
    }
    boostTimeScaleValue_ = 0;
}

void CoffeeShop::ShowBoost() {
    for (const auto& table : CoffeeTables_)
        if (table)
            for (const auto& seat : table->TableSpaces())
                if (seat) seat->ShowBoost();
    if (Hollowbean::CoffeeBar* bar = CoffeeBar()) bar->ShowBoost();
}

void CoffeeShop::HintBoost() {
    if (Hollowbean::CoffeeBar* bar = CoffeeBar()) bar->HintBoost();
}

void CoffeeShop::SetCheckTapHand(bool value) {
    checkTapHand_ = value;
    if (value) {
        // Switching the reminder on starts a full delay from now, instead of hinting at once
        // because of an old tap.
        lastBoostTS_ = engine::Time::time();
    } else if (Hollowbean::CoffeeBar* bar = CoffeeBar()) {
        if (Hollowbean::CoffeeGenerator* generator = bar->ThisCoffeGenerator()) generator->HideTapHand();
    }
}

void CoffeeShop::EnableTimeBoost(bool state) {
    if (TimeBoostButton_) TimeBoostButton_->SetActive(state);
}

void CoffeeShop::Update() {
    // RemoveBoost runs once, in the frame where the countdown crosses zero; after that the
    // condition is false until another tap.
    if (static_cast<Boost>(BoostType_) == Boost::TIME_SPEEDUP && boostAcumulator_ > 0) {
        boostAcumulator_ -= engine::Time::deltaTime();
        if (boostAcumulator_ <= 0) RemoveBoost();
    }
    const GameManager* gm = GameManager::Instance();
    const float now = engine::Time::time();
    if (checkTapHand_ && gm && gm->IsTutorialFinished() && gm->TimeModifier() >= 1 &&
        now - lastBoostTS_ > BoostReminderdDelay_) {
        // Setting the stamp ahead leaves time for the hint itself: with a delay of 5 and a hand
        // time of 2, a hint at second 10 is followed by the next after second 17 if nobody taps.
        lastBoostTS_ = now + TapHandTime_;
        HintBoost();
    }
}

}  // namespace Hollowbean
