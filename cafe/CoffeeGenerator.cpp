/*
 * Brews coffee on a timer and shows the counter as a row of full and empty cup icons.
 * CoffeeCreation moves the timer, a finished batch goes through OverflowCoffee into
 * coffeesWaiting_, and ReorderCoffeesReady copies that count onto the icons. A batch that finishes
 * with the counter at its cap sets makingLocked_, which holds the timer until a cup is taken, the
 * cap grows or the counter is unlocked. Icons are added by coroutines on the GameManager, so they
 * can trail the cap for a while. Update looks after the hint hand and does not brew.
 */
#include "cafe/CoffeeGenerator.h"

#include <algorithm>

#include "cafe/BoostTimerButton.h"
#include "cafe/CoffeeShop.h"
#include "cafe/FloorAnimator.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/UpgradeAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/ui/Slider.h"
#include "features/tutorials/TutorialScript.h"
#include "foundation/PopUpManager.h"
#include "shell/AudioManager.h"

ENGINE_DESCRIBE(CoffeeCup, engine::Component, ENGINE_FIELD(animator_))

void CoffeeCup::Awake() {
    if (!animator_) animator_ = gameObject()->GetComponent<engine::Animator>();
}

void CoffeeCup::ToState(bool isFull) {
    Hollowbean::AnimBool(animator_.get(), IS_FULL, isFull);
}

// The random speed keeps a row of cups from bouncing in step; it stays on the animator, as nothing
// here sets it back.
void CoffeeCup::ShowBoost() {
    Hollowbean::AnimTrigger(animator_.get(), BOOST);
    if (engine::Animator* a = animator_.get()) a->set_speed(engine::Random::Shared().Range(0.85f, 1.15f));
}

