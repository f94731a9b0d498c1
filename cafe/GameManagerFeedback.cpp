/*
 * Turns amounts and messages into short effects, each played by a pooled object that is taken by
 * number, placed and started. Flying icons go through LaunchFly, which sets the start point and a
 * landing callback that animates the HUD element they reach. Showers are coroutines that launch
 * such icons one by one, so their callers return while icons may still be due. When no fitting
 * pooled object can be had, the effect is skipped and the caller is not told.
 */
#include <algorithm>
#include <charconv>
#include <cmath>

#include "cafe/CoffeeShop.h"
#include "cafe/Feedback.h"
#include "cafe/FloorAnimator.h"
#include "cafe/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "foundation/PoolController.h"
#include "foundation/PopUpManager.h"
#include "shell/AudioManager.h"
#include "shell/QualityAutoSwitcher.h"
#include "shell/Shop.h"

// Floor feedback: icons flying to the HUD counters, floating texts and particle bursts. Everything
// here only shows an amount; the wallet credits it.
namespace Hollowbean {

namespace {
// Limits FlyMoney and FlyGems only: an amount of 500 launches 20 icons. GemsFlyAwayRoutine takes
// its count from a curve instead.
constexpr int kMaxShowerFlies = 20;

// The shortest text that reads back as the same float ("25", "2.5").
std::string DefaultDecimal(float value) {
    char buffer[32];
    // The shortest form of a float fits easily in 32 characters, so the error code is not checked.
    // No terminating zero is written, hence the string is built up to r.ptr.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

glm::vec3 PositionOf(const engine::Component* c, glm::vec3 fallback) {
    return c ? c->transform().position() : fallback;
}

// Null when there is no pool controller, when the pool yields nothing, or when its object is not a
// T, so every caller tests the result.
template <class T>
T* TakeFrom(Korvel::Pooling::PoolController* pools, int id) {
    engine::Component* c = pools ? pools->GetObject(id, true) : nullptr;
    if (!c) return nullptr;  // the pool has said why
    auto* typed = dynamic_cast<T*>(c);
    if (!typed)
        engine::Log::Error("Feedback: pool " + std::to_string(id) + " hands out a " + c->type().name());
    return typed;
}
}  // namespace

// Prefers the open café's own pools and searches the scene only without them. The result can still
// be null, which TakeFrom accepts.
Korvel::Pooling::PoolController* GameManager::FeedbackPools() const {
    CoffeeShop* shop = CurrentCoffeeShop();
    Korvel::Pooling::PoolController* pools = shop ? shop->PoolingController() : nullptr;
    return pools ? pools : engine::FindObjectOfType<Korvel::Pooling::PoolController>();
}

// Worked out anew for each coin, so when the shop opens in the middle of a shower, the coins
// launched after that head for its counter.
glm::vec3 GameManager::MoneyFlyTarget() const {
    // While the shop waits in the queue the HUD counters are hidden: coins land on the shop's own.
    if (PopUpManager::IsPopUpOpened(PopUpManager::PopUpType::shop))
        if (auto* shop = dynamic_cast<Shop*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::shop)))
            return shop->LeftCounterCoinPosition();
    return PositionOf(MoneyIconAnimator_.get(), glm::vec3(0));
}

// ---- flies ----

void GameManager::LaunchFly(glm::vec3 position, bool isWorldPosition, float delay, int id, glm::vec3 target,
                            void (GameManager::*onLanded)()) {
    Fly* fly = TakeFrom<Fly>(FeedbackPools(), id);
    if (!fly) return;
    PlaceFeedback(*fly->gameObject(), FeedbackScreenPoint(position, isWorldPosition));
    // The fly may land after this manager is gone. The handle then yields null and the landing
    // does nothing, where a captured this would dangle.
    engine::Handle<GameManager> self(this);
    fly->set_OnComplete([self, onLanded] {
        if (GameManager* gm = self.get()) (gm->*onLanded)();
    });
    // Comes last, so the start point and the callback are in place however soon the fly lands.
    fly->FlyTo(target, delay);
}

// The price is ignored; the showers here pass 0.
void GameManager::ShowMoneyFly(float, glm::vec3 position, bool isWorldPosition, float delay, int id) {
    LaunchFly(position, isWorldPosition, delay, id, MoneyFlyTarget(), &GameManager::onMoneyFlyComplete);
}

void GameManager::ShowGemsFly(float, glm::vec3 position, bool isWorldPosition, float delay, int id) {
    LaunchFly(position, isWorldPosition, delay, id, PositionOf(GemsIconAnimator_.get(), glm::vec3(0)),
              &GameManager::onGemsFlyComplete);
}

void GameManager::ShowLikeFly(glm::vec3 position, bool isWorldPosition, float delay, int id) {
    LaunchFly(position, isWorldPosition, delay, id, PositionOf(LikeButton_.get(), glm::vec3(0)),
              &GameManager::onLikeFlyComplete);
}

void GameManager::onMoneyFlyComplete() {
    AnimTrigger(MoneyIconAnimator_.get(), "PulseUIIcon");
}

void GameManager::onGemsFlyComplete() {
    AnimTrigger(GemsIconAnimator_.get(), "PulseUIIcon");
}

