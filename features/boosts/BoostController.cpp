#include "features/boosts/BoostController.h"

#include <string>

#include "cafe/CoffeeShop.h"
#include "cafe/GameManager.h"
#include "cafe/PickupItem.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "foundation/PoolController.h"

namespace {
struct BoostControllerStatics {
    engine::Handle<BoostController> instance;
    bool viaTutorial = false;
};
BoostControllerStatics& S() {
    return engine::ProcessState::Get<BoostControllerStatics>();
}
}  // namespace

ENGINE_DESCRIBE_RECORD(BoostController::BoostStats, ENGINE_FIELD(BoostType),
                       ENGINE_FIELD(BoostAppearanceTemplate), ENGINE_FIELD(MinDuration),
                       ENGINE_FIELD(MaxDuration), ENGINE_FIELD(Multiplier))
ENGINE_DESCRIBE(BoostController, engine::Component, ENGINE_FIELD(Boosts_), ENGINE_FIELD(BoostLifetime_),
                ENGINE_FIELD(TutorialRoad_), ENGINE_METHOD(StartCountingCooldown),
                ENGINE_METHOD(TutorialSettings), ENGINE_METHOD(AfterBoostTutorial))

BoostController* BoostController::Instance() {
    return S().instance.get();
}
bool& BoostController::isViaTutorial() {
    return S().viaTutorial;
}
void BoostController::Awake() {
    S().instance = this;
}
Hollowbean::PickupItem* BoostController::tutorialPickup() const {
    return dynamic_cast<Hollowbean::PickupItem*>(tutorialPickup_.get());
}

void BoostController::StartBoost(const BoostStats& boost) {
    ++boostsStarted_;
    lastStarted_ = boost.BoostType;
    lastStartedIndex_ = -1;
}

void BoostController::StartBoost(int boostId) {
    if (boostId < 0 || boostId >= static_cast<int>(Boosts_.size())) boostId = 1;
    if (boostId >= static_cast<int>(Boosts_.size())) {
        engine::Log::Error("BoostController: no boost " + std::to_string(boostId) + " in the list");
        return;
    }
    StartBoost(Boosts_[boostId]);
    lastStartedIndex_ = boostId;
}

void BoostController::TutorialSettings() {
    isViaTutorial() = true;
    Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance();
    Hollowbean::CoffeeShop* shop = gm ? gm->CurrentCoffeeShop() : nullptr;
    Korvel::Pooling::PoolController* pools = shop ? shop->PoolingController() : nullptr;
    auto* pickup =
        pools ? dynamic_cast<Hollowbean::PickupItem*>(pools->GetObject(BOOST_POOLING_ID)) : nullptr;
    if (!pickup || Boosts_.size() < 2) {
        engine::Log::Error("BoostController: no tutorial pickup to send");
        return;
    }
    tutorialPickup_ = pickup;
    pickup->SetupPickupBoost(BoostLifetime_, Boosts_[1], TutorialRoad_.get());
}

void BoostController::AfterBoostTutorial() {
    if (Hollowbean::PickupItem* p = tutorialPickup()) p->StartBoost();
}
