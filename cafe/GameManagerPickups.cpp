/*
 * Starts boosts that the player pays for with a rewarded advert or with gems. PickupBoost stores
 * the offer in boostInfo and opens its popup; BoostForAd(-1) and BoostForGems later start whatever
 * boostInfo holds, so a pickup has to come first. Any other id given to BoostForAd goes straight
 * to the boost controller and leaves boostInfo alone.
 */
#include "cafe/CoffeeShop.h"
#include "cafe/GameManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "features/boosts/BoostController.h"
#include "features/boosts/BoostPopup.h"
#include "features/boosts/FiveSecondSectionManager.h"
#include "foundation/PoolController.h"
#include "foundation/PopUpManager.h"
#include "services/adverts/AdvertPopup.h"

namespace Hollowbean {

namespace {
::BoostController* Boosts(const engine::Handle<::BoostController>& own) {
    // The manager's own handle wins and the shared instance is the fallback; both can be null, so
    // callers test the result.
    if (::BoostController* b = own.get()) return b;
    return ::BoostController::Instance();
}
}  // namespace

void GameManager::PickupBoost(const ::BoostController::BoostStats& boost) {
    boostInfo = boost;
    FiveSecondSectionManager::WatchedAd();
    PopUpManager::Open(boost.BoostType_ == ::BoostController::BoostType::VIP
                           ? PopUpManager::PopUpType::vip
                           : PopUpManager::PopUpType::boost);
}

void GameManager::BoostForAd(int BoostId) {
    // The callback outlives this call, so it holds a handle and looks the manager up again instead
    // of capturing `this`.
    engine::Handle<GameManager> self(this);
    if (BoostId == -1) {
        AdvertPopup::Request(AdvertPopup::Type::rewarded, "BoostForAd", [self] {
            GameManager* gm = self.get();
            if (!gm) return;
            // boostInfo is read when the callback runs, not when the advert is requested.
            if (::BoostController* b = Boosts(gm->BoostController_)) b->StartBoost(gm->boostInfo);
            PopUpManager::ClosePopUp(PopUpManager::PopUpType::boost);
        });
        return;
    }
    AdvertPopup::Request(AdvertPopup::Type::rewarded, "BoostForAd2", [self, BoostId] {
        GameManager* gm = self.get();
        if (!gm) return;
        if (::BoostController* b = Boosts(gm->BoostController_)) b->StartBoost(BoostId);
        PopUpManager::ClosePopUp(PopUpManager::PopUpType::vip);
    });
}

void GameManager::BoostForGems(int gems) {
    // SpendGems opens the no-funds popup itself, so a refusal needs only the log line here.
    if (!SpendGems(gems)) {
        engine::Log::Info("Not enough gems!");
        return;
    }
    if (::BoostController* b = Boosts(BoostController_)) b->StartBoost(boostInfo);
    if (auto* popup = dynamic_cast<BoostPopup*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::boost)))
        popup->CreateSequenceGems();
    PopUpManager::Close();
}

// The boost's vanishing burst shows whatever the quality level.
void GameManager::ShowBoostDisappearingParticle(glm::vec3 boostPosition) {
    PlayPooledParticle(PICKUP_BOOST_CLAIM_PARTICLE_ID, boostPosition);
}

}  // namespace Hollowbean
