#include "engine/anim/AnimationSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using anim_test::AnimatorTest;
using testing_support::Probe;

namespace {

// Switches its object off from an animation event.
class Switcher : public Component {
    ENGINE_COMPONENT(Switcher)
  public:
    void Evt_Off() { gameObject()->SetActive(false); }
};
ENGINE_DESCRIBE(Switcher, Component, ENGINE_METHOD(Evt_Off))

TEST_F(AnimatorTest, ATriggerMovesOnceAndIsConsumedThenExitTimeLeadsBack) {
    EXPECT_EQ(State(), "Idle");
    animator_->SetTrigger("Pop");
    EXPECT_TRUE(animator_->IsTriggerSet("Pop"));
    Steps(1);
    EXPECT_EQ(State(), "Pop");
    EXPECT_FALSE(animator_->IsTriggerSet("Pop"));  // consumed by the transition
    EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0);
    Steps(2);
    EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.4, 1e-5);
    EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().length, 0.5f);
    // A trigger set where no transition takes it waits for one that does.
    animator_->SetTrigger("Pop");
    Steps(3);  // 0.5 s reached: exit time back to Idle, and Idle takes the waiting trigger next step
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator_->IsTriggerSet("Pop"));
    Steps(1);
    EXPECT_EQ(State(), "Pop");
    EXPECT_FALSE(animator_->IsTriggerSet("Pop"));
    // A reset trigger is gone.
    Steps(6);
    ASSERT_EQ(State(), "Idle");
    animator_->SetTrigger("Pop");
    animator_->ResetTrigger("Pop");
    Steps(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, BoolsFloatsAndAnyStateTransitions) {
    EXPECT_FLOAT_EQ(animator_->GetFloat("level"), 0.25f);  // the authored default
    animator_->SetBool("Lit", true);
    Steps(1);
    EXPECT_EQ(State(), "Lit");
    EXPECT_EQ(lid_->color, (Color{1, 0.8f, 0, 1}));
    Steps(3);  // no transition to itself while the bool stays on
    EXPECT_EQ(State(), "Lit");
    EXPECT_GT(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    animator_->SetBool("Lit", false);
    Steps(1);
    EXPECT_EQ(State(), "Idle");
    animator_->SetFloat("level", 0.5f);  // "greater" is strict
    Steps(1);
    EXPECT_EQ(State(), "Idle");
    animator_->SetFloat("level", 0.75f);
    Steps(1);
    EXPECT_EQ(State(), "Sleep");
    // A misnamed or mistyped parameter is reported and changes nothing.
    animator_->SetBool("Pop", true);
    animator_->SetTrigger("Missing");
    EXPECT_TRUE(LogHas("no bool parameter \"Pop\""));
    EXPECT_TRUE(LogHas("no trigger parameter \"Missing\""));
    EXPECT_FALSE(animator_->IsTriggerSet("Pop"));
}

TEST_F(AnimatorTest, ClipTracksPoseTheObjectItsChildrenAndDescribedFields) {
    animator_->Play("Pop");
    Steps(1);  // 0.1 s into the pop
    EXPECT_NEAR(lamp_->transform().localScale().x, 1.2f, 1e-5);
    EXPECT_NEAR(lid_->color.a, 0.8f, 1e-5);
    EXPECT_EQ(lid_->sprite, "sprites/a.svg");
    EXPECT_NEAR(lamp_->GetComponent<Probe>()->speed, 2, 1e-4);
    Steps(2);  // 0.3 s: sprite frames step, they do not blend
    EXPECT_EQ(lid_->sprite, "sprites/b.svg");
    // Speed scales the animator's time; a manual step poses at once.
    animator_->Play("Pop");
    animator_->set_speed(2);
    animator_->Update(0.1f);
    EXPECT_NEAR(lamp_->transform().localScale().x, 1.4f, 1e-5);
    // What the next state does not animate keeps its last value.
    const float alpha = lid_->color.a;
    animator_->Play("Idle");
    Steps(2);
    EXPECT_FLOAT_EQ(lid_->color.a, alpha);
    animator_->Play("Nowhere");
    EXPECT_TRUE(LogHas("has no state \"Nowhere\""));
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, EventsCallNamedMethodsAtTheirTimesAndEveryLoop) {
    Probe* probe = lamp_->GetComponent<Probe>();
    Steps(5);  // idle 0 .. 0.5 s: its event at 0.55 is not yet passed
    EXPECT_EQ(probe->number, 0);
    Steps(1);
    EXPECT_EQ(probe->number, 1);  // Add(1) with the event's int
    Steps(10);
    EXPECT_EQ(probe->number, 2);  // once a loop
    animator_->SetTrigger("Pop");
    Steps(1);  // into Pop at 0
    journal().lines.clear();
    Steps(2);  // 0 .. 0.2
    EXPECT_FALSE(journal().Has("lamp.Ping"));
    Steps(1);  // 0.2 .. 0.3 passes 0.25
    EXPECT_EQ(journal().lines, std::vector<std::string>{"lamp.Ping"});
    Steps(3);
    EXPECT_EQ(journal().lines.size(), 1u);
}

TEST_F(AnimatorTest, AnEventWithNoReceiverIsReported) {
    DestroyImmediate(lamp_->GetComponent<Probe>());
    animator_->Play("Pop");
    Steps(4);
    EXPECT_TRUE(LogHas("animation event \"Ping\" of clip \"anim/pop\" has no receiver on \"lamp\""));
}

TEST_F(AnimatorTest, ReactivationStartsAgainInTheEntryStateWithDefaults) {
    for (bool byComponent : {false, true}) {
        SCOPED_TRACE(byComponent ? "component disabled" : "object deactivated");
        animator_->SetFloat("level", 0.9f);
        animator_->SetBool("Lit", true);
        Steps(2);
        ASSERT_EQ(State(), "Lit");
        animator_->SetTrigger("Pop");
        if (byComponent)
            animator_->set_enabled(false);
        else
            lamp_->SetActive(false);
        Steps(3);  // an inactive animator does not advance
        EXPECT_EQ(State(), "Lit");
        if (byComponent)
            animator_->set_enabled(true);
        else
            lamp_->SetActive(true);
        EXPECT_EQ(State(), "Idle");
        EXPECT_FALSE(animator_->GetBool("Lit"));
        EXPECT_FALSE(animator_->IsTriggerSet("Pop"));
        EXPECT_FLOAT_EQ(animator_->GetFloat("level"), 0.25f);
        EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0);
    }
}

