#pragma once
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/platform/Random.h"

namespace engine {

// A small sprite emitter: particles leave the object in a cone around `direction`, fall with
// `gravity`, shrink and fade towards their end colour, in scaled time. Drawn with the scene's
// sprites, sorted by layer, order and depth.
class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
  public:
    std::string sprite;  // content path
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;          // plays each time it is enabled
    glm::vec2 startLifetime{1, 1};    // seconds, min and max
    glm::vec2 startSpeed{2, 2};       // world units a second
    glm::vec2 startSize{0.3f, 0.3f};  // world units
    glm::vec2 startRotation{0, 0};    // degrees
    glm::vec2 angularVelocity{0, 0};  // degrees a second
    float endSize = 1;                // factor on the size at the end of a life
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float rateOverTime = 10;  // particles a second while emitting
    int burst = 0;            // particles emitted at once when it starts playing
    int maxParticles = 200;
    glm::vec3 direction{0, 1, 0};  // in the object's space
    float spreadAngle = 25;        // degrees either side of the direction, in the screen plane
    glm::vec3 gravity{0, 0, 0};    // world units a second squared
    bool worldSpace = true;        // false: particles move with the object
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Plays, stops emitting (live particles finish their lives) or clears this system and, with
    // `withChildren`, every system below it.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // From Play until Stop; a cycle that ends by itself (no loop) plays on until its last particle dies.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    struct Particle {
        glm::vec3 position{0};  // world, or the object's space when !worldSpace
        glm::vec3 velocity{0};
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float angularVelocity = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Awake() override;
    void OnEnable() override;

  private:
    friend struct AnimationSystem;
    void Step(float deltaTime);
    void EmitOne();
    template <class F>
    void ForSelfAndChildren(bool withChildren, F fn);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    Random random_{0};
};

// A fading ribbon along the recent path of its object.
class TrailRenderer : public Component {
    ENGINE_COMPONENT(TrailRenderer)
  public:
    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    bool emitting = true;
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Forgets the ribbon so far: the next point starts a new one.
    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }

    struct Point {
        glm::vec3 position{0};
        double born = 0;  // scaled time
    };
    const std::vector<Point>& points() const { return points_; }

    void Awake() override;

  private:
    friend struct AnimationSystem;
    void Step();
    std::vector<Point> points_;
};

}  // namespace engine
