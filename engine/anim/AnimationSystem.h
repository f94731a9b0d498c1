#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"

namespace engine {

// Steps every animator, clip player, particle system and trail at the engine's animation step
// and draws the particles and trails into the scene's frame. It plugs itself into the running
// engine and renderer the first time a component of it wakes up, once per engine and renderer.
struct AnimationSystem {
    static void Track(Animator* a);
    static void Track(Animation* a);
    static void Track(ParticleSystem* p);
    static void Track(TrailRenderer* t);
    // The step itself (the engine calls it; tests may too).
    static void StepAll(float deltaTime);
};

}  // namespace engine
