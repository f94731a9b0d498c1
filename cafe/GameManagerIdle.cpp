// What a café earns unwatched, and the welcome-back earnings paid on return.
#include <algorithm>
#include <cmath>
#include <limits>

#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/PickupItemInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "features/boosts/RP_BoostsForAds.h"
#include "features/rewards/IdleEarnPopup.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/ClampToInt.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/PopUpManager.h"
#include "services/adverts/AdvertPopup.h"
#include "shell/AudioManager.h"

namespace Hollowbean {

namespace {
// Nearest whole number, halves to even (the default rounding mode).
double Nearest(double x) {
    return std::nearbyint(x);
}

// Without an open shop the static price lookup stands in, so the threshold in CheckForIdle still
// has a value.
int BaseCoffeePrice(const GameManager& gm) {
    const CoffeeShop* shop = gm.CurrentCoffeeShop();
    return shop ? shop->CoffeePrice() : CoffeeShop::GetCoffeePrice(-1);
}
}  // namespace

// Average seconds between two coffees. The coffees served per round are the smallest of seats,
// cups and twice the waitresses, and a round lasts four walks. With 4 seats, 1 waitress, 3 cups
// and a walk of 2 s: a = 0.75, b = 0.5, served = 2, so 8 / 2 = 4 s per coffee.
float GameManager::SecondsPerCoffee(int seats, int waitresses, int cups, float walk) {
    const float s = static_cast<float>(seats);
    float m = 0;
    // Below one seat m stays 0, which avoids the division by s and ends in the infinite result.
    if (s >= 1) {
        // For any positive walk this ratio is 2, and the test only keeps a zero walk from dividing
        // by zero.
        const float k = 2 * walk > 0 ? 4 * walk / (2 * walk) : 0;
        const float a = std::min(static_cast<float>(cups) / s, 1.0f);
        const float b = std::min(k * static_cast<float>(waitresses) / s, 1.0f);
        m = std::min(a, b);
    }
    const float served = m * s;
    // Nothing served (no seat, no waitress, or a walk of no length): no coffee ever comes.
    if (!(served > 0) || !(walk > 0)) return std::numeric_limits<float>::infinity();
    return 4 * walk / served;
}

// Town -1 means the current one. Levels and price come from the town asked for, but the walking
// time comes from the café that is open now, so without an open shop the profit is 0 for every
// town.
int GameManager::CalculateProfit(double timeInSeconds, bool withIdle, int town) const {
    const int t = town == -1 ? CurrentWorld() : town;
    const int p = GameProgress::GetPrestigeLevel(t);
    // Another town's levels are looked up in this town's tables; one past their end takes the last
    // level instead of nothing.
    const auto* waitress = static_cast<const WaitressUpgrade*>(
        GetUpgrade(GameProgress::GetWaitressLvl(t), UpgradeType::waitress, p, true));
    const auto* generator = static_cast<const CoffeeGeneratorUpgrade*>(
        GetUpgrade(GameProgress::GetGeneratorLvl(t), UpgradeType::generator, p, true));
    const CoffeeShop* shop = CurrentCoffeeShop();
    if (!waitress || !generator || !shop || !WorldsManager()) return 0;
    const float spc = SecondsPerCoffee(GameProgress::GetSeatsLvl(t), waitress->WaitressAmount(),
                                       generator->CoffeeMadePerOverflow(), shop->WaitressDuration());
    const int price = WorldsManager()->GetWorldData(t, GameProgress::GetPrestigeLevel(t))->CoffePrice();
    return CalculateEarnings(timeInSeconds, spc, price, 1, t, withIdle);
}

// Splits the time into a plain and a boosted part and rounds each to whole coffees before pricing.
// With 600 s, 4 s per coffee, price 5, one thred, 200 s boosted and factor 2: 100 plain and 50
// boosted coffees give 5 * (100 + 2 * 50) = 1000.
int GameManager::CalculateEarnings(double timeInSeconds, float timeToEarn, int coffeePrice, int threds,
                                   int townIndex, bool withIdle) const {
    // SecondsPerCoffee answers infinity when nothing is served; that, a NaN and a non-positive
    // time all earn 0 here.
    if (!std::isfinite(timeToEarn) || !(timeToEarn > 0)) return 0;
    const double spc = timeToEarn;
    // Time away counts as boosted only where the town's advert boost ran during it; a look ahead
    // (the map's profit) counts the minutes still to run.
    const int town = townIndex < 0 ? CurrentWorld() : townIndex;
    const double boosted = withIdle ? RP_BoostsForAds::BoostedSecondsOfAbsence(timeInSeconds, town)
                                    : static_cast<double>(RP_BoostsForAds::BOOST_TIME() * 60.0f);
    const double perCoffee = static_cast<double>(coffeePrice) * static_cast<double>(threds);
    const RP_BoostsForAds* ladder =
        CaffeeReferences::Instance() ? CaffeeReferences::Instance()->BoostsForAds() : nullptr;
    // At least 1, so a boost can never lower the earnings; 2 applies in a scene without the boosts
    // object.
    const double factor = ladder ? std::max(1, ladder->multiplier) : 2;
    double earnings = 0;
    if (timeInSeconds > boosted) {
        const double plain = Nearest((timeInSeconds - boosted) / spc);
        const double extra = Nearest(boosted / spc);
        earnings = perCoffee * (plain + factor * extra);
    } else {
        // The whole time lies within the boosted span. An absence takes the ladder's factor, while
        // a look ahead takes the multiplier in force now, which may differ from it.
        const double m = withIdle ? factor : RP_BoostsForAds::BOOST_FOR_AD_MULTIPLIER();
        earnings = perCoffee * m * Nearest(timeInSeconds / spc);
    }
    // The remote multiplier applies to idle earnings only. The sum is clamped before the
    // multiplication and again on return, since the product can leave the int range once more.
    if (withIdle)
        earnings = std::trunc(CloudServicesManager::GetConfigValue("IdleEarnConstantMultiply").DoubleValue() *
                              ClampToInt(earnings));
    return ClampToInt(earnings);
}

int GameManager::CheckIdleEarnings() const {
    const engine::DateTime exit = GameProgress::GetTimeStampForCafeExit();
    double absence = (engine::DateTimeNow() - exit).TotalSeconds();
    // Hours to seconds: a limit of 2 hours pays at most 7200 s, however long the player was gone.
    const float cap = IdleManager::GetMaxIdleHours(CurrentWorld()) * 3600.0f;
    // A clock set back gives a negative absence: nothing is owed for it.
    absence = std::clamp(absence, 0.0, static_cast<double>(cap));
    return CalculateProfit(absence, true, -1);
}

// Marks now as the moment from which time away counts. While DontResetIdleEarn is set both stamps
// stay as they are, so callers that have just paid a claim clear it first.
void GameManager::SetIdleEarningDateTime(bool flush) {
    if (IdleEarnPopup::DontResetIdleEarn()) return;
    const engine::DateTime now = engine::DateTimeNow();
    GameProgress::SaveTimeStampForCafeExit(now, flush);
    engine::DateTime end = now.AddMinutes(60);
    const engine::DateTime managerEnd =
        GameProgress::GetTimeStampForEndManagerTime(GameProgress::CurrentCafe());
    // Manager time still running is added to the hour: with 30 minutes left the end lies 90
    // minutes ahead. An end already past adds nothing.
    if (managerEnd > now) end = end + (managerEnd - now);
    GameProgress::SetManagerEndFullTime(end, GameProgress::CurrentCafe(), flush);
}

void GameManager::CheckForIdle() {
    const engine::DateTime exit = GameProgress::GetTimeStampForCafeExit();
    // Each exit stamp is handled once. It is remembered before the checks below, so repeated calls
    // cannot pay the same absence twice.
    if (exit == lastCheckedExitTime_) return;
    lastCheckedExitTime_ = exit;
    if (exit == engine::DateTime::Zero()) return;
    engine::Log::Info("time away: " +
                      std::to_string(static_cast<long long>((engine::DateTimeNow() - exit).TotalSeconds())) +
                      " s");
    // An open popup is still showing idleMoneyEarned_, so the amount must not be replaced under
    // it.
    if (IdleMoneyPopup_ && IdleMoneyPopup_->gameObject()->activeSelf()) return;
    idleMoneyEarned_ = CheckIdleEarnings();
    // Less than the price of one coffee is not worth a popup or a payment on a table.
    if (idleMoneyEarned_ < BaseCoffeePrice(*this)) return;
    if ((engine::DateTimeNow() - exit).TotalSeconds() >= minSecsToIdle_)
        PopUpManager::Open(PopUpManager::PopUpType::idleEarn);
    else
        PutMoneyOnTables();
}

// Turns the amount into whole coffee payments and deals them out table by table, up to
// CurrentLevel() per table in a pass. With 5 payments and tables of level 2 and 1, the first pass
// gives 2 and 1, the second gives the first table 2 more.
void GameManager::PutMoneyOnTables() {
    const int price = CoffePrice();
    // Integer division drops the remainder: 47 at a price of 10 makes 4 payments. A price of 0 or
    // less makes none.
    int left = price > 0 ? idleMoneyEarned_ / price : 0;
    const CoffeeShop* shop = CurrentCoffeeShop();
    if (!shop) return;
    bool anySeat = false;
    for (const auto& table : shop->CoffeeTables_)
        if (table && table->gameObject()->activeInHierarchy() && table->CurrentLevel() > 0) anySeat = true;
    // Without an active table of level 1 or more, no pass would lower left and the loop below
    // would never end.
    if (!anySeat) return;
    while (left > 0) {
        for (const auto& handle : shop->CoffeeTables_) {
            CoffeeTable* table = handle.get();
            if (!table || !table->gameObject()->activeInHierarchy()) continue;
            for (int i = 0; i < table->CurrentLevel() && left > 0; ++i, --left) table->CustomerPaid(false);
            if (left == 0) break;
        }
    }
}

void GameManager::IdleMoneyNormal(int likes) {
    if (GameProgress::GetSoundsSettings())
        Hollowbean::AudioManager::PlaySound(AudioClips::WelcomeBackClaimSound());
    const int amount = idleMoneyEarned_;
    AddMoney(amount, GetCurrencyForWorld(-2));
    ShowIdleMoney(amount, likes);
    idleMoneyEarned_ = 0;
    // Cleared before the time stamp is set, because SetIdleEarningDateTime returns at once while
    // it is true.
    IdleEarnPopup::DontResetIdleEarn() = false;
    // Claimed: the time away is paid, so a crash now must not offer it again.
    if (GameProgress::IsTutorialFinished()) SetIdleEarningDateTime(false);
}

void GameManager::IdleMoneyDoubleForAd(int likes) {
    // The advert may finish after this manager is gone, so the callback holds a handle and pays
    // only if it still resolves.
    engine::Handle<GameManager> self(this);
    AdvertPopup::Request(AdvertPopup::Type::rewarded, "IdleMoneyDouble", [self, likes] {
        GameManager* gm = self.get();
        if (!gm) return;
        const double factor = CloudServicesManager::GetConfigValue("IdleEarnADMultiplyValue").DoubleValue();
        // Truncated through the clamp: a remote NaN or a huge factor must not reach an int cast.
        const int amount = ClampToInt(static_cast<double>(gm->idleMoneyEarned_) * ClampToInt(factor));
        gm->AddMoney(amount, gm->GetCurrencyForWorld(-2));
        gm->ShowIdleMoney(amount, likes);
        gm->idleMoneyEarned_ = 0;
        if (IdleEarnPopup* popup = gm->IdleMoneyPopup_.get()) popup->AfterAd();
        IdleEarnPopup::DontResetIdleEarn() = false;
        // Paid: a crash now must not offer the same time away again.
        if (GameProgress::IsTutorialFinished()) gm->SetIdleEarningDateTime(false);
    });
}

void GameManager::IdleMoneyDoubleForGems(int likes) {
    // A negative price would pay gems for the claim.
    const int price =
        std::max(0, CloudServicesManager::GetConfigValue("IdleEarnGemMultiplyPrice").IntValue());
    // When the gems are not spent the claim stays open: idleMoneyEarned_ and the time stamp are
    // untouched, and the player can still choose another way.
    if (!SpendGems(price)) return;
    const int factor =
        std::max(0, CloudServicesManager::GetConfigValue("IdleEarnGemMultiplyValue").IntValue());
    const int amount = ClampToInt(static_cast<double>(idleMoneyEarned_) * factor);
    AddMoney(amount, GetCurrencyForWorld(-2));
    ShowIdleMoney(amount, likes);
    idleMoneyEarned_ = 0;
    IdleEarnPopup::DontResetIdleEarn() = false;
    if (GameProgress::IsTutorialFinished()) SetIdleEarningDateTime(false);
}

void GameManager::ShowIdleMoney(int value, int likes) {
    StartCoroutine(IdleMoneyRoutine(value, likes));
}

// Display only: the callers have already added the money. The counters run down in chunks spread
// over about 0.38 s, then the popup closes.
engine::Routine GameManager::IdleMoneyRoutine(int value, int likes) {
    const int chunks =
        std::max(1, static_cast<int>(Nearest(IdleMoneyToCoinsCurve_.Evaluate(static_cast<float>(value)))));
    // Integer division leaves a remainder: 100 in 3 chunks flies as 33 each and leaves 1, which is
    // why the counters are set to 0 after the loop.
    const int coin = value / chunks;
    int left = value;
    const float step = 0.38f / static_cast<float>(chunks);
    const int likesStep = likes / chunks;
    // The popup can disappear during any wait, so the handle is resolved again at each use instead
    // of keeping a raw pointer.
    engine::Handle<IdleEarnPopup> popup = IdleMoneyPopup_;
    if (IdleEarnPopup* p = popup.get()) p->Lock();
    for (int i = 0; i < chunks; ++i) {
        const glm::vec3 from = popup ? popup->CoinSourcePosition() : glm::vec3(0);
        ShowMoneyFly(static_cast<float>(std::min(coin, left)), from, false, 0, MONEY_FLYBIG_POOLING_ID);
        left -= coin;
        if (IdleEarnPopup* p = popup.get()) {
            p->FillMoney(left);
            // Counts down from the full number: 10 likes in 3 chunks show 10, 7 and 4 before the
            // final 0.
            p->FillExp(likes - likesStep * i);
        }
        if (GameProgress::GetSoundsSettings())
            Hollowbean::AudioManager::PlaySoundsNoMatterWhat(AudioClips::MoneyAcquiredSound());
        co_await engine::WaitForSeconds(step);
    }
    if (IdleEarnPopup* p = popup.get()) {
        p->FillMoney(0);
        p->FillExp(0);
    }
    if (PickupInput_) PickupInput_->gameObject()->SetActive(true);
    co_await engine::WaitForSeconds(0.7f);
    PopUpManager::Close();
    co_await engine::NextFrame();
}

}  // namespace Hollowbean
