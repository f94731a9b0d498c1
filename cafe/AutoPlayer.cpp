/*
 * Plays the café unattended, one Step per frame. Step first lets PlayBoosts answer pop-ups and tap
 * pickups on its own half-second timer, then, once per collecting interval, empties the tables,
 * tries for a star and buys upgrades until BuyBest declines. Both timers run on game time, so a
 * sped-up run plays the same way. The helpers use the café's objects without checking them,
 * relying on Step having found a manager and a shop. After a star, starFrom_ holds collecting and
 * buying back until another GameManager is the current one.
 */
#include "cafe/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/PickupItem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "features/boosts/BoostController.h"
#include "features/boosts/BoostPopup.h"
#include "features/boosts/VipPopUp.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/Prestige.h"
#include "foundation/PopUpManager.h"
#include "foundation/PopUpWidget.h"
#include "services/adverts/AdvertPopup.h"

namespace Hollowbean {

namespace {
struct Levels {
    // For seats the level is simply the number of seats; the other two are levels to look up with
    // GetUpgrade.
    int seats, waitress, generator;
};

// Coffees a second the profit formula gives a floor at these levels (0 when it serves none).
double Rate(const GameManager& gm, Levels l) {
    const int prestige = GameProgress::GetPrestigeLevel(GameManager::CurrentWorld());
    // The cast is unchecked, so the kind passed to GetUpgrade has to match the type it is cast to.
    const auto* w =
        static_cast<const WaitressUpgrade*>(gm.GetUpgrade(l.waitress, UpgradeType::waitress, prestige, true));
    const auto* g = static_cast<const CoffeeGeneratorUpgrade*>(
        gm.GetUpgrade(l.generator, UpgradeType::generator, prestige, true));
    const CoffeeShop* shop = gm.CurrentCoffeeShop();
    if (!w || !g || !shop) return 0;
    const float spc = GameManager::SecondsPerCoffee(l.seats, w->WaitressAmount(), g->CoffeeMadePerOverflow(),
                                                    shop->WaitressDuration());
    // A floor that serves nothing has no finite time per coffee, and the log should show 0 for it.
    // Otherwise 0.5 seconds a coffee gives 2 coffees a second.
    return std::isfinite(spc) ? 1.0 / spc : 0;
}

const char* Name(UpgradeType kind) {
    switch (kind) {
        case UpgradeType::seat:
            return "seat";
        case UpgradeType::waitress:
            return "waitress";
        case UpgradeType::generator:
            return "cups";
        case UpgradeType::tapBoost:
            return "pot boost";
        default:
            return "manager";
    }
}

int LevelOf(const GameManager& gm, UpgradeType kind) {
    switch (kind) {
        case UpgradeType::seat:
            return gm.CurrentCoffeeShop()->AvailableSeats();
        case UpgradeType::waitress:
            return gm.CurrentCoffeeShop()->CoffeeBar()->WaitressLevel();
        case UpgradeType::generator:
            return gm.CoffeeGenerator()->GeneratorLvl();
        // Pot boost levels come from GameProgress rather than from an object of the café.
        default:
            return GameProgress::GetTapBoostLvl();
    }
}
}  // namespace

// Handles the first thing that applies and returns: rate prompt, running advert, boost offer, VIP
// offer, then loose pickups. The first two are checked before the half-second limit, so they hold
// everything else back on each frame they are up without using up a look.
void AutoPlayer::PlayBoosts() {
    const float now = engine::Time::time();
    // The rate prompt comes once the boosts are known; this player answers "later".
    if (PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::rate)) {
        if (PopUpWidget* rate = PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::rate)) rate->Close();
        return;
    }
    // An advert under way plays out through the simulated SDK.
    if (const AdvertPopup* ads = AdvertPopup::Instance(); ads && (ads->isDisplayed() || ads->loadingShown()))
        return;
    // A look twice a second is quick enough for a player's thumb.
    if (now < nextLook_) return;
    nextLook_ = now + 0.5f;
    if (PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::boost)) {
        BoostPopup* offer = PopUpManager::BoostPopup();
        GameManager* gm = GameManager::Instance();
        // Gems only from a purse that keeps as much again in reserve.
        const bool gems = gm && gm->GemsAmount() >= 2 * BoostPopup::GemsPrice() &&
                          offer->BoostForGemsButton && offer->BoostForGemsButton->activeSelf();
        // At a price of 10 the purse must hold at least 20, so 10 or more remain. With fewer, or
        // with the gems button hidden, the offer is taken for an advert instead.
        if (gems) {
            offer->BoostForGems();
            ++boostsForGems_;
            std::fprintf(out_, "%9.1f s %6.2f h  boost     %s for gems\n", now, now / 3600.0f,
                         BoostController::Instance()
                             ? BoostController::Instance()->CurrentBoostFromSequence().BoostName_.c_str()
                             : "?");
        } else {
            offer->BoostForAd();
            ++boostsForAdverts_;
            std::fprintf(out_, "%9.1f s %6.2f h  boost     %s for an advert\n", now, now / 3600.0f,
                         BoostController::Instance()
                             ? BoostController::Instance()->CurrentBoostFromSequence().BoostName_.c_str()
                             : "?");
        }
        return;
    }
    if (PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::vip)) {
        if (auto* vip = dynamic_cast<VipPopUp*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::vip))) {
            vip->BoostForAd();
            ++boostsForAdverts_;
            std::fprintf(out_, "%9.1f s %6.2f h  boost     VIP for an advert\n", now, now / 3600.0f);
        }
        // Returns even when the widget is missing or of another type, so no pickup is tapped while
        // the VIP pop-up is showing.
        return;
    }
    // Pickups already used or on their way out are skipped, so none is clicked twice. An offer
    // that a click brings up is answered at a later look.
    for (PickupItem* p : engine::FindObjectsOfType<PickupItem>())
        if (!p->used_ && !p->ending_) p->Clicked();
}

