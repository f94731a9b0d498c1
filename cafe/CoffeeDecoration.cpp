/*
 * A prop that shows itself under a given parent and, each time it is enabled, schedules its own
 * switching off.
 */
#include "cafe/CoffeeDecoration.h"

#include "cafe/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

ENGINE_DESCRIBE(CoffeeDecoration, engine::Component, ENGINE_FIELD(DisableDelay_), ENGINE_METHOD(Disabler))

void CoffeeDecoration::Awake() {
    startScale_ = transform().localScale();
}

void CoffeeDecoration::OnEnable() {
    const Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance();
    // The delay follows the game speed: a modifier of 0.5 halves it.
    Invoke("Disabler", DisableDelay_ * (gm ? gm->TimeModifier() : 1.0f));
}

void CoffeeDecoration::Disabler() {
    gameObject()->SetActive(false);
}

void CoffeeDecoration::SpawnCoffee(engine::GameObject* parent) {
    gameObject()->SetActive(true);
    transform().SetParent(&parent->transform(), false);
    transform().set_localPosition({0, 0, 0});
    // Restores the scale stored in Awake, whatever an earlier showing left behind.
    transform().set_localScale(startScale_);
}
