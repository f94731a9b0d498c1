/*
 * Runs the cake shop's daily gem prize, from the wait through to the pickup. CalculateTimeForPrize
 * loads the current town's saved period start and starts WaitForPrize, which polls the clock until
 * oneDay has gone by and then hands the remote prize to AddGems. PickupMoney pays the gems out,
 * saves a new period start and starts the wait again. The label, the gem sprites and the shared
 * waiting flag all follow gemsAmount_, so changes to it go through AddGems.
 */
#include "features/daily/CakeShop.h"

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
#include "foundation/DDebug.h"
#include "foundation/NumberFormatter.h"
#include "shell/TownLook.h"

namespace {
struct CakeShopStatics {
    engine::Handle<CakeShop> instance;
    bool prizeWaiting = false;
};
CakeShopStatics& S() {
    return engine::ProcessState::Get<CakeShopStatics>();
}
using Hollowbean::GameManager;
using Hollowbean::GameProgress;
}  // namespace

ENGINE_DESCRIBE(CakeShop, engine::Component, ENGINE_FIELD(GemsAnimator_), ENGINE_FIELD(GemsValue_),
                ENGINE_FIELD(CakeShopAnimator_), ENGINE_FIELD(CakeShop_),
                ENGINE_FIELD(CakeShopEnabledTexture_), ENGINE_FIELD(CakeGuy_),
                ENGINE_FIELD(CakeGuyModelEnabledTexture_), ENGINE_FIELD(VipEffect_),
                ENGINE_FIELD(OnMoneyClaimed), ENGINE_METHOD(PickupMoney))

CakeShop* CakeShop::Instance() {
    return S().instance.get();
}
// Returns a reference, so callers can write the flag too; here AddGems derives it from gemsAmount_
// and PickupMoney clears it.
bool& CakeShop::IsPrizeWating() {
    return S().prizeWaiting;
}

void CakeShop::Awake() {
    S().instance = this;
    // Adding zero changes no amount but brings the waiting flag, label and sprites in line with
    // gemsAmount_, whatever the shared flag held before.
    AddGems(0);
}

void CakeShop::CalculateTimeForPrize() {
    const engine::DateTime stored = GameProgress::GetTimeStampForCakeShopTime(GameManager::CurrentWorld());
    Korvel::Helpers::DDebug::Log("█StartTime█ " + stored.ToDefaultText());
    startTime = stored;
    // The old wait is stopped first: two running loops would each call AddGems and pay the same
    // day twice.
    StopCoroutine(waitForPrize_);
    waitForPrize_ = StartCoroutine(WaitForPrize());
}

void CakeShop::SetTextureCakeShop() {
    // The current town's dress of the building and its baker; the authored art where it has none.
    const int town = GameManager::CurrentWorld();
    using Kind = ChangingAssets::type;
    if (auto* shop = CakeShop_.get()) {
        const std::string look = TownLook::Sprite(town, Kind::CakeShop, CakeShopEnabledTexture_);
        if (!look.empty()) shop->sprite = look;
    }
    if (auto* guy = CakeGuy_.get()) {
        const std::string look = TownLook::Sprite(town, Kind::CakeShopBaker, CakeGuyModelEnabledTexture_);
        if (!look.empty()) guy->sprite = look;
    }
}

engine::Routine CakeShop::WaitForPrize() {
    for (;;) {
        if (timeToPrizePased_) {
            co_await engine::WaitUntil([this] { return timeToPrizePased_; });
            // A negative remote prize would leave a debt on the building: it counts as none.
            AddGems(std::max(0, daily::RemoteInt("CakeShopPrize")));
            co_return;
        }
        const engine::DateTime now = engine::DateTimeNow();
        if (now < startTime) {
            // The clock went back past the period's start: the period starts again now, so a clock
            // moved forward and back neither stops prizes for the whole skew nor pays twice.
            GameProgress::SaveTimeStampForCakeShopTime(now, GameManager::CurrentWorld());
            startTime = GameProgress::GetTimeStampForCakeShopTime(GameManager::CurrentWorld());
        }
        currentSpanTime = now - startTime;
        // The flag is only acted on at the top of the next pass, so the prize lands five seconds
        // after it is set and up to about ten after the period ends. A span exactly equal to
        // oneDay counts as over.
        if (oneDay <= currentSpanTime) timeToPrizePased_ = true;
        co_await engine::WaitForSeconds(5);
    }
}

void CakeShop::AddGems(int amount) {
    gemsAmount_ += amount;
    IsPrizeWating() = gemsAmount_ > 0;
    if (gemsAmount_ > 0) {
        if (engine::GameObject* effect = VipEffect_.get()) {
            effect->SetActive(true);
            if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
        }
    }
    if (engine::Animator* pile = GemsAnimator_.get()) {
        pile->SetFloat("amount", 0);
        // On an inactive building the animation is skipped, while the label and sprites below are
        // still updated.
        if (gameObject()->activeInHierarchy()) StartCoroutine(AnimateGems("Happy", 0.1f));
    }
    if (engine::TextLabel* label = GemsValue_.get())
        label->text = gemsAmount_ <= 0 ? "" : NumberFormatter::FormatNumberToDisplay(gemsAmount_, true);
    HideShowGems(gemsAmount_ != 0);
}

void CakeShop::HideShowGems(bool state) {
    engine::Animator* pile = GemsAnimator_.get();
    if (!pile) return;
    const auto sprites = pile->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
    // Looks at the first sprite alone and takes the rest to match it, so switching one sprite
    // elsewhere would break this shortcut.
    if (sprites.empty() || !sprites.front() || sprites.front()->enabled() == state) return;
    for (engine::SpriteRenderer* s : sprites) s->set_enabled(state);
}

engine::Routine CakeShop::AnimateGems(std::string AnimationName, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The handle is read after the wait because the pile may have gone during the delay.
    if (engine::Animator* pile = GemsAnimator_.get()) pile->SetTrigger(AnimationName);
}

bool CakeShop::PickupMoney() {
    if (gemsAmount_ == 0) return false;
    if (engine::Animator* shop = CakeShopAnimator_.get()) shop->SetTrigger("Happy");
    if (engine::Animator* pile = GemsAnimator_.get()) {
        StartCoroutine(AnimateGems("Happy", 0.1f));
        pile->SetTrigger("Happy");
    }
    const glm::vec3 at = transform().position();
    if (GameManager* gm = GameManager::Instance()) {
        // Both calls need the full amount, so they come before AddGems takes gemsAmount_ back to
        // zero.
        gm->ShowIdleGems(gemsAmount_, at);
        gm->TablePaid(0, at, gemsAmount_, false);
    }
    GameProgress::SaveTimeStampForCakeShopTime(engine::DateTimeNow(), GameManager::CurrentWorld());
    // The flag and startTime must be reset before the loop restarts; with timeToPrizePased_ still
    // true, WaitForPrize would add another prize at once.
    timeToPrizePased_ = false;
    startTime = GameProgress::GetTimeStampForCakeShopTime(GameManager::CurrentWorld());
    IsPrizeWating() = false;
    StopCoroutine(waitForPrize_);
    waitForPrize_ = StartCoroutine(WaitForPrize());
    if (gemsAmount_ > 0) {
        AddGems(-gemsAmount_);
        if (engine::GameObject* effect = VipEffect_.get())
            if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Stop();
    }
    OnMoneyClaimed.Invoke();
    HideShowGems(gemsAmount_ != 0);
    return true;
}
