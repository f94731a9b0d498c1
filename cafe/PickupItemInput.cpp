/*
 * Each frame the pointer becomes one ray, which is cast in turn against the floor, pickup and
 * table masks. Update drops pointers outside the screen, and Route picks tap, hold or swipe from
 * the button state and the distance moved since the last pressed frame. Pickups are tried before
 * tables, and a false from either ends the frame with the timers and last position unchanged,
 * after which Update logs the error. The casts share hitInfo_, so a result must be read before the
 * next cast.
 */
#include "cafe/PickupItemInput.h"

#include "cafe/CoffeeTable.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "cafe/PickupItem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "features/boosts/IgnoredVIP.h"
#include "features/daily/CakeShop.h"
#include "features/daily/CoffeeToGo.h"
#include "features/tutorials/GlobalTutorial.h"
#include "foundation/PopUpManager.h"

namespace Hollowbean {

ENGINE_DESCRIBE(PickupItemInput, engine::Component, ENGINE_FIELD(PickupMask_), ENGINE_FIELD(TableMask_),
                ENGINE_FIELD(FloorMask_), ENGINE_FIELD(CooldownBetweenClicks_),
                ENGINE_FIELD(MaxDistanceForStaticTouch_), ENGINE_FIELD(trailEffect_),
                ENGINE_FIELD(tapEffect_), ENGINE_FIELD(currentState), ENGINE_METHOD(ToState),
                ENGINE_METHOD(AddTapEffect))

namespace {
constexpr const char* kRouteError = "ScreenPointToRay error ";
}

void PickupItemInput::Start() {
    // Held longer than the curve's last key: keep its last interval.
    CooldownBetweenClicks_.postWrapMode = engine::WrapMode::ClampForever;
}

void PickupItemInput::ToState(const std::string& state) {
    currentState = state;
    if (engine::TrailRenderer* trail = trailEffect_.get())
        trail->gameObject()->SetActive(state == COLLECTING);
}

// Emits nothing unless the state is exactly "charging". Route has by then moved the effect under
// the pointer, if the ray met the floor.
void PickupItemInput::AddTapEffect() {
    if (engine::ParticleSystem* tap = tapEffect_.get(); tap && currentState == CHARGING) tap->Emit(1);
}

void PickupItemInput::Update() {
    const glm::vec2 pointer = engine::Input::mousePosition();
    const glm::vec2 screen = engine::Camera::ScreenSize();
    // The comparisons are strict, so a pointer at exactly 0 or at the screen size counts as
    // outside. Such a frame skips Route altogether: a release out there does not reset the hold
    // timers.
    if (!(pointer.x > 0 && pointer.x < screen.x && pointer.y > 0 && pointer.y < screen.y)) return;
    if (!Route(pointer)) engine::Log::Error(kRouteError);
}

bool PickupItemInput::Cast(const engine::Ray& ray, engine::LayerMask mask) {
    return engine::Physics::Raycast(ray, hitInfo_, kRayLength, mask);
}

bool PickupItemInput::Route(glm::vec2 pointer) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(pointer);

    // The floor hit is only a condition. The effects go to a point kEffectDistance along the ray,
    // not to the hit point, and off the floor they stay where they were.
    if (Cast(ray, FloorMask_)) {
        const glm::vec3 at = ray.GetPoint(kEffectDistance);
        if (engine::ParticleSystem* tap = tapEffect_.get()) tap->transform().set_position(at);
        if (engine::TrailRenderer* trail = trailEffect_.get()) trail->transform().set_position(at);
    }

