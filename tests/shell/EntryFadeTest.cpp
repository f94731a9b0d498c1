#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "shell/FadingAction.h"
#include "tests/cafe/CafeFixture.h"

namespace {

class EntryFadeTest : public CafeTest {
  protected:
    static FadingAction* Fade() {
        auto* o = engine::GameObject::Find("Entry Fade");
        return o ? o->GetComponent<FadingAction>() : nullptr;
    }
    static engine::GameObject* Cover() { return Fade()->imageSceneObject_.get(); }
    static constexpr glm::vec2 kMiddle{720, 1280};
    // The cover is among what a tap in the middle of the screen lands on.
    static bool Catches() {
        for (auto* o : engine::ui::EventSystem::RaycastAll(kMiddle))
            if (o == Cover()) return true;
        return false;
    }
};

// A returning player: the cover shows on the café's first frame and fades away after the map's
// preload, letting taps through; nothing waits for the onboarding.
TEST_F(EntryFadeTest, AfterTheOnboardingTheCoverFadesAndLetsTapsThrough) {
    Hollowbean::GameProgress::SetTutorialFinished(true);
    LoadCafe();
    ASSERT_NE(Fade(), nullptr);
    EXPECT_FALSE(Cover()->activeSelf());
    Frames(1);
    EXPECT_TRUE(Cover()->activeSelf());
    EXPECT_FALSE(Fade()->ImageBgProperty()->raycastTarget);
    auto* group = Cover()->GetComponent<engine::ui::CanvasGroup>();
    Frames(2);
    EXPECT_TRUE(Cover()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("FadeIn"));
    EXPECT_GT(group->alpha, 0.5f);
    // The map's start-up preload (open at 0.2 s, closed at 0.5 s) happens behind the opaque cover.
    bool sawMap = false;
    for (int i = 0; i < 90 && !gm()->MapPreloaded(); ++i) {
        Frames(1);
        if (gm()->IsMap()) {
            sawMap = true;
            EXPECT_FLOAT_EQ(group->alpha, 1) << "the map showed through the cover";
        }
    }
    EXPECT_TRUE(sawMap);
    Frames(60);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(Catches());
    EXPECT_FALSE(LogHas("NIEUKONCZONY TUTORIAL ALE JUZ ZACZETY"));

    // Bound in content to the map: the cover comes back; a later fade-in clears it again.
    Fade()->FadeOutAfterOpenMap();
    Frames(40);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Fade()->FadeIn();
    Frames(70);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

// Before the onboarding is done the cover fades in the same way and waits for the game manager: an
// onboarding already under way gets the fade-in and the onboarding's start again, and is reported.
TEST_F(EntryFadeTest, BeforeTheOnboardingAStartedOnboardingIsTakenUpAgain) {
    for (bool started : {false, true}) {
        SCOPED_TRACE(started ? "onboarding started" : "not started");
        engine_.reset();
        log_.clear();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        Hollowbean::GameProgress::SetTutorialFinished(false);
        LoadCafe();
        // A first visit opens the café more than once; each game manager is told before its first frame.
        for (int i = 0; i < 10; ++i) {
            if (gm()) gm()->set_IsTutorialStarted(started);
            Frames(1);
        }
        EXPECT_TRUE(
            Cover()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("FadeIn"));
        EXPECT_FALSE(Fade()->tapToContinue_->activeSelf());
        EXPECT_EQ(LogHas("NIEUKONCZONY TUTORIAL ALE JUZ ZACZETY"), started);
        Frames(60);
        EXPECT_FALSE(Catches()) << "the café takes the taps";
    }
}

}  // namespace
