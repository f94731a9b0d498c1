#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class ParticleSystem;
namespace ui {
class Text;
}
}  // namespace engine

namespace Hollowbean {

enum class ImpressionType : int { standard = 0, positive = 1, negative = 2 };

// A screen point for the floor's feedback: a world position is projected by the main camera, a
// screen position (pixels, origin bottom left) is used as it is.
glm::vec3 FeedbackScreenPoint(glm::vec3 position, bool isWorldPosition);
// Moves a feedback object to a point: a UI object through its rect, so the layout keeps the place.
void PlaceFeedback(engine::GameObject& object, glm::vec3 position);

// A pooled icon that flies to a HUD counter. The flight runs in real time, so a fast game speed
// does not shorten it; only the delay before it runs in game time.
class Fly : public engine::Component {
    ENGINE_COMPONENT(Fly)
  public:
    float Duration_ = 1;
    bool DestroyOnComplete_ = true;
    engine::AnimationCurve Modifier_ = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve Scale_ = engine::AnimationCurve::Linear(0, 1, 1, 1);

    // Runs once when the flight ends, then is cleared.
    const std::function<void()>& OnComplete() const { return onComplete_; }
    void set_OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    // Activates the icon and flies it from where it stands to `target` after `delay` game seconds.
    void FlyTo(glm::vec3 target, float delay);
    bool IsFlying() const { return flying_; }

  private:
    engine::Routine FlyRoutine(glm::vec3 target, float delay);
    void Step(glm::vec3 from, glm::vec3 target, glm::vec3 base, float t);

    std::function<void()> onComplete_;
    bool flying_ = false;
    glm::vec3 baseScale_{1};
};

// A pooled floating text over the floor; its animation's last event deactivates it.
class Floater : public engine::Component {
    ENGINE_COMPONENT(Floater)
  public:
    engine::Handle<engine::ui::Text> Text_;
    engine::Handle<engine::Animator> Animator_;
    engine::Color StandardColor_ = engine::Color::White();
    engine::Color PositiveColor_{0, 1, 0, 1};
    engine::Color NegativeColor_{1, 0, 0, 1};
    engine::Color DefaultColor_ = engine::Color::White();
    std::string Prefix_;

    void InitFloater(const std::string& text, glm::vec3 position, ImpressionType type, bool isWorldPosition);
    // The floater animation's end event.
    void Evt_DisableGO();
};

// A pooled particle effect: the system it plays, its own one unless another is named.
class ParticleSystemControl : public engine::Component {
    ENGINE_COMPONENT(ParticleSystemControl)
  public:
    engine::Handle<engine::ParticleSystem> particleSystem_;

    // Read before the copy ever woke too (pools hand out sleeping copies).
    engine::ParticleSystem* ParticleSystem();
    void Awake() override;
    // A burst that has died hands its copy back to the pool.
    void Update() override;
};

// Hides the HUD's like icon while a popup is open or the map is shown. Its routine runs on the game
// manager, so it goes on while the hider's own object is inactive and ends with the café.
class LikeFlyHider : public engine::Component {
    ENGINE_COMPONENT(LikeFlyHider)
  public:
    engine::Handle<engine::GameObject> Image_;
    void Awake() override;

  private:
    static engine::Routine HideWhileCovered(engine::Handle<engine::GameObject> image);
};

// Drifts right at 20 units a second with a vertical sine bob, starting over once past x 340.
class SinWaveTransform : public engine::Component {
    ENGINE_COMPONENT(SinWaveTransform)
  public:
    float sinx = 0, siny = 0, sinz = 0;
    float timeTest = 0;
    float startTransformX = 0, startTransformY = 0, startTransformZ = 0;
    void Start() override;
    void Update() override;
};

// Spins about its own y axis.
class SmigloRotator : public engine::Component {
    ENGINE_COMPONENT(SmigloRotator)
  public:
    float Speed_ = 0;  // degrees a second
    void Update() override;
};

// Keeps its forward axis on the main camera.
class BillboardGlow : public engine::Component {
    ENGINE_COMPONENT(BillboardGlow)
  public:
    void Update() override;
};

}  // namespace Hollowbean
