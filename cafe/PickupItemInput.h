#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Descriptor.h"
#include "engine/input/Physics.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace Hollowbean {

class CoffeeTable;

// The café's one tap router: rays from the main camera through the pointer, handed to pickups, the
// VIP figure, the side businesses and the tables. A tap, a finger held still (repeating after a
// cooldown) and a swipe are handled apart. It never asks the UI: covered floor has its colliders off.
class PickupItemInput : public engine::Component {
    ENGINE_COMPONENT(PickupItemInput)
  public:
    static constexpr const char* CHARGING = "charging";
    static constexpr const char* COLLECTING = "collecting";
    static constexpr float kRayLength = 100;
    static constexpr float kEffectDistance = 10;

    engine::LayerMask PickupMask_ = engine::LayerMask::Nothing();
    engine::LayerMask TableMask_ = engine::LayerMask::Nothing();
    engine::LayerMask FloorMask_ = engine::LayerMask::Nothing();
    // Seconds between repeated collections, by seconds the finger has been held still.
    engine::AnimationCurve CooldownBetweenClicks_;
    float MaxDistanceForStaticTouch_ = 1;  // screen pixels a frame
    engine::Handle<engine::TrailRenderer> trailEffect_;
    engine::Handle<engine::ParticleSystem> tapEffect_;

    glm::vec3 lastTouchPosition_{0};
    float holdDurationSinceStatic_ = 0;
    float currentCooldown_ = 0;
    std::string currentState;
    engine::RaycastHit hitInfo_;
    // How a hit table's pile is collected: its PickupMoney unless set (tests count collections here).
    std::function<bool(CoffeeTable*)> collectTable;

    // "collecting" shows the finger trail; anything else hides it.
    void ToState(const std::string& state);
    void AddTapEffect();

    void Start() override;
    void Update() override;

  private:
    enum class Mode { Tap, Hold, Swipe };
    // False when the frame had to stop (the line is written).
    bool Route(glm::vec2 pointer);
    bool Cast(const engine::Ray& ray, engine::LayerMask mask);
    // The pickup or VIP under the ray; for a tap or a swipe also the side businesses.
    bool HitPickups(const engine::Ray& ray, Mode mode);
    bool HitTables(const engine::Ray& ray);
    void SideBusinessTap(engine::GameObject* hit);
    void Collect(CoffeeTable* table);
};

}  // namespace Hollowbean
