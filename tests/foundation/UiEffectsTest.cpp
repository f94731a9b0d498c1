/*
 * Steps the visual effects of Extensions one fixed step at a time and compares alpha, colour,
 * scale and active state with worked values. Effects run as routines on host_, a component on
 * another object than the target, so they can switch the target off and still finish. Panel, text
 * and scale fades count their length in hundredths of a second, one per step, while sprite fades
 * advance by the step's real 0.02 s, so the same length takes half as many steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/Extensions.h"
#include "tests/support/Harness.h"

namespace {

using Korvel::Helpers::Extensions;
using testing_support::EngineTest;

// Frames of exactly one fixed step each, with a sample of the target taken after every fixed step.
class UiEffects : public EngineTest {
  protected:
    UiEffects() {
        WriteContent("scenes/build.json", R"({"scenes": ["A"]})");
        WriteContent("scenes/A.json",
                     R"({"objects": [{"name": "host", "components": [{"type": "Probe"}]}]})");
        MakeEngine();
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("A"));
        host_ = engine::GameObject::Find("host")->GetComponent<testing_support::Probe>();
        // Nothing is recorded until a test sets sample_, so samples_[0] is the first step after
        // that and samples_[n - 1] the nth.
        engine_->AddPhaseHook(engine::FramePhase::FixedStep, [this] {
            if (sample_) samples_.push_back(sample_());
        });
    }
    void Steps(int n) { Frames(n, 0.02); }

    testing_support::Probe* host_ = nullptr;
    // The samplers hold raw pointers to their targets, so a target has to live for as long as
    // steps are run with its sampler set.
    std::function<float()> sample_;
    std::vector<float> samples_;
};

// The size check returns before any index is used when the lengths differ. It leaves only this
// helper, not the calling test.
void ExpectSteps(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "step " << i + 1;
}

TEST_F(UiEffects, AGroupFadeOutWaitsItsDelayThenLocksAndFadesOverItsSteps) {
    auto* go = engine::GameObject::Create("panel");
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    // A value other than 1 shows that the delay leaves the group alone and that the fade then
    // starts from full alpha, not from the current one.
    group->alpha = 0.5f;
    Extensions::FadeOut(group, host_, 0.1f, 0.1f);
    Steps(4);  // 0.08 s: the delay still runs
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_TRUE(group->interactable);
    // Rounding can let the 0.1 s delay end on the fifth or the sixth step. Stopping as soon as the
    // group locks puts the sampler exactly at the start state either way.
    for (int i = 0; i < 2 && group->interactable; ++i) Steps(1);  // at 0.1 s: the start state
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    // The value -1 marks an inactive object, so one list shows both the alpha and the step at
    // which the object goes off.
    sample_ = [group] { return group->gameObject()->activeSelf() ? group->alpha : -1; };
    Steps(12);
    // 0.9 ... 0.1, then the tenth step ends it: alpha 0 and the object off.
    ExpectSteps(samples_, {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, -1, -1, -1});
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(UiEffects, AGroupFadeInTakesFifteenStepsAndOnlyThenTakesTaps) {
    auto* go = engine::GameObject::Create("panel");
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    group->interactable = group->blocksRaycasts = false;
    go->SetActive(false);
    Extensions::FadeIn(group, host_);
    EXPECT_TRUE(go->activeSelf());  // made active inside the call
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // The default length gives fifteen steps of 1/15, so after fourteen the alpha is about 0.933
    // and the group still refuses input.
    Steps(14);
    EXPECT_NEAR(group->alpha, 14 / 15.0f, 1e-5f);
    EXPECT_FALSE(group->interactable);
    Steps(1);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(UiEffects, TextFadesKeepTheColourAndTheActiveFlag) {
    auto* go = engine::GameObject::Create("label");
    auto* text = go->AddComponent<engine::ui::Text>();
    text->color = {0.2f, 0.4f, 0.6f, 1};
    sample_ = [text] { return text->color.a; };
    // 0.05 s is five steps of 0.2; the sixth sample shows that the alpha then stays at 0.
    Extensions::FadeOut(text, host_, 0.05f);
    Steps(6);
    ExpectSteps(samples_, {0.8f, 0.6f, 0.4f, 0.2f, 0, 0});
    EXPECT_FLOAT_EQ(text->color.b, 0.6f);
    EXPECT_TRUE(go->activeSelf());

    // Below 0.01 s there is no step: the end state comes inside the call.
    Extensions::FadeIn(text, host_, 0.005f);
    EXPECT_FLOAT_EQ(text->color.a, 1);
}

TEST_F(UiEffects, ScaleFadesWorkTowardsAndFromUnitScale) {
    auto* go = engine::GameObject::Create("badge");
    go->transform().set_localScale(glm::vec3(2));
    Extensions::FadeIn(go, host_);  // 0.4 s: 40 steps
    // The growth starts from a tiny scale instead of exactly zero, and replaces the 2 set above.
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.0001f);
    Steps(39);
    // 39 of 40 steps give 39 / 40 = 0.975.
    EXPECT_NEAR(go->transform().localScale().x, 0.975f, 1e-5f);
    Steps(1);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1));

    go->transform().set_localScale(glm::vec3(2));
    Extensions::FadeOut(go, host_, 0.1f);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1));  // falls from 1 whatever its own scale
    Steps(9);
    EXPECT_NEAR(go->transform().localScale().y, 0.1f, 1e-5f);
    Steps(1);
    EXPECT_FALSE(go->activeSelf());
    // The object's own scale is put back once it is off, so showing it again does not bring back a
    // shrunken object.
    EXPECT_EQ(go->transform().localScale(), glm::vec3(2));
}

TEST_F(UiEffects, GrowingToTheCurrentScaleMovesAFixedDistancePerStep) {
    auto* go = engine::GameObject::Create("badge");
    go->SetActive(false);
    // The way from near zero to (1,1,1) is √3 ≈ 1.732 long. Five steps of 0.3 cover only 1.5, so
    // the sixth lands on the aim.
    Extensions::FadeInToCurrentScale(go, host_);  // aim (1,1,1), 0.3 per step: 6 steps
    EXPECT_TRUE(go->activeSelf());
    sample_ = [go] { return go->transform().localScale().x; };
    Steps(7);
    ASSERT_EQ(samples_.size(), 7u);
    EXPECT_LT(samples_[4], 1);
    EXPECT_FLOAT_EQ(samples_[5], 1);
    EXPECT_FLOAT_EQ(samples_[6], 1);
}

TEST_F(UiEffects, APulseGrowsAndShrinksWithTheStepLimitOnTheWholeVector) {
    auto* go = engine::GameObject::Create("pin");
    go->transform().set_localScale(glm::vec3(3));
    sample_ = [go] { return go->transform().localScale().x; };
    Extensions::PulseSceneObject(go, host_);  // 2 pulses to 1.5, 0.05 per step
    // The pulse sets the scale to 1 at once and also ends there; the 3 set before is not restored.
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1));
    Steps(80);
    // Each leg is 0.5·√3 ≈ 0.866 long: 18 steps, the 18th landing on the aim.
    EXPECT_LT(samples_[16], 1.5f);
    // Growing and shrinking take 18 steps each, so the peaks fall on steps 18 and 54 and the
    // returns to 1 on 36 and 72.
    for (int step : {18, 54}) EXPECT_FLOAT_EQ(samples_[step - 1], 1.5f) << step;
    for (int step : {36, 72}) EXPECT_FLOAT_EQ(samples_[step - 1], 1) << step;
    EXPECT_GT(samples_[52], 1.45f);
    for (size_t i = 72; i < samples_.size(); ++i) EXPECT_FLOAT_EQ(samples_[i], 1);
}

TEST_F(UiEffects, FadingToAnotherSpriteSwapsItAtZeroAndStopsAtTheGivenAlpha) {
    auto* go = engine::GameObject::Create("sign");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "old.svg";
    Extensions::FadeToSprite(sprite, host_, 0.5f, "new.svg", 0.1f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    std::vector<float> alphas;
    std::vector<std::string> sprites;
    // Alpha and sprite name are both needed after each step, so they are read here and not through
    // the single-value sampler.
    for (int i = 0; i < 8; ++i) {
        Steps(1);
        alphas.push_back(sprite->color.a);
        sprites.push_back(sprite->sprite);
    }
    // 0.3, 0.1, then below zero: 0 and the new sprite; it rises again 0.2, 0.4 and stops at 0.5.
    ExpectSteps(alphas, {0.3f, 0.1f, 0, 0.2f, 0.4f, 0.5f, 0.5f, 0.5f});
    // At alpha 0.1 the old sprite still shows. The swap comes in the step that reaches zero, so
    // the change itself is not visible.
    EXPECT_EQ(sprites[1], "old.svg");
    EXPECT_EQ(sprites[2], "new.svg");
}

TEST_F(UiEffects, SpriteFadesAndTheRedBlinkEndOnTheirEndColours) {
    auto* go = engine::GameObject::Create("sign");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    Extensions::FadeOutSprite(sprite, host_, 0.1f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    Steps(2);
    // A step takes off 0.02 / 0.1 = 0.2, so two steps leave 0.6 and five reach 0.
    EXPECT_NEAR(sprite->color.a, 0.6f, 1e-4f);
    // Seven steps in all run past the end, which shows that the alpha does not fall below 0.
    Steps(5);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    Extensions::FadeInSprite(sprite, host_, 0);  // no length: at once at full alpha, no NaN
    Steps(2);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);

    sprite->color = {0.1f, 0.9f, 0.1f, 1};
    Extensions::BlinkRed(sprite, host_, 0.1f);
    EXPECT_EQ(sprite->color, (engine::Color{0.8f, 0, 0, 1}));
    Steps(6);
    EXPECT_EQ(sprite->color, engine::Color::White());  // the earlier colour is not restored
}

TEST_F(UiEffects, PanelsShowAndHideAtOnce) {
    auto* go = engine::GameObject::Create("panel");
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    // These calls take no host and need no step: the whole end state is there when they return.
    Extensions::HidePanel(group);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(group->interactable || group->blocksRaycasts);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    Extensions::ShowPanel(group);
    EXPECT_TRUE(go->activeSelf() && group->interactable && group->blocksRaycasts);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    auto* image = go->AddComponent<engine::ui::Image>();
    image->color = {0.3f, 0.2f, 0.1f, 1};
    Extensions::SetTransparent(image, 0.25f);
    EXPECT_EQ(image->color, (engine::Color{0.3f, 0.2f, 0.1f, 0.25f}));
}

}  // namespace

namespace {

// An effect runs on another component than the one it changes: when its target goes mid-effect, the
// effect ends quietly rather than reaching for the object that is gone.
TEST_F(UiEffects, AnEffectWhoseTargetIsDestroyedMidwayEnds) {
    auto* go = engine::GameObject::Create("panel");
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    Extensions::FadeOut(group, host_, 0.2f, 0);
    auto* sprite = engine::GameObject::Create("pot")->AddComponent<engine::SpriteRenderer>();
    // This routine is handed to the host directly, where FadeOut above starts its own, so both
    // ways of running an effect are covered.
    host_->StartCoroutine(Extensions::FadeOutSpriteRoutine(sprite, 0.5f));
    // The fades need 20 and 25 steps, so after three both are still under way.
    Steps(3);
    engine::Destroy(go);
    engine::Destroy(sprite->gameObject());
    // More steps than either fade had left, so a routine still counted afterwards would be one
    // that failed to end.
    Steps(30);
    EXPECT_EQ(engine_->routines().count(), 0u);
}

}  // namespace
