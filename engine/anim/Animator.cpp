/*
 * Runs an animator's state machine and a simpler player of single clips. Both enlist in Awake and
 * are then driven through Step, which advances the time, fires the events passed and applies the
 * pose last; an animator takes at most one transition in between. Parameter values sit in params_
 * at the same indices as the controller's parameters, so the setters call Bind, which resets the
 * animator when the two counts differ, before they write. Events can disable or destroy the
 * component or change what it plays, so both steps look again after firing them.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"

namespace engine {

// Described by hand so that the field is called "speed", without the member's underscore.
ENGINE_DESCRIBE(Animator, Component, ENGINE_FIELD(controller),
                ::engine::MakeField<Self>("speed", &Self::speed_))
ENGINE_DESCRIBE(Animation, Component, ENGINE_FIELD(clip), ENGINE_FIELD(clips),
                ENGINE_FIELD(playAutomatically))

// ---- Animator --------------------------------------------------------------------------------

void Animator::Awake() {
    AnimationSystem::Track(this);
}

void Animator::OnEnable() {
    Reset();
}

void Animator::Reset() {
    params_.clear();
    // State -1 means nothing to play. It is set before the controller test, so an animator without
    // a controller ends up there and Step leaves it alone.
    state_ = -1;
    time_ = 0;
    if (!controller) return;
    for (const auto& p : controller->parameters) params_.push_back({p.defaultFloat, p.defaultBool});
    Enter(controller->entryIndex(), 0);
}

// A controller given by code after the animator was enabled starts at its first use.
void Animator::Bind() {
    if (controller && params_.size() != controller->parameters.size()) Reset();
}

Animator::Param Animator::Value(int i) const {
    // The getters are const and can't call Bind, so they may run before params_ is filled. The
    // index must come from ParamIndex, which has checked the controller.
    if (i < static_cast<int>(params_.size())) return params_[i];
    const auto& p = controller->parameters[i];  // not started yet: the default
    return {p.defaultFloat, p.defaultBool};
}

void Animator::Enter(int state, double time) {
    state_ = state;
    time_ = time;
}

// Returns -1 after a warning when the controller, the name or the type doesn't fit; setters then
// do nothing and getters give false or 0. The type matters because bools and triggers share
// Param::b, and a call for one must not touch the other. `op` is only used in the message.
int Animator::ParamIndex(const std::string& name, AnimatorControllerParameterType type,
                         const char* op) const {
    if (!controller) {
        Log::Warning(std::string("Animator.") + op + "(\"" + name + "\") on \"" + gameObject()->name() +
                     "\": it has no controller");
        return -1;
    }
    const int i = controller->FindParameter(name);
    if (i < 0 || controller->parameters[i].type != type) {
        Log::Warning(std::string("Animator.") + op + ": the controller \"" + controller->name() + "\" of \"" +
                     gameObject()->name() + "\" has no " +
                     (type == AnimatorControllerParameterType::Trigger ? "trigger"
                      : type == AnimatorControllerParameterType::Bool  ? "bool"
                                                                       : "float") +
                     " parameter \"" + name + "\"");
        return -1;
    }
    return i;
}

void Animator::SetTrigger(const std::string& name) {
    Bind();
    if (int i = ParamIndex(name, AnimatorControllerParameterType::Trigger, "SetTrigger"); i >= 0)
        params_[i].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    Bind();
    if (int i = ParamIndex(name, AnimatorControllerParameterType::Trigger, "ResetTrigger"); i >= 0)
        params_[i].b = false;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    const int i = ParamIndex(name, AnimatorControllerParameterType::Trigger, "IsTriggerSet");
    return i >= 0 && Value(i).b;
}
void Animator::SetBool(const std::string& name, bool value) {
    Bind();
    if (int i = ParamIndex(name, AnimatorControllerParameterType::Bool, "SetBool"); i >= 0)
        params_[i].b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const int i = ParamIndex(name, AnimatorControllerParameterType::Bool, "GetBool");
    return i >= 0 && Value(i).b;
}
void Animator::SetFloat(const std::string& name, float value) {
    Bind();
    if (int i = ParamIndex(name, AnimatorControllerParameterType::Float, "SetFloat"); i >= 0)
        params_[i].f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const int i = ParamIndex(name, AnimatorControllerParameterType::Float, "GetFloat");
    return i >= 0 ? Value(i).f : 0;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    Bind();
    const int s = controller ? controller->FindState(stateName) : -1;
    if (s < 0) {
        Log::Error("Animator.Play: \"" + gameObject()->name() + "\" has no state \"" + stateName + "\"");
        return;
    }
    const AnimationClip* clip = controller->states[s].motion.get();
    // Turns the fraction into seconds: 0.5 of a 2-second clip starts at 1.0. Without a clip there
    // is no length to scale by, so the number is taken as it is.
    Enter(s, clip ? static_cast<double>(normalizedTime) * clip->length() : normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (!controller || state_ < 0) return info;
    const AnimatorState& s = controller->states[state_];
    info.name = s.name;
    const AnimationClip* clip = s.motion.get();
    info.length = clip ? clip->length() : 0;
    // A state without a clip (or with an empty one) counts as finished once any time has passed.
    info.normalizedTime =
        info.length > 0 ? static_cast<float>(time_ / info.length) : (time_ > 0 ? 1.0f : 0.0f);
    return info;
}

// All conditions must hold. A transition without any passes, so one with just an exit time fires
// on time alone. Entry k of parameterIndices belongs to condition k.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        const int p = t.parameterIndices[k];
        // An unresolved parameter blocks the transition. This also covers the trigger loop in
        // Step, which uses the same indices without testing them.
        if (p < 0 || p >= static_cast<int>(params_.size())) return false;
        const auto& c = t.conditions[k];
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!params_[p].b) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (params_[p].b) return false;
                break;
            case AnimatorConditionMode::Greater:
                // Written as a negated comparison so that a NaN value fails the condition; the
                // same goes for Less.
                if (!(params_[p].f > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(params_[p].f < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::Update(float deltaTime) {
    Step(deltaTime);
}

void Animator::Step(float deltaTime) {
    Bind();
    if (!controller || state_ < 0) return;
    const AnimatorController& c = *controller;
    // Taken before any event fires, since an event may destroy this component. The handle then
    // tells so without touching the object.
    Handle<Animator> self(this);
    GameObject& go = *gameObject();
    {
        const AnimatorState& s = c.states[state_];
        const double from = time_;
        time_ += static_cast<double>(deltaTime) * speed_ * s.speed;
        if (const AnimationClip* clip = s.motion.get()) {
            const bool goOn = anim_detail::FireEvents(go, *clip, from, time_,
                                                      [&] { return self && go.activeInHierarchy(); });
            // The component may be gone by now, so no member may be read or written on this path.
            if (!goOn) return;
        }
    }
    // Any-state transitions first, then the current state's own, each in authored order; one a step.
    const float normalized = GetCurrentAnimatorStateInfo().normalizedTime;
    // The first pass takes only transitions with fromIndex -1, the second only those leaving the
    // current state. An any-state transition thus wins over the state's own, wherever it stands in
    // the list.
    for (int pass = 0; pass < 2; ++pass) {
        bool moved = false;
        for (const auto& t : c.transitions) {
            if (pass == 0 ? t.fromIndex != -1 : t.fromIndex != state_) continue;
            if (t.toIndex < 0) continue;
            if (pass == 0 && !t.canTransitionToSelf && t.toIndex == state_) continue;
            // The normalized time isn't wrapped, so the exit time is a threshold and not a moment:
            // 0.9 on a 2-second clip lets the transition through from 1.8 seconds on, in later
            // loops too.
            if (t.hasExitTime && normalized < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are consumed only once the whole transition is accepted, and only those it
            // names. One that failed on another condition leaves its triggers set for later steps.
            for (size_t k = 0; k < t.conditions.size(); ++k) {
                const int p = t.parameterIndices[k];
                if (c.parameters[p].type == AnimatorControllerParameterType::Trigger) params_[p].b = false;
            }
            // The new state starts at 0; time by which the old one overshot is not carried over.
            Enter(t.toIndex, 0);
            moved = true;
            break;
        }
        if (moved) break;
    }
    // Looked up again because an event or a transition may have changed the state. After a
    // transition the new state's first pose therefore shows in the same step.
    if (const AnimationClip* clip = c.states[state_].motion.get())
        anim_detail::ApplyClip(go, *clip, anim_detail::ClipTime(*clip, time_));
}

// ---- Animation -------------------------------------------------------------------------------

void Animation::Awake() {
    AnimationSystem::Track(this);
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    playing_ = nullptr;
}

AnimationClip* Animation::GetClip(const std::string& clipName) const {
    // Accepts the full name or the part after the last slash, so "hero/walk" answers to "walk" as
    // well. The default clip is tried first, then the others in order, and the first match wins.
    auto matches = [&](const AssetRef<AnimationClip>& c) {
        if (!c) return false;
        const std::string& n = c->name();
        const size_t slash = n.rfind('/');
        return n == clipName || (slash != std::string::npos && n.substr(slash + 1) == clipName);
    };
    if (matches(clip)) return clip.get();
    for (const auto& c : clips)
        if (matches(c)) return c.get();
    return nullptr;
}

bool Animation::Play() {
    if (!clip) {
        Log::Error("Animation.Play: \"" + gameObject()->name() + "\" has no default clip");
        return false;
    }
    playing_ = clip.get();
    // Playing a clip that is already running starts it over.
    time_ = 0;
    return true;
}

bool Animation::Play(const std::string& clipName) {
    AnimationClip* c = GetClip(clipName);
    if (!c) {
        Log::Error("Animation.Play: \"" + gameObject()->name() + "\" has no clip \"" + clipName + "\"");
        return false;
    }
    playing_ = c;
    time_ = 0;
    return true;
}

void Animation::Stop() {
    playing_ = nullptr;
}

bool Animation::IsPlaying(const std::string& clipName) const {
    // The null test matters: an unknown name makes GetClip return null, which would otherwise
    // equal an idle player's playing_.
    return playing_ && playing_ == GetClip(clipName);
}

void Animation::Step(float deltaTime) {
    if (!playing_) return;
    // A copy, because an event may change playing_ while this clip's events are firing.
    AnimationClip* c = playing_;
    Handle<Animation> self(this);
    GameObject& go = *gameObject();
    const double from = time_;
    time_ += deltaTime;
    if (!anim_detail::FireEvents(go, *c, from, time_, [&] { return self && go.activeInHierarchy(); })) return;
    if (playing_ != c) return;  // an event played or stopped something else
    // An event that restarted this same clip passes the check above, and the pose is then taken at
    // the time it reset.
    anim_detail::ApplyClip(go, *c, anim_detail::ClipTime(*c, time_));
    // Stops only after the pose is applied, so a clip that doesn't loop still gets its pose for
    // the step that ends it.
    if (!c->loop && time_ >= c->length()) playing_ = nullptr;
}

}  // namespace engine
