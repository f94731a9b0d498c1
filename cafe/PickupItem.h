#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Descriptor.h"
#include "features/boosts/BoostController.h"

namespace engine {
class Animator;
class PathSpline;
class SphereCollider;
}  // namespace engine

class SplineWalker;

namespace Hollowbean {

// A flying boost: it rides its road until it is tapped or its lifetime runs out, then plays its
// appearance's "Ending" clip, whose event comes back to StartBoost.
class PickupItem : public engine::Component {
    ENGINE_COMPONENT(PickupItem)
  public:
    enum class PickupItemType : int { COIN = 0, BOOST = 1 };

    // No bodies are authored, so the push is never given; the ranges stay for the editor data.
    float InitForceMulitplier_ = 10;
    glm::vec2 XForceRange_{-1, 1};
    glm::vec2 YForceRange_{0, 1};
    glm::vec2 ZForceRange_{1, 2};
    engine::Handle<engine::GameObject> AppearanceParent_;
    engine::Handle<SplineWalker> SplineWalker_;
    PickupItemType pickupItemType_ = PickupItemType::BOOST;
    engine::Handle<engine::Animator> pickupMainAnimator_;
    float lifetime_ = 5;  // negative: never expires
    BoostController::BoostStats boostStats_;
    std::vector<engine::Handle<engine::GameObject>> appearances_;
    engine::Handle<engine::GameObject> newAppearance_;
    bool used_ = false;
    bool paused_ = false;
    bool ending_ = false;

    void SetupPickupBoost(float lifetime, const BoostController::BoostStats& boostType,
                          engine::PathSpline* road);
    void Clicked();
    void StartBoost();
    void DisableAllAppearances();
    int CheckForExistingAppearance(const std::string& name) const;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pause) override { paused_ = pause; }

  private:
    engine::Routine WaitForTutorialToFinish();
    void Expire();
};

// The tappable ball of a pickup. Every hitbox woken since the café built its pools is listed, so
// the floor can switch them all while something covers it.
class PickupItemHitbox : public engine::Component {
    ENGINE_COMPONENT(PickupItemHitbox)
  public:
    engine::Handle<PickupItem> Target_;
    PickupItem* Target() const { return Target_.get(); }

    static std::vector<engine::Handle<PickupItemHitbox>>& THISList();
    void SwitchCollider(bool value);

    void Awake() override;
};

// On an appearance: its clip's events reach the pickup it shows on.
class BoostAppearance : public engine::Component {
    ENGINE_COMPONENT(BoostAppearance)
  public:
    void SetupPickupItem(PickupItem* parent) { parent_ = parent; }
    PickupItem* Parent() const { return parent_.get(); }
    void Evt_BoostStart();
    void Evt_BoostDisappear();

  private:
    engine::Handle<PickupItem> parent_;
};

}  // namespace Hollowbean
