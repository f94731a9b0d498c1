/*
 * Runs the coffee-to-go stand's daily money prize, which is timed only for a town where the stand
 * has been bought. CalculateTimeForPrize reads that town's period start and launches
 * CheckEveryFiveSeconds, which raises isDayPassed_ after a full period and then adds the remote
 * prize through AddMoney. PickupMoney credits the waiting money and the fame, saves a new start
 * and launches the check again. The stand's own AddMoney changes the pile waiting on it, while
 * GameManager's AddMoney credits the player.
 */
#include "features/daily/CoffeeToGo.h"

#include <algorithm>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/SpriteRenderer.h"
#include "features/daily/CountdownText.h"
#include "foundation/NumberFormatter.h"
#include "shell/TownLook.h"

namespace {
struct CoffeeToGoStatics {
    engine::Handle<CoffeeToGo> instance;
    bool prizeWaiting = false;
};
CoffeeToGoStatics& S() {
    return engine::ProcessState::Get<CoffeeToGoStatics>();
}
using Hollowbean::GameManager;
using Hollowbean::GameProgress;
}  // namespace

ENGINE_DESCRIBE(CoffeeToGo, engine::Component, ENGINE_FIELD(MoneyAnimator_), ENGINE_FIELD(Animator_),
                ENGINE_FIELD(Particles_), ENGINE_FIELD(MoneyValue_), ENGINE_FIELD(CTGModel_),
                ENGINE_FIELD(CTGColorized_), ENGINE_FIELD(CTGShadowed_), ENGINE_FIELD(CTGCupModel_),
                ENGINE_FIELD(CTGCupColorized_), ENGINE_FIELD(CTGCupShadowed_), ENGINE_FIELD(OnMoneyClaimed),
                ENGINE_METHOD(PickupMoney), ENGINE_METHOD(PickupMoneyInstantly))

CoffeeToGo* CoffeeToGo::Instance() {
    return S().instance.get();
}
bool& CoffeeToGo::IsPrizeWating() {
    return S().prizeWaiting;
}

void CoffeeToGo::Awake() {
    S().instance = this;
    AddMoney(0);
}

void CoffeeToGo::CalculateTimeForPrize() {
    const int town = GameManager::CurrentWorld();
    // Without a purchase in this town no check is started here, so this has to run again after the
    // stand is bought.
    if (!GameProgress::GetCoffeeToGoBought(town)) return;
    startTime = GameProgress::GetTimeStampForCoffeeToGoTime(town);
    // Stopping the previous check keeps a single loop alive; a second would add the same day's
    // prize again.
    StopCoroutine(check_);
    check_ = StartCoroutine(CheckEveryFiveSeconds());
}

void CoffeeToGo::SetTexturesCTG() {
    // Owned, the stand wears the current town's dress (the authored art where it has none); not
    // owned, the same grey in every town.
    const int town = GameManager::CurrentWorld();
    const bool owned = GameProgress::GetCoffeeToGoBought(town);
    using Kind = ChangingAssets::type;
    if (auto* model = CTGModel_.get()) {
        const std::string look =
            owned ? TownLook::Sprite(town, Kind::CoffeeToGo, CTGColorized_) : CTGShadowed_;
        // An empty name leaves the sprite already on the renderer.
        if (!look.empty()) model->sprite = look;
    }
    if (auto* cup = CTGCupModel_.get()) {
        const std::string look =
            owned ? TownLook::Sprite(town, Kind::CoffeeToGoCup, CTGCupColorized_) : CTGCupShadowed_;
        if (!look.empty()) cup->sprite = look;
    }
}

engine::Routine CoffeeToGo::CheckEveryFiveSeconds() {
    for (;;) {
        // Set by the pass before, so there is one five-second wait between noticing the end and
        // paying. The loop then finishes; PickupMoney starts the next one.
        if (isDayPassed_) {
            co_await engine::WaitUntil([this] { return isDayPassed_; });
            AddMoney(std::max(0, daily::RemoteInt("CoffeeToGoPrizeMoney")));
            ShowParticles();
            co_return;
        }
        const engine::DateTime now = engine::DateTimeNow();
        if (now < startTime) {
            // The clock went back past the period's start: the period starts again now, so a clock
            // moved forward and back neither stops prizes for the whole skew nor pays twice.
            GameProgress::SaveTimeStampForCoffeeToGoTime(now, GameManager::CurrentWorld());
            startTime = GameProgress::GetTimeStampForCoffeeToGoTime(GameManager::CurrentWorld());
        }
        currentTime = now - startTime;
        if (oneDay <= currentTime) isDayPassed_ = true;
        co_await engine::WaitForSeconds(5);
    }
}