void AutoPlayer::Step() {
    GameManager* gm = GameManager::Instance();
    const float now = engine::Time::time();
    if (gm && gm->CurrentCoffeeShop()) PlayBoosts();
    if (!gm || !gm->CurrentCoffeeShop() || now < next_) return;
    // Counted from now rather than from the missed time, so a long frame leads to one round, not
    // several in a row.
    next_ = now + collectEvery_;
    // After a star the café is built anew behind the clouds: nothing is done in the old one.
    if (starFrom_ && GameManager::Instance() == starFrom_.get()) return;
    starFrom_ = {};
    for (const auto& table : gm->CurrentCoffeeShop()->CoffeeTables_) {
        if (!table || !table->gameObject()->activeInHierarchy()) continue;
        // Read before the pickup, so the total counts the pile as it stood.
        collected_ += table->MoneyAmount();
        table->PickupMoney();
    }
    // The star goes before any purchase, and taking one ends the round, so no money is spent in a
    // café about to be replaced.
    if (TakeStar()) return;
    // Each true means the balance moved, so the loop ends when the next choice is too dear, is
    // refused or does not exist.
    while (BuyBest()) {
    }
}

bool AutoPlayer::TakeStar() {
    GameManager* gm = GameManager::Instance();
    ::Prestige* prestige = PopUpManager::PrestigeSection();
    if (!prestige || !prestige->IsUpgradeAvailable() || gm->IsMapLoading()) return false;
    // Read before GetStar, so the printed line names the town the star was taken in.
    const int town = GameManager::CurrentWorld();
    if (!prestige->GetStar()) return false;
    // Set only once the star is granted; a refusal leaves the round free to go on buying.
    starFrom_ = gm;
    ++stars_;
    const float t = engine::Time::time();
    std::fprintf(out_, "%9.1f s %6.2f h  star      -> %d in town %d  (likes x%g)\n", t, t / 3600.0f,
                 GameProgress::GetPrestigeLevel(town), town, GameProgress::GetCafeFameMultiplier());
    std::fflush(out_);
    return true;
}