    if (engine::Input::GetMouseButtonDown()) {
        // The trail has just been moved to the new touch; clearing it now drops the streak from
        // where the last touch ended.
        if (engine::TrailRenderer* trail = trailEffect_.get()) trail->Clear();
        // True also when no pickup was hit, and a pickup does not shield what lies behind it: one
        // tap can take a pickup and a table's pile.
        if (!HitPickups(ray, Mode::Tap)) return false;
        if (Cast(ray, TableMask_)) {
            engine::GameObject* hit = hitInfo_.gameObject();
            CoffeeTable* table = hit ? hit->GetComponent<CoffeeTable>() : nullptr;
            if (!table) return false;  // every collider on the table layer belongs to a table
            Collect(table);
        }
        AddTapEffect();
        holdDurationSinceStatic_ = 0;
        // With no cooldown left, the first still frame after the tap collects at once.
        currentCooldown_ = 0;
    } else if (engine::Input::GetMouseButton()) {
        // Measured against the previous pressed frame, not the start of the touch, so a slow drag
        // counts as still. With the default limit of 1, half a pixel a frame is a hold and exactly
        // one pixel is a swipe.
        const bool still = glm::distance(pointer, glm::vec2(lastTouchPosition_)) < MaxDistanceForStaticTouch_;
        if (still) {
            if (currentCooldown_ <= 0) {
                if (!HitPickups(ray, Mode::Hold) || !HitTables(ray)) return false;
                // If the curve gives 0.5 and frames last 0.25 s, the cooldown falls to 0.25 in
                // this frame and to 0 in the next, so the frame after that collects again.
                currentCooldown_ = CooldownBetweenClicks_.Evaluate(holdDurationSinceStatic_);
            }
            // Unscaled time keeps the repeat rate the same when the game's time scale changes.
            const float dt = engine::Time::unscaledDeltaTime();
            currentCooldown_ -= dt;
            holdDurationSinceStatic_ += dt;
        } else {
            // A swipe has no cooldown and collects on each frame it moves. Clearing both timers
            // makes a finger that then stops collect at once and start again from the curve's
            // beginning.
            if (!HitPickups(ray, Mode::Swipe) || !HitTables(ray)) return false;
            holdDurationSinceStatic_ = 0;
            currentCooldown_ = 0;
        }
    } else {
        holdDurationSinceStatic_ = 0;
        currentCooldown_ = 0;
        return true;
    }
    lastTouchPosition_ = glm::vec3(pointer, 0);
    return true;
}

// True means the frame may go on, also when the ray met nothing. False means a hit without an
// object, or a hitbox whose pickup is gone. Pickups and the VIP react in all three modes; the mode
// matters only for the side businesses.
bool PickupItemInput::HitPickups(const engine::Ray& ray, Mode mode) {
    if (!Cast(ray, PickupMask_)) return true;
    engine::GameObject* hit = hitInfo_.gameObject();
    if (!hit) return false;
    if (auto* hitbox = hit->GetComponent<PickupItemHitbox>()) {
        PickupItem* target = hitbox->Target();
        if (!target) return false;
        target->Clicked();
    } else if (hit->GetComponent<IgnoredVIP>()) {
        IgnoredVIP::Click();
    }
    // Hold matches neither branch, so a resting finger does not reach the side businesses.
    if (mode == Mode::Tap) {
        SideBusinessTap(hit);
    } else if (mode == Mode::Swipe) {
        // A swipe only gathers prizes that wait; it never opens a screen.
        if (auto* stand = hit->GetComponent<CoffeeToGo>()) stand->PickupMoney();
        if (auto* shop = hit->GetComponent<CakeShop>()) shop->PickupMoney();
    }
    return true;
}

// Unlike the tap path in Route, a hit object without a CoffeeTable is passed over and does not
// stop the frame.
bool PickupItemInput::HitTables(const engine::Ray& ray) {
    if (!Cast(ray, TableMask_)) return true;
    engine::GameObject* hit = hitInfo_.gameObject();
    if (!hit) return false;
    if (CoffeeTable* table = hit->GetComponent<CoffeeTable>()) Collect(table);
    return true;
}

void PickupItemInput::Collect(CoffeeTable* table) {
    if (collectTable)
        collectTable(table);
    else
        table->PickupMoney();
}

void PickupItemInput::SideBusinessTap(engine::GameObject* hit) {
    const auto floorFree = [] {
        return PopUpManager::HowManyPopUpsOpen() == 0 && GameProgress::IsTutorialFinished() &&
               !GlobalTutorial::IsTutorialRunning();
    };
    const auto mapShown = [] {
        GameManager* gm = GameManager::Instance();
        return gm && (gm->IsMap() || gm->IsMapLoading());
    };
    const int town = GameManager::CurrentWorld();
    if (auto* stand = hit->GetComponent<CoffeeToGo>(); stand && floorFree()) {
        // The first match wins: a waiting prize, then a bought stand whose day has passed, and
        // last the pop-up, which stays shut while the map is shown or loading. With no Instance()
        // the second test fails and the tap falls through to the third.
        if (CoffeeToGo::IsPrizeWating())
            stand->PickupMoney();
        else if (CoffeeToGo* own = CoffeeToGo::Instance();
                 GameProgress::GetCoffeeToGoBought(town) && own && own->IsDayPassed())
            stand->PickupMoney();
        else if (!mapShown())
            PopUpManager::Open(PopUpManager::PopUpType::coffeeToGo);
    }
    if (auto* shop = hit->GetComponent<CakeShop>(); shop && floorFree()) {
        if (CakeShop::IsPrizeWating())
            shop->PickupMoney();
        else if (CakeShop* own = CakeShop::Instance();
                 GameProgress::GetCakeShopBought(town) && own && own->TimeToPrizePased())
            shop->PickupMoney();
        else if (!mapShown())
            PopUpManager::Open(PopUpManager::PopUpType::cakeShop);
    }
}

}  // namespace Hollowbean
