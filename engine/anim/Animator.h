#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

// What the animator is playing now.
struct AnimatorStateInfo {
    std::string name;          // empty when the animator has no state
    float normalizedTime = 0;  // 0 at entry, 1 at the end of the clip, above 1 after it (or looping)
    float length = 0;          // seconds of the state's clip
    bool IsName(const std::string& stateName) const { return name == stateName; }
};

// Plays an AnimatorController: parameters, states with clips, transitions on parameters and exit
// time, animation events. Advances at the engine's animation step by scaled time × speed.
// Transitions are instant (no cross-fade); a trigger stays set until a transition consumes it.
// Every time it is enabled (the object activated, or the component enabled) it starts again in its
// entry state with the default parameter values.
class Animator : public Component {
    ENGINE_COMPONENT(Animator)
  public:
    AssetRef<AnimatorController> controller;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Set and not yet consumed by a transition.
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // Jumps to a state (its pose applies at the next step, or at once with a manual Update).
    void Play(const std::string& stateName, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

    float speed() const { return speed_; }
    void set_speed(float value) { speed_ = value; }

    // A manual step: advances by `deltaTime` seconds (× speed), fires the events passed and applies
    // the pose now.
    using Component::Update;
    void Update(float deltaTime);

    void OnEnable() override;
    void Awake() override;

  private:
    struct Param {
        float f = 0;
        bool b = false;  // bool value, or a trigger that is set
    };
    int ParamIndex(const std::string& name, AnimatorControllerParameterType type, const char* op) const;
    void Reset();
    void Bind();
    Param Value(int i) const;
    void Enter(int state, double time);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void Step(float deltaTime);
    friend struct AnimationSystem;

    float speed_ = 1;
    int state_ = -1;
    double time_ = 0;  // seconds in the current state, unwrapped
    std::vector<Param> params_;
};

// A plain clip player: plays one of its clips from the start, once or looping.
class Animation : public Component {
    ENGINE_COMPONENT(Animation)
  public:
    AssetRef<AnimationClip> clip;                // the default clip
    std::vector<AssetRef<AnimationClip>> clips;  // others it can play by name
    bool playAutomatically = true;               // play the default clip each time it is enabled

    // From the start; false (and an error line) without such a clip.
    bool Play();
    bool Play(const std::string& clipName);  // the asset's name, or its last path segment
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& clipName) const;
    AnimationClip* GetClip(const std::string& clipName) const;
    // Seconds played of the current clip.
    float time() const { return static_cast<float>(time_); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct AnimationSystem;
    void Step(float deltaTime);

    AnimationClip* playing_ = nullptr;  // assets live as long as the content library
    double time_ = 0;
};

}  // namespace engine