void CoffeeToGo::AddMoney(int amount) {
    moneyAmount_ += amount;
    IsPrizeWating() = moneyAmount_ > 0;
    if (engine::Animator* pile = MoneyAnimator_.get()) {
        // The animator gets the change, not the total: a pickup of 500 sends -500, and Awake sends
        // 0.
        pile->SetFloat("amount", static_cast<float>(amount));
        pile->SetTrigger("Happy");
    }
    if (engine::TextLabel* label = MoneyValue_.get())
        label->text = moneyAmount_ <= 0 ? "" : NumberFormatter::FormatNumberToDisplay(moneyAmount_, true);
    // The pile's coins show only while money waits.
    if (engine::Animator* pile = MoneyAnimator_.get())
        for (auto* s : pile->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            s->set_enabled(moneyAmount_ > 0);
}

void CoffeeToGo::ShowParticles() {
    if (engine::GameObject* effect = Particles_.get()) {
        effect->SetActive(true);
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
}

bool CoffeeToGo::PickupMoney() {
    if (moneyAmount_ == 0) return false;
    if (engine::Animator* stand = Animator_.get()) stand->SetTrigger("Happy");
    if (engine::Animator* pile = MoneyAnimator_.get()) {
        pile->SetTrigger("Happy");
        // The likes need a coroutine on this object, so they are left out when the stand is
        // inactive; the payment below does not depend on them.
        if (gameObject()->activeInHierarchy()) StartCoroutine(LikeFlyDelay(10));
    }
    if (engine::GameObject* effect = Particles_.get()) {
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Stop();
        effect->SetActive(false);
    }
    // A negative remote fame counts as none, so a pickup does not lower the experience.
    GameManager::fameExp() += static_cast<float>(std::max(0, daily::RemoteInt("CoffeeToGoPrizeFame")));
    const glm::vec3 at = transform().position();
    if (GameManager* gm = GameManager::Instance()) {
        // The whole prize reaches the wallet in the claim's frame, the frame that stores the next
        // period's start: a kill during the coin shower must lose none of it. The coins only show it.
        gm->AddMoney(moneyAmount_);
        gm->ShowPaidCoins(moneyAmount_, at);
        // As for every collection: the café's experience and the likes.
        gm->AddPrestigeExp();
        gm->AddFame();
    }
    const int town = GameManager::CurrentWorld();
    // The new period counts from the pickup, not from when the prize fell due. With a 24-hour
    // period, money due on Tuesday at 10:00 but taken at 18:00 puts the next prize on Wednesday at
    // 18:00.
    GameProgress::SaveTimeStampForCoffeeToGoTime(engine::DateTimeNow(), town);
    isDayPassed_ = false;
    IsPrizeWating() = false;
    startTime = GameProgress::GetTimeStampForCoffeeToGoTime(town);
    StopCoroutine(check_);
    // isDayPassed_ and startTime have to be fresh by now: a flag still true would make the new
    // check add a prize straight away.
    check_ = StartCoroutine(CheckEveryFiveSeconds());
    AddMoney(-moneyAmount_);
    OnMoneyClaimed.Invoke();
    return true;
}

// Credits just the waiting money, without the fame, coins, likes and experience that PickupMoney
// gives.
void CoffeeToGo::PickupMoneyInstantly() {
    if (moneyAmount_ <= 0) return;
    const int amount = moneyAmount_;
    if (GameManager* gm = GameManager::Instance()) gm->AddMoney(amount);
    AddMoney(-amount);
    OnMoneyClaimed.Invoke();
}

engine::Routine CoffeeToGo::LikeFlyDelay(int amountOfLikes) {
    for (int i = 0; i < amountOfLikes; ++i) {
        // The manager and the position are read again for each like, so a flight starts where the
        // stand is at that moment and a missing manager only skips that like.
        if (GameManager* gm = GameManager::Instance())
            gm->ShowLikeFly(transform().position(), true, 0.2f, 13);
        co_await engine::WaitForSeconds(0.1f);
    }
}