namespace Hollowbean {

ENGINE_DESCRIBE(CoffeeGenerator, engine::Component, ENGINE_FIELD(CoffeePot_), ENGINE_FIELD(ReadyParticles_),
                ENGINE_FIELD(CoffeePositionsContainer_), ENGINE_FIELD(CoffeePlaceholderTemplate_),
                ENGINE_FIELD(currentCoffeeTimeToMake_), ENGINE_FIELD(TapHand_),
                ENGINE_FIELD(BoostTimeButton_), ENGINE_FIELD(DeliverCoffeeList_), ENGINE_METHOD(HideTapHand),
                ENGINE_METHOD(SwitchActivePotAndBoost), ENGINE_METHOD(HintBoost))

namespace {
bool CanShowTapHand() {
    return PopUpManager::HowManyPopUpsOpen() == 0;
}
// Depth first, each parent before its children. An inactive child is skipped with its whole
// subtree, and the order found here becomes the slot order of the counter.
void CollectActive(engine::Transform& t, std::vector<engine::Handle<engine::GameObject>>& out) {
    for (engine::Transform* child : t.children()) {
        if (!child->gameObject()->activeSelf()) continue;
        out.emplace_back(child->gameObject());
        CollectActive(*child, out);
    }
}
}  // namespace

void CoffeeGenerator::Awake() {
    if (CoffeePot_) {
        coffeePotAnimator_ = CoffeePot_->GetComponent<engine::Animator>();
        coffeePotSlider_ = CoffeePot_->GetComponentInChildren<engine::ui::Slider>(true);
    }
    InitPositions();
    makingLocked_ = false;
    HideRead();
}

void CoffeeGenerator::Start() {
    if (GameProgress::IsTutorialFinished()) {
        // A timer already at the full brew time makes the first CoffeeCreation with a positive
        // delta finish a batch at once.
        nextCoffeeTimer_ = currentCoffeeTimeToMake_;
        ShowPotProgress(1);
    }
}

void CoffeeGenerator::ShowPotProgress(float value) {
    AnimFloat(coffeePotAnimator_.get(), "progress", value);
    if (engine::ui::Slider* slider = coffeePotSlider_.get()) slider->set_value(value);
}

void CoffeeGenerator::CoffeeCreation() {
    if (makingLocked_) return;
    // Drawn before the delta is added, so the pot shows the progress reached by the previous call.
    ShowPotProgress(nextCoffeeTimer_ / currentCoffeeTimeToMake_);
    nextCoffeeTimer_ += GameManager::FloorDeltaTime();
    if (nextCoffeeTimer_ > currentCoffeeTimeToMake_) OverflowCoffee();
}

// Fills up to the cap and counts just the cups that fit: with cap 3, 2 waiting and a batch of 2,
// the counter goes to 3 and cupsBrewed_ rises by 1. Reaching the cap does not lock yet; the next
// finished batch does.
void CoffeeGenerator::OverflowCoffee() {
    if (coffeesWaiting_ < maxCoffeeCount_) {
        lastOverflowTS_ = engine::Time::time();
        const int before = coffeesWaiting_;
        coffeesWaiting_ = std::min(maxCoffeeCount_, coffeesWaiting_ + coffeMakeByOverflow_);
        cupsBrewed_ += coffeesWaiting_ - before;
        ReorderCoffeesReady();
        ShowRead();
    } else {
        LockMakingNew();
    }
    // Time past the brew time is dropped, so one large boost yields one batch, not several.
    nextCoffeeTimer_ = 0;
}

void CoffeeGenerator::ChangeCoffeeCreationSpeed(float) {
    const GameManager* gm = GameManager::Instance();
    const CoffeeShop* shop = gm ? gm->CurrentCoffeeShop() : nullptr;
    // Derived from the shop's waitress duration: 5 gives a brew time of 20, which is also the
    // result without a manager or shop.
    currentCoffeeTimeToMake_ = 4 * (shop ? shop->WaitressDuration() : 5.0f);
}

// A null upgrade leaves batch size and cap as they were. On the map the new cap is stored but no
// icons are made.
void CoffeeGenerator::UpgradeGenerator(const CoffeeGeneratorUpgrade* upgrade, int lvl) {
    if (CoffeePositions_.empty()) InitPositions();
    generatorLvl_ = lvl;
    const int oldCap = maxCoffeeCount_;
    if (upgrade) {
        coffeMakeByOverflow_ = upgrade->CoffeeMadePerOverflow();
        maxCoffeeCount_ = upgrade->NumberOfAvailableCoffee();
    }
    GameManager* gm = GameManager::Instance();
    if (maxCoffeeCount_ <= oldCap || (gm && gm->IsMap())) return;
    // Icons are made for the added slots alone: a cap going from 2 to 4 fills slots 2 and 3.
    for (int slot = oldCap; slot < maxCoffeeCount_; ++slot) {
        if (!gm || !CoffeePlaceholderTemplate_ || slot >= static_cast<int>(CoffeePositions_.size())) continue;
        gm->StartCoroutine(
            AddCoffeeCupToReadyImages(this, CoffeePlaceholderTemplate_, CoffeePositions_[slot]));
    }
    // The larger cap means there is room again, so a machine locked at the old cap may resume.
    makingLocked_ = false;
    HideRead();
}

// Appends to CoffeePositions_ without clearing it, which is why UpgradeGenerator calls it just for
// an empty list.
void CoffeeGenerator::InitPositions() {
    if (CoffeePositionsContainer_) CollectActive(CoffeePositionsContainer_->transform(), CoffeePositions_);
}

void CoffeeGenerator::ReorderCoffeesReady() {
    // Icons are still being created while the sizes differ; painting waits for a later call. With
    // cap 4 and 2 waiting, icons 0 and 1 turn full, 2 and 3 empty.
    if (static_cast<int>(readyCoffeeImages_.size()) != maxCoffeeCount_) return;
    for (int i = 0; i < static_cast<int>(readyCoffeeImages_.size()); ++i)
        if (CoffeeCup* cup = readyCoffeeImages_[i].get()) cup->ToState(i < coffeesWaiting_);
}

// Static and built on handles because the generator, template or slot may be destroyed during the
// waits; each is checked again before use.
engine::Routine CoffeeGenerator::AddCoffeeCupToReadyImages(engine::Handle<CoffeeGenerator> self,
                                                           engine::Handle<engine::GameObject> obj,
                                                           engine::Handle<engine::GameObject> parent) {
    if (!GameProgress::IsTutorialFinished())
        co_await engine::WaitForSeconds(TutorialScript::TimeBetweenStepActions);
    if (!obj || !parent) co_return;
    engine::Handle<engine::GameObject> copy(engine::Instantiate(obj.get(), &parent->transform(), false));
    co_await engine::WaitUntil(
        [copy] { return !copy || copy->GetComponentInChildren<CoffeeCup>(true) != nullptr; });
    if (CoffeeGenerator* generator = self.get(); generator && copy)
        generator->readyCoffeeImages_.emplace_back(copy->GetComponentInChildren<CoffeeCup>(true));
}

// Starts at slot 0 and does not clear readyCoffeeImages_, so the list must be empty: duplicates
// would make its size miss the cap and stop ReorderCoffeesReady.
void CoffeeGenerator::SpawnCoffeePlaceholders() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (int slot = 0; slot < maxCoffeeCount_ && slot < static_cast<int>(CoffeePositions_.size()); ++slot)
        gm->StartCoroutine(
            AddCoffeeCupToReadyImages(this, CoffeePlaceholderTemplate_, CoffeePositions_[slot]));
}