// Makes at most one purchase and works everything out afresh on each call, since one level can
// change which kind is the least.
bool AutoPlayer::BuyBest() {
    GameManager* gm = GameManager::Instance();
    const int money = gm->GetMoney();
    const int prestige = GameProgress::GetPrestigeLevel(GameManager::CurrentWorld());
    const Levels now{gm->CurrentCoffeeShop()->AvailableSeats(),
                     gm->CurrentCoffeeShop()->CoffeeBar()->WaitressLevel(),
                     gm->CoffeeGenerator()->GeneratorLvl()};
    // Coffees a brew each kind allows: the floor serves the least of them, so the best buy is the
    // cheapest level of a kind at that least (buying another kind alone would add nothing).
    const auto* w = static_cast<const WaitressUpgrade*>(
        gm->GetUpgrade(now.waitress, UpgradeType::waitress, prestige, true));
    const auto* g = static_cast<const CoffeeGeneratorUpgrade*>(
        gm->GetUpgrade(now.generator, UpgradeType::generator, prestige, true));
    if (!w || !g) return false;
    struct Option {
        // A negative price means there is no level to buy; capacity is in coffees a brew.
        UpgradeType kind;
        int price;
        int capacity;
    };
    const Option kinds[] = {
        {UpgradeType::seat, gm->NextUpgradePrice(UpgradeType::seat), now.seats},
        {UpgradeType::waitress, gm->NextUpgradePrice(UpgradeType::waitress), 2 * w->WaitressAmount()},
        {UpgradeType::generator, gm->NextUpgradePrice(UpgradeType::generator), g->CoffeeMadePerOverflow()}};
    // With 6 seats, 2 waitresses and 5 cups the capacities are 6, 4 and 5, so only a waitress
    // level qualifies. When kinds tie at the least, the lower price wins, and at equal prices the
    // one listed first.
    int least = std::numeric_limits<int>::max();
    for (const Option& o : kinds) least = std::min(least, o.capacity);
    const Option* best = nullptr;
    for (const Option& o : kinds)
        if (o.capacity == least && o.price >= 0 && (!best || o.price < best->price)) best = &o;
    // The least is at its end: the cheapest level left of any kind.
    if (!best)
        for (const Option& o : kinds)
            if (o.price >= 0 && (!best || o.price < best->price)) best = &o;
    // This player never taps the pot, so a stronger rush is worth half the next floor level to it.
    const int pot = gm->NextUpgradePrice(UpgradeType::tapBoost);
    const Option potOption{UpgradeType::tapBoost, pot, 0};
    // Against a floor level at 1000, a pot level is taken at 500 but not at 501; with no floor
    // level left it is taken at whatever price. The doubling is done in long long because twice a
    // large int price could overflow.
    if (pot >= 0 && (!best || 2LL * pot <= best->price)) best = &potOption;
    // A cheaper level of another kind is not bought instead, as that would only delay the one that
    // counts.
    if (!best || best->price > money) return false;  // save up for it
    const UpgradeType kind = best->kind;
    const int price = best->price;
    switch (kind) {
        case UpgradeType::seat:
            gm->Evt_BuyNextSeat();
            break;
        case UpgradeType::waitress:
            gm->Evt_UpgradeWaitress();
            break;
        case UpgradeType::generator:
            gm->Evt_UpgradeGenerator();
            break;
        default:
            gm->Evt_UpgradeTapBoost();
            break;
    }
    // Returning false here also keeps Step's loop from asking for the same refused level forever.
    if (gm->GetMoney() == money) return false;  // the purchase was refused
    ++purchases_;
    const float t = engine::Time::time();
    // Read again after the purchase, so the printed rate includes the new level. A pot boost
    // leaves that rate as it was, because Rate takes no account of the pot.
    const Levels after{gm->CurrentCoffeeShop()->AvailableSeats(),
                       gm->CurrentCoffeeShop()->CoffeeBar()->WaitressLevel(),
                       gm->CoffeeGenerator()->GeneratorLvl()};
    std::fprintf(out_, "%9.1f s %6.2f h  %-9s -> lvl %-2d for %7d  (%.2f coffees/s)\n", t, t / 3600.0f,
                 Name(kind), LevelOf(*gm, kind), price, Rate(*gm, after));
    std::fflush(out_);  // each line as it happens, for whoever watches a long run
    return true;
}

void AutoPlayer::PrintSummary() const {
    const GameManager* gm = GameManager::Instance();
    // Without a standing café there are no levels to report, so nothing is printed.
    if (!gm || !gm->CurrentCoffeeShop()) return;
    std::fprintf(
        out_,
        "autoplay: %d purchases, %lld collected; seats %d, waitress %d, cups %d, pot boost %d; balance %d\n",
        purchases_, collected_, gm->CurrentCoffeeShop()->AvailableSeats(),
        gm->CurrentCoffeeShop()->CoffeeBar()->WaitressLevel(), gm->CoffeeGenerator()->GeneratorLvl(),
        GameProgress::GetTapBoostLvl(), gm->GetMoney());
    const BoostController* boosts = BoostController::Instance();
    std::fprintf(out_,
                 "autoplay: %d boosts started (%d for gems, %d for adverts); %.0f gems earned, %d held\n",
                 boosts ? boosts->boostsStarted() : 0, boostsForGems_, boostsForAdverts_,
                 GameStatistics::Get(Achievement::Type::EarnedGems), gm->GemsAmount());
}

}  // namespace Hollowbean
