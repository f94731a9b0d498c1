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

// A returning player: the cover shows on the café's first frame and fades away at once, letting taps
// through; nothing waits for the onboarding.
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
    Frames(60);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(Catches());
    EXPECT_FALSE(LogHas("NIEUKONCZONY TUTORIAL ALE JUZ ZACZETY"));

    // Bound in content to the map: the cover comes back; a later fade-in clears it again.
    Fade()->FadeOutAfterOpenMap();
    Frames(40);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Fade()->FadeIn();
    Frames(60);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

// Before the onboarding is done the faded cover still holds the first tap; that tap fades it in and
// lets the café through.
TEST_F(EntryFadeTest, BeforeTheOnboardingTheFirstTapLiftsTheCover) {
    Hollowbean::GameProgress::SetTutorialFinished(false);
    LoadCafe();
    Frames(2);
    ASSERT_NE(Fade(), nullptr);
    EXPECT_TRUE(Fade()->ImageBgProperty()->raycastTarget);
    EXPECT_TRUE(Catches());
    using K = engine::Input::PointerEvent::Kind;
    engine::Input::QueuePointer({K::Down, kMiddle});
    Frames(1);
    engine::Input::QueuePointer({K::Up, kMiddle});
    Frames(1);
    EXPECT_FALSE(Fade()->ImageBgProperty()->raycastTarget);
    Frames(1);
    EXPECT_FALSE(Catches());
}

}  // namespace