void GameManager::onLikeFlyComplete() {
    engine::Animator* like = LikeButton_.get();
    // A negative index means the controller has no such state, and the button is then left as it
    // is.
    if (like && like->controller && like->controller->FindState("Arrive") >= 0) like->Play("Arrive", 0);
}

// ---- floaters ----

void GameManager::ShowMoneyFloater(float price, glm::vec3 position, ImpressionType type,
                                   bool isWorldPosition) {
    if (Floater* f = TakeFrom<Floater>(FeedbackPools(), MONEY_FLOATER_POOLING_ID))
        f->InitFloater(DefaultDecimal(price), position, type, isWorldPosition);
}

void GameManager::ShowBoostFloater(const std::string& sMessage, glm::vec3 position, ImpressionType type,
                                   bool isWorldPosition) {
    if (Floater* f = TakeFrom<Floater>(FeedbackPools(), BOOST_FLOATER_POOLING_ID))
        f->InitFloater(sMessage, position, type, isWorldPosition);
}

void GameManager::ShowUpgradeFloater(const std::string& sMessage, glm::vec3 position, ImpressionType type,
                                     bool isWorldPosition) {
    if (Floater* f = TakeFrom<Floater>(FeedbackPools(), UPGRADE_FLOATER_POOLING_ID))
        f->InitFloater(sMessage, position, type, isWorldPosition);
}

// ---- particles ----

void GameManager::ShowMoneyParticles(glm::vec3 position) {
    // The quality check belongs here because PlayPooledParticle plays whatever it is asked for.
    if (::QualityAutoSwitcher::SetSimpleAnimation()) return;
    PlayPooledParticle(MONEY_CLAIM_POOLING_ID, position);
}

void GameManager::PlayPooledParticle(int id, glm::vec3 position) {
    auto* control = TakeFrom<ParticleSystemControl>(FeedbackPools(), id);
    if (!control) return;
    // Recorded before the particle system is looked up, so it is set even when the control has
    // none.
    targetParticleSystem_ = control;
    control->gameObject()->SetActive(true);
    if (engine::ParticleSystem* system = control->ParticleSystem()) {
        system->gameObject()->SetActive(true);
        system->transform().set_position(position);
        system->Play();
    }
}

// ---- showers ----

void GameManager::FlyMoney(int moneyAmount, float time, glm::vec3 startPosition) {
    StartCoroutine(FlyMoneyRoutine(moneyAmount, time, startPosition));
}

void GameManager::FlyGems(int gemsAmount, float time, glm::vec3 startPosition) {
    StartCoroutine(FlyGemsRoutine(gemsAmount, time, startPosition));
}

// Parameters are taken by value, so the coroutine keeps its own copies across the waits.
engine::Routine GameManager::FlyMoneyRoutine(int moneyAmount, float time, glm::vec3 startPosition) {
    Hollowbean::AudioManager::PlaySound(AudioClips::MoneyAcquiredSound());
    const int count = std::min(moneyAmount, kMaxShowerFlies);
    // Spreads the icons over the given time: 50 coins in 1 second become 20 flies 0.05 seconds
    // apart. The test avoids dividing by zero; an amount of zero or less plays only the sound.
    const float step = count > 0 ? time / static_cast<float>(count) : 0;
    for (int i = 0; i < count; ++i) {
        ShowMoneyFly(0, startPosition, false, 0, MONEY_FLY_POOLING_ID);
        co_await engine::WaitForSeconds(step);
    }
}

engine::Routine GameManager::FlyGemsRoutine(int gemsAmount, float time, glm::vec3 startPosition) {
    Hollowbean::AudioManager::PlaySound(AudioClips::MoneyAcquiredSound());
    const int count = std::min(gemsAmount, kMaxShowerFlies);
    const float step = count > 0 ? time / static_cast<float>(count) : 0;
    for (int i = 0; i < count; ++i) {
        // The start is passed as a screen position here, while GemsFlyAwayRoutine passes a world
        // position.
        ShowGemsFly(0, startPosition, false, 0, GEM_FLY_POOLING_ID);
        co_await engine::WaitForSeconds(step);
    }
}

void GameManager::ShowIdleGems(int value, glm::vec3 position) {
    ShowGemsFlyAway(value, position);
}

void GameManager::ShowGemsFlyAway(int amount, glm::vec3 position) {
    if (amount <= 0) return;
    StartCoroutine(GemsFlyAwayRoutine(amount, position));
}

engine::Routine GameManager::GemsFlyAwayRoutine(int amount, glm::vec3 position) {
    // Below 6, one icon per gem. From 6 on, the coin curve of the table pay-outs sets the number,
    // rounded to a whole icon; with its default keys, 100 gems show 15.
    const int n =
        amount < 6
            ? amount
            : static_cast<int>(std::nearbyint(TablleMoneyToCoinsCurve_.Evaluate(static_cast<float>(amount))));
    for (int i = 0; i < n; ++i) {
        ShowGemsFly(0, position, true, 0, GEM_FLY_POOLING_ID);
        // The first wait is separate because dividing by i would fail at 0. The waits run 0.01,
        // 0.02, 0.015 seconds and then shrink towards 0.01.
        co_await engine::WaitForSeconds(i == 0 ? 0.01f : 0.01f + 0.01f / static_cast<float>(i));
    }
}

}  // namespace Hollowbean
