/*
 * Gives animator tests a ready scene: SetUp writes three clips, a controller and a scene that uses
 * them, loads it and keeps pointers to its parts. A test then sets parameters or plays a state,
 * moves time on with Steps, and reads State or the posed objects. The clip values are chosen so
 * that a pose after a few steps of 0.1 s is easy to work out.
 */
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Scenes.h"
#include "tests/support/Harness.h"

namespace anim_test {

// A lamp with a lid: idles, pops on a trigger (scale, lid alpha, sprite frames, a probe's described
// float and an event half-way), goes back to idle at the end of the pop; a bool lights it from any
// state, a float above 0.5 puts it to sleep.
class AnimatorTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        WriteContent("assets/anim/idle.json",
                     R"({"type": "AnimationClip", "fields": {"loop": true, "duration": 1,
            "tracks": [{"property": "localScale", "keys": [[0, [1, 1, 1]], [1, [1, 1, 1]]]}],
            "events": [{"time": 0.55, "functionName": "Add", "intParameter": 1}]}})");
        // The tracks run over 0.5 s, so 0.1 s in, a fifth of the way, the scale is 1.2, the lid's
        // alpha 0.8 and the probe's speed 2. The sprite changes at 0.25 s, between the steps at
        // 0.2 and 0.3.
        WriteContent("assets/anim/pop.json", R"({"type": "AnimationClip", "fields": {"duration": 0.5,
            "tracks": [
              {"property": "localScale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]]]},
              {"path": "lid", "component": "SpriteRenderer", "property": "alpha", "keys": [[0, 1], [0.5, 0]]},
              {"path": "lid", "property": "sprite", "keys": [[0, "sprites/a.svg"], [0.25, "sprites/b.svg"]]},
              {"component": "Probe", "property": "speed", "keys": [[0, 0], [0.5, 10]]}],
            "events": [{"time": 0.25, "functionName": "Ping"}]}})");
        WriteContent("assets/anim/lit.json",
                     R"({"type": "AnimationClip", "fields": {"duration": 1, "loop": true,
            "tracks": [{"path": "lid", "property": "color", "keys": [[0, "#ffcc00"], [1, "#ffcc00"]]}]}})");
        // The default level of 0.25 stays below the 0.5 threshold, so Idle is not left at once.
        // Lit may not enter itself: its bool stays on, unlike a trigger, and would otherwise
        // restart the state again and again. Sleep has no motion and is left only through the
        // any-state transition to Lit.
        WriteContent("assets/anim/lamp.json", R"({"type": "AnimatorController", "fields": {
            "parameters": [{"name": "Pop", "type": "trigger"}, {"name": "Lit", "type": "bool"},
                           {"name": "level", "type": "float", "defaultFloat": 0.25}],
            "states": [{"name": "Idle", "motion": "asset:anim/idle"}, {"name": "Pop", "motion": "asset:anim/pop"},
                       {"name": "Lit", "motion": "asset:anim/lit"}, {"name": "Sleep"}],
            "entryState": "Idle",
            "transitions": [
              {"from": "Idle", "to": "Pop", "conditions": [{"parameter": "Pop", "mode": "if"}]},
              {"from": "Pop", "to": "Idle", "hasExitTime": true, "exitTime": 1},
              {"from": "Idle", "to": "Sleep", "conditions": [{"parameter": "level", "mode": "greater", "threshold": 0.5}]},
              {"from": "*", "to": "Lit", "canTransitionToSelf": false, "conditions": [{"parameter": "Lit", "mode": "if"}]},
              {"from": "Lit", "to": "Idle", "conditions": [{"parameter": "Lit", "mode": "ifNot"}]}]}})");
        // The child must be called "lid", because the clips find it by that path.
        WriteContent("scenes/Lamp.json", R"({"objects": [{"name": "lamp", "components": [
            {"type": "Animator", "fields": {"controller": "asset:anim/lamp"}},
            {"type": "Probe", "fields": {"label": "lamp"}}],
            "children": [{"name": "lid", "components": [{"type": "SpriteRenderer"}]}]}]})");
        MakeEngine();
        // Switched off before the load, so that the probe's creation hooks stay out of the journal
        // and tests can compare its lines with event calls alone.
        testing_support::Probe::logHooks = false;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Lamp"));
        lamp_ = engine::GameObject::Find("lamp");
        ASSERT_NE(lamp_, nullptr);
        animator_ = lamp_->GetComponent<engine::Animator>();
        lid_ = lamp_->transform().Find("lid")->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    std::string State() const { return animator_->GetCurrentAnimatorStateInfo().name; }
    // Frames of 0.1 s, so that key and event times fall between frames.
    void Steps(int n) { Frames(n, 0.1); }

    // Plain pointers into the Lamp scene, not owned here; they must not be used after another
    // scene has replaced it.
    engine::GameObject* lamp_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::SpriteRenderer* lid_ = nullptr;
};

}  // namespace anim_test