// Subtracts without a check, so the caller must know that a cup is waiting. A brew already under
// way keeps its progress.
void CoffeeGenerator::TakeCup() {
    coffeesWaiting_ -= 1;
    ReorderCoffeesReady();
    makingLocked_ = false;
    HideRead();
}

void CoffeeGenerator::RemoveReadyCoffee() {
    TakeCup();
}

void CoffeeGenerator::UnlockCounter() {
    makingLocked_ = false;
    HideRead();
}

void CoffeeGenerator::LockMakingNew() {
    nextCoffeeTimer_ = 0;
    makingLocked_ = true;
    // The timer is zero but the pot is drawn full, and stays so because a locked CoffeeCreation
    // returns before drawing.
    ShowPotProgress(1);
}

void CoffeeGenerator::ShowRead() {
    const GameManager* gm = GameManager::Instance();
    if (GameProgress::GetSoundsSettings() && !(gm && gm->IsMap()))
        Hollowbean::AudioManager::PlaySound(AudioClips::CoffeeMadeOnBarSound());
    if (engine::ParticleSystem* particles = ReadyParticles_.get()) particles->Play();
}

void CoffeeGenerator::HideRead() {
    if (engine::ParticleSystem* particles = ReadyParticles_.get()) particles->Stop(true);
}

// ---- the machine's share of a pot tap, and the hint hand ----

void CoffeeGenerator::BoostProgress(float progress) {
    if (BoostTimerButton* dial = BoostTimeButton_.get()) dial->BoostProgress(progress);
    // Progress is a share of the brew time: 0.2 of 10 adds 2 seconds. The batch itself finishes in
    // the next CoffeeCreation, and a locked machine gains nothing.
    if (!makingLocked_) nextCoffeeTimer_ += currentCoffeeTimeToMake_ * progress;
}

void CoffeeGenerator::BoostTime(float time) {
    if (BoostTimerButton* dial = BoostTimeButton_.get()) dial->BoostTime(time);
    if (!makingLocked_) nextCoffeeTimer_ += time;
}

void CoffeeGenerator::ShowBoost() {
    AnimTrigger(coffeePotAnimator_.get(), "boost");
    if (BoostTimerButton* dial = BoostTimeButton_.get()) AnimTrigger(dial->Animator_.get(), "boost");
    for (const auto& cup : readyCoffeeImages_)
        if (cup) cup->ShowBoost();
    HideTapHand();
}

void CoffeeGenerator::ShowTapHand() {
    if (!CanShowTapHand() || !TapHand_) return;
    TapHand_->SetActive(true);
    // Drops the hide left from an earlier call, so a hand shown again stays for its full time.
    CancelInvoke("HideTapHand");
    const GameManager* gm = GameManager::Instance();
    const CoffeeShop* shop = gm ? gm->CurrentCoffeeShop() : nullptr;
    Invoke("HideTapHand", shop ? shop->TapHandTime() : 2.0f);
}

void CoffeeGenerator::HideTapHand() {
    // An early hide must also cancel the pending one, or it would cut short the next showing.
    CancelInvoke("HideTapHand");
    if (TapHand_) TapHand_->SetActive(false);
}

void CoffeeGenerator::SwitchActivePotAndBoost(bool state) {
    if (engine::GameObject* pot = CoffeePot_.get()) pot->SetActive(state);
    if (BoostTimerButton* dial = BoostTimeButton_.get()) dial->gameObject()->SetActive(state);
}

void CoffeeGenerator::HintBoost() {
    if (BoostTimerButton* dial = BoostTimeButton_.get()) AnimTrigger(dial->Animator_.get(), "hint");
}

void CoffeeGenerator::Update() {
    // A pop-up opened after the hand appeared takes it away without waiting for the timed hide.
    if (TapHand_ && TapHand_->activeSelf() && !CanShowTapHand()) HideTapHand();
}

}  // namespace Hollowbean