TEST_F(AnimatorTest, AControllerGivenByCodeStartsAtItsFirstUse) {
    auto* a = GameObject::Create("made")->AddComponent<Animator>();
    a->controller = AssetRef<AnimatorController>(engine_->content().AssetAs<AnimatorController>("anim/lamp"));
    EXPECT_FLOAT_EQ(a->GetFloat("level"), 0.25f);
    a->SetTrigger("Pop");
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");
    Steps(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Pop");
}

TEST_F(AnimatorTest, AnimatorsFollowScaledTime) {
    Time::set_timeScale(0.5f);
    animator_->Play("Pop");
    Steps(2);
    EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-5);
}

TEST_F(AnimatorTest, AnEventThatDeactivatesItsObjectEndsTheStepThere) {
    // Two events in one step: the first switches the object off, so the second and the pose wait.
    WriteContent("assets/anim/off.json", R"({"type": "AnimationClip", "fields": {"duration": 1,
        "tracks": [{"property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]}],
        "events": [{"time": 0.12, "functionName": "Evt_Off"}, {"time": 0.15, "functionName": "Ping"}]}})");
    WriteContent("assets/anim/off_ctrl.json", R"({"type": "AnimatorController", "fields": {
        "states": [{"name": "Go", "motion": "asset:anim/off"}]}})");
    WriteContent("scenes/Off.json", R"({"objects": [{"name": "walker", "components": [
        {"type": "Animator", "fields": {"controller": "asset:anim/off_ctrl"}},
        {"type": "Switcher"}, {"type": "Probe", "fields": {"label": "walker"}}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Off"));
    GameObject* walker = GameObject::Find("walker");
    Steps(1);
    EXPECT_NEAR(walker->transform().localPosition().x, 1, 1e-4);
    Steps(1);
    EXPECT_FALSE(walker->activeSelf());
    EXPECT_FALSE(journal().Has("walker.Ping"));
    EXPECT_NEAR(walker->transform().localPosition().x, 1, 1e-4);
}

// ---- the plain clip player -------------------------------------------------------------------

TEST_F(AnimatorTest, AClipPlayerPlaysFromTheStartOnceAndKnowsTheLength) {
    GameObject* go = GameObject::Create("button");
    auto* player = go->AddComponent<Animation>();
    go->AddComponent<Probe>()->label = "button";
    player->clips.emplace_back(engine_->content().AssetAs<AnimationClip>("anim/pop"));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->Play());  // no default clip
    EXPECT_TRUE(LogHas("has no default clip"));
    ASSERT_TRUE(player->Play("pop"));
    EXPECT_FLOAT_EQ(player->GetClip("anim/pop")->length(), 0.5f);
    Steps(3);
    EXPECT_TRUE(player->IsPlaying("pop"));
    EXPECT_NEAR(go->transform().localScale().x, 1.6f, 1e-5);
    EXPECT_TRUE(journal().Has("button.Ping"));
    Steps(3);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 2);  // ends on its last pose
    player->Play("pop");                                 // again from the start
    Steps(1);
    EXPECT_NEAR(go->transform().localScale().x, 1.2f, 1e-5);
    EXPECT_FALSE(player->Play("nothing"));
    // Disabling stops it; enabled again it plays its default clip by itself.
    player->set_enabled(false);
    EXPECT_FALSE(player->isPlaying());
    player->clip = player->clips[0];
    player->set_enabled(true);
    EXPECT_TRUE(player->IsPlaying("pop"));
}

}  // namespace
