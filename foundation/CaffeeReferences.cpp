/*
 * Gives café code one place to find the scene's managers and screens. Awake puts the first
 * registry into a slot in the shared process state, Instance() hands it out, and the accessors
 * resolve the handles that this component holds. They search for nothing and create nothing, so a
 * result depends on what was set in the field. Code that goes through Instance() needs Awake to
 * have run first.
 */
#include "foundation/CaffeeReferences.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "features/boosts/BoostController.h"
#include "features/boosts/IgnoredVIP.h"
#include "features/boosts/RP_BoostsForAds.h"
#include "features/daily/CakeShop.h"
#include "features/daily/CoffeeToGo.h"
#include "features/map/Cantor.h"
#include "features/map/GlobeController.h"
#include "features/map/spinningGlobe.h"
#include "features/rewards/GemToCoinsPopUp.h"
#include "features/rewards/TipsController.h"
#include "features/towns/PathOfFame.h"
#include "features/towns/PathOfFameManagerScript.h"
#include "features/tutorials/GlobalTutorial.h"
#include "foundation/PopUpManager.h"
#include "services/consent/Agreements.h"
#include "services/notifications/NotificationsManager.h"
#include "shell/ChangeableColor.h"
#include "shell/QualityAutoSwitcher.h"

// The macro takes the members by name, so renaming a field means changing it here as well.
ENGINE_DESCRIBE(CaffeeReferences, engine::Component, ENGINE_FIELD(popups_), ENGINE_FIELD(agreements_),
                ENGINE_FIELD(boostController_), ENGINE_FIELD(boostsForAds_), ENGINE_FIELD(notifications_),
                ENGINE_FIELD(tips_), ENGINE_FIELD(tutorial_), ENGINE_FIELD(globeController_),
                ENGINE_FIELD(spinningGlobe_), ENGINE_FIELD(ignoredVIP_), ENGINE_FIELD(cantor_),
                ENGINE_FIELD(pathOfFame_), ENGINE_FIELD(pathOfFameManager_), ENGINE_FIELD(gemToCoins_),
                ENGINE_FIELD(CakeShop_), ENGINE_FIELD(CoffeeToGo_), ENGINE_FIELD(QualityAutoSwitcher_),
                ENGINE_FIELD(colorManager_))

namespace {
struct RegistryStatics {
    // No code here clears this slot when a scene ends. Taking in the next scene's registry
    // therefore rests on the handle testing false once its component is gone, which a raw pointer
    // could not do.
    engine::Handle<CaffeeReferences> Instance;
};
}  // namespace

CaffeeReferences* CaffeeReferences::Instance() {
    // Resolved anew at each call, so the answer follows the slot when another registry takes it
    // over.
    return engine::ProcessState::Get<RegistryStatics>().Instance.get();
}

::PopUpManager* CaffeeReferences::PopUpManager() const {
    // Like the accessors below, this resolves the handle when called and keeps no pointer of its
    // own.
    return popups_.get();
}
::Agreements* CaffeeReferences::Agreements() const {
    return agreements_.get();
}
::BoostController* CaffeeReferences::BoostController() const {
    return boostController_.get();
}
::RP_BoostsForAds* CaffeeReferences::BoostsForAds() const {
    return boostsForAds_.get();
}
::NotificationsManager* CaffeeReferences::NotificationsManager() const {
    return notifications_.get();
}
::TipsController* CaffeeReferences::TipsController() const {
    return tips_.get();
}
::GlobalTutorial* CaffeeReferences::GlobalTutorial() const {
    return tutorial_.get();
}
::GlobeController* CaffeeReferences::GlobeController() const {
    return globeController_.get();
}
::spinningGlobe* CaffeeReferences::SpinningGlobe() const {
    return spinningGlobe_.get();
}
::IgnoredVIP* CaffeeReferences::IgnoredVIP() const {
    return ignoredVIP_.get();
}
::Cantor* CaffeeReferences::Cantor() const {
    return cantor_.get();
}
::PathOfFame* CaffeeReferences::PathOfFame() const {
    return pathOfFame_.get();
}
::PathOfFameManagerScript* CaffeeReferences::PathOfFameManager() const {
    return pathOfFameManager_.get();
}
::GemToCoinsPopUp* CaffeeReferences::GemToCoins() const {
    return gemToCoins_.get();
}
::CakeShop* CaffeeReferences::CakeShop() const {
    return CakeShop_.get();
}
::CoffeeToGo* CaffeeReferences::CoffeeToGo() const {
    return CoffeeToGo_.get();
}

void CaffeeReferences::Awake() {
    auto& s = engine::ProcessState::Get<RegistryStatics>();
    if (s.Instance) {  // a registry of this scene is live: this one goes
        // Destroys the whole object and not just this component, so whatever else sits on it goes
        // too.
        engine::Destroy(gameObject());
        // Without this return the slot would pass to the registry that has just been given up, and
        // Instance() would stop handing out the first one.
        return;
    }
    s.Instance = this;
}

::ChangeableColorManager* CaffeeReferences::ChangeableColorManager() const {
    return colorManager_.get();
}
