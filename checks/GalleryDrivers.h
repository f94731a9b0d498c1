#pragma once
// The gallery scene (content/scenes/gallery.json) puts each presentation part through its paces
// with these small drivers; nothing else uses them.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PathSpline.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"

namespace checks {

// Fires a trigger every `interval`, flips a bool every `boolInterval`, and shows the state.
class GalleryAnimatorDriver : public engine::Component {
    ENGINE_COMPONENT(GalleryAnimatorDriver)
  public:
    engine::Handle<engine::Animator> animator;
    std::string trigger;
    float interval = 1;
    float firstAt = 0.5f;
    std::string boolName;
    float boolInterval = 0;
    engine::Handle<engine::TextLabel> label;
    void Update() override;

  private:
    float clock_ = 0;
    float nextTrigger_ = -1;
    float nextBool_ = -1;
};

// Fades and scales its target back and forth with tweens.
class GalleryTweenDriver : public engine::Component {
    ENGINE_COMPONENT(GalleryTweenDriver)
  public:
    engine::Handle<engine::SpriteRenderer> fadeTarget;
    engine::Handle<engine::GameObject> scaleTarget;
    float duration = 0.6f;
    void Start() override;

  private:
    engine::Routine Loop(engine::Handle<GalleryTweenDriver> self);
};

// Emits a burst from a particle system every `interval`.
class GalleryBurstDriver : public engine::Component {
    ENGINE_COMPONENT(GalleryBurstDriver)
  public:
    engine::Handle<engine::ParticleSystem> system;
    int count = 8;
    float interval = 1;
    float firstAt = 0.3f;
    void Update() override;

  private:
    float clock_ = 0;
    float next_ = -1;
};

// Walks its object along a path and back, turned along it, dotting the path once.
class GalleryPathMover : public engine::Component {
    ENGINE_COMPONENT(GalleryPathMover)
  public:
    engine::Handle<engine::PathSpline> path;
    float duration = 2;
    std::string dotSprite;
    int dots = 24;
    void Start() override;
    void Update() override;

  private:
    float progress_ = 0;
    bool forward_ = true;
};

// Plays its effects in turn at a random pitch, keeps the music going, and reports what sounds.
class GalleryAudioDriver : public engine::Component {
    ENGINE_COMPONENT(GalleryAudioDriver)
  public:
    std::vector<engine::Handle<engine::AudioSource>> effects;
    engine::Handle<engine::AudioSource> music;
    engine::Handle<engine::GameObject> icon;
    engine::Handle<engine::TextLabel> label;
    float interval = 0.4f;
    void Update() override;

  private:
    float clock_ = 0;
    float next_ = 0.2f;
    int played_ = 0;
};

// Moves to the next language every `interval`.
class GalleryLanguageSwitcher : public engine::Component {
    ENGINE_COMPONENT(GalleryLanguageSwitcher)
  public:
    float interval = 2;
    float firstAt = 1;
    void Update() override;

  private:
    float clock_ = 0;
    float next_ = -1;
};

}  // namespace checks
