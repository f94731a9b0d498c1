/*
 * Shows the idle earnings and lets them be claimed once, by one of several ways: plainly, for
 * gems, or after an advert. Show works out the likes from the money and opens a new claim;
 * claimed_ then stops a second payment whichever way is taken. GameManager pays the money, while
 * this class adds the likes to the current town's experience at the moment of the claim.
 */
#include "features/rewards/IdleEarnPopup.h"

#include "cafe/CoffeeShop.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/ClampToInt.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/NumberFormatter.h"

ENGINE_DESCRIBE(IdleEarnPopup, PopUpWidget, ENGINE_FIELD(MoneyText_), ENGINE_FIELD(ExpText_),
                ENGINE_FIELD(Group_), ENGINE_FIELD(coinSource_), ENGINE_FIELD(ADMultiplierValue_),
                ENGINE_METHOD(Evt_Claim), ENGINE_METHOD(Evt_ClaimForGems),
                ENGINE_METHOD(IdleMoneyDoubleForAd), ENGINE_METHOD(Close))

namespace {
struct IdleStatics {
    bool dontResetIdleEarn = false;
};
}  // namespace

// A reference, so the same call both reads and sets the flag, with no popup needed.
bool& IdleEarnPopup::DontResetIdleEarn() {
    return engine::ProcessState::Get<IdleStatics>().dontResetIdleEarn;
}

float IdleManager::GetMaxIdleHours(int) {
    return 6;
}

void IdleEarnPopup::Show() {
    PopUpWidget::Show();
    DontResetIdleEarn() = true;
    claimed_ = false;
    // An earlier Lock may have left the group dead to taps.
    if (Group_) {
        Group_->interactable = true;
        Group_->blocksRaycasts = true;
    }
    using Hollowbean::GameManager;
    GameManager* gm = GameManager::Instance();
    const int money = gm ? gm->IdleMoneyEarned() : 0;
    const int price = Hollowbean::CoffeeShop::GetCoffeePrice(-1);
    // Whole likes only: 1250 money at a price of 100 gives 12, and a price of zero or less gives
    // none instead of dividing.
    likes_ = price > 0 ? money / price : 0;
    FillMoney(money);
    FillExp(likes_);
    if (ADMultiplierValue_) {
        const double factor = CloudServicesManager::GetConfigValue("IdleEarnADMultiplyValue").DoubleValue();
        // The label only: the factor is not handed on to the advert claim.
        ADMultiplierValue_->text = "x" + std::to_string(Hollowbean::ClampToInt(factor));
    }
}

// Leaves claimed_ unset, because the advert may not be completed; AfterAd settles the claim.
void IdleEarnPopup::IdleMoneyDoubleForAd() {
    if (claimed_) return;
    if (auto* gm = Hollowbean::GameManager::Instance()) gm->IdleMoneyDoubleForAd(likes_);
}

void IdleEarnPopup::Close() {
    // Any way out of the screen claims the plain amount once; the claim closes the screen itself.
    if (!claimed_) Evt_Claim();
}

void IdleEarnPopup::Evt_Claim() {
    if (claimed_) return;
    // Set before the money call, since that call leads to closing and Close would otherwise claim
    // again.
    claimed_ = true;
    CreditLikes();
    if (auto* gm = Hollowbean::GameManager::Instance()) gm->IdleMoneyNormal(likes_);
}

void IdleEarnPopup::CreditLikes() {
    // At the claim, with the money: an offer shown again after a restart credits nothing twice.
    const int town = Hollowbean::GameManager::CurrentWorld();
    Hollowbean::GameProgress::SetCafeExperience(Hollowbean::GameProgress::GetCafeExperience(town) + likes_,
                                                town);
}

void IdleEarnPopup::Evt_ClaimForGems() {
    if (claimed_) return;
    auto* gm = Hollowbean::GameManager::Instance();
    if (!gm) return;
    // The gem claim returns no result, so success is read from the idle money: 500 falling to 0
    // means paid, while 500 still standing leaves the other claims open.
    const int before = gm->IdleMoneyEarned();
    gm->IdleMoneyDoubleForGems(likes_);
    if (gm->IdleMoneyEarned() == 0 && before != 0) {
        claimed_ = true;
        CreditLikes();
    }
}

void IdleEarnPopup::Lock() {
    if (!Group_) return;
    Group_->interactable = false;
    Group_->blocksRaycasts = false;
}

void IdleEarnPopup::FillMoney(int money) {
    if (MoneyText_)
        MoneyText_->text = NumberFormatter::FormatNumberToDisplay(static_cast<long long>(money), true);
}

void IdleEarnPopup::FillExp(int likes) {
    if (ExpText_)
        ExpText_->text = NumberFormatter::FormatNumberToDisplay(static_cast<long long>(likes), true);
}

void IdleEarnPopup::AfterAd() {
    // Paid by the advert: closing the screen now must not pay the plain amount on top.
    if (claimed_) return;
    claimed_ = true;
    CreditLikes();
    // Here the likes also go to fame directly, and the new total is stored at once.
    Hollowbean::GameManager::fameExp() += static_cast<float>(likes_);
    Hollowbean::GameProgress::SetCafeFame(Hollowbean::GameManager::fameExp());
}

glm::vec3 IdleEarnPopup::CoinSourcePosition() const {
    // Without a source object the coins start from the popup itself.
    return coinSource_ ? coinSource_->transform().position() : gameObject()->transform().position();
}
