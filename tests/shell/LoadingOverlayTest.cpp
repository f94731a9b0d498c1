#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "shell/LoadingManager.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using engine::GameObject;

class LoadingOverlayTest : public CafeTest {
  protected:
    void Open() {
        Hollowbean::GameProgress::SetTutorialFinished(true);
        Hollowbean::GameProgress::SetWorldVisitedBefore();  // no welcome over the floor
        // Today's daily gift taken: its row stays off the floor.
        const engine::DateTime today = engine::DateTimeNow();
        engine::PlayerPrefs::SetInt("RewardOpenDay", today.Day());
        engine::PlayerPrefs::SetInt("RewardOpenMonth", today.Month());
        engine::PlayerPrefs::SetInt("RewardOpenYear", today.Year());
        LoadCafe();
        Frames(2);
    }
    // Frames until `seconds` of game time have passed since the start of the run.
    void Until(double seconds) {
        while (engine_->time().time + 1e-6 < seconds) Frames(1);
    }
    static GameObject* Find(const std::string& path) { return GameObject::Find("Loading Overlays/" + path); }
    static bool Shown(const std::string& path) {
        auto* o = Find(path);
        return o && o->activeInHierarchy();
    }
    static constexpr glm::vec2 kMiddle{720, 1280};
};

struct Timing {
    float show, idle, hide;
    bool withAfterAction;
};

// The screen shows at once and the lock takes every tap; the first action runs when the screen has
// come in, "Exit" is given after the idle time, and the lock drops (then the after-action runs) once
// the screen has gone.
TEST_F(LoadingOverlayTest, TheCloudsRunTheirTimesAndHoldTheLockThroughout) {
    const Timing cases[] = {{1, 1, 0.8f, true}, {1, 3, 0.8f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("idle " + std::to_string(c.idle));
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        Open();
        auto* manager = LoadingManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_FALSE(engine::ui::EventSystem::IsPointOverUI(kMiddle)) << "the café's floor takes this tap";
        double whileAt = -1, afterAt = -1;
        const double t0 = engine_->time().time;
        std::function<void()> after;
        if (c.withAfterAction) after = [&] { afterAt = engine_->time().time - t0; };
        manager->Load(
            LoadingManager::LoadingScreenType::Clouds, c.show, c.idle, c.hide,
            [&] { whileAt = engine_->time().time - t0; }, after);
        EXPECT_TRUE(Shown("Clouds/Screen"));
        EXPECT_TRUE(Shown("Lock"));
        Frames(1);
        EXPECT_TRUE(engine::ui::EventSystem::IsPointOverUI(kMiddle)) << "the lock takes the tap";

        auto* clouds = Find("Clouds/Screen")->GetComponent<engine::Animator>();
        Until(t0 + c.show + c.idle - 0.05);
        EXPECT_NEAR(whileAt, c.show, 1.5 / 60);
        EXPECT_TRUE(clouds->GetCurrentAnimatorStateInfo().IsName("Enter"));
        Until(t0 + c.show + c.idle + 0.05);
        EXPECT_TRUE(clouds->GetCurrentAnimatorStateInfo().IsName("Exit"));
        Until(t0 + c.show + c.idle + c.hide - 0.05);
        EXPECT_TRUE(Shown("Clouds/Screen"));
        EXPECT_TRUE(Shown("Lock"));
        EXPECT_LT(afterAt, 0);
        Until(t0 + c.show + c.idle + c.hide + 0.05);
        EXPECT_FALSE(Shown("Clouds/Screen"));
        EXPECT_FALSE(Shown("Lock"));
        if (c.withAfterAction) {
            EXPECT_NEAR(afterAt, c.show + c.idle + c.hide, 1.5 / 60);
        }
        Frames(1);
        EXPECT_FALSE(engine::ui::EventSystem::IsPointOverUI(kMiddle));
    }
}

// Over the café the clouds cover the whole screen within their second of showing, and leave nothing
// behind once gone. CAFE_SHOT_DIR keeps the covered picture.
TEST_F(LoadingOverlayTest, TheCloudsCoverTheWholeCafeThenLeaveIt) {
    engine::RenderResources resources;
    engine::HeadlessRenderBackend backend(resources, {{360, 640}, engine::CanvasFit::MatchHeight});
    engine::SceneRenderer renderer(*engine_, resources, backend);
    Open();
    Frames(60);
    // Pixels that differ between two pictures.
    auto differing = [](const engine::Image& a, const engine::Image& b) {
        int n = 0;
        for (size_t i = 0; i < a.pixels.size(); i += 4)
            n += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
                 a.pixels[i + 2] != b.pixels[i + 2];
        return static_cast<double>(n) / (a.width * a.height);
    };
    // The same frame with the café's camera off: what the café itself adds to the picture.
    auto withoutCafe = [&] {
        GameObject* camera = GameObject::Find("Main Camera");
        camera->SetActive(false);
        Frames(1);
        engine::Image image = backend.RenderToImage();
        camera->SetActive(true);
        Frames(1);
        return image;
    };
    const engine::Image before = backend.RenderToImage();
    ASSERT_GT(differing(before, withoutCafe()), 0.5) << "the café fills the screen";
    LoadingManager::Instance()->Load(LoadingManager::LoadingScreenType::Clouds, 1, 1, 0.8f, [] {});
    Frames(60);
    const engine::Image covered = backend.RenderToImage();
    EXPECT_EQ(differing(covered, withoutCafe()), 0) << "nothing of the café shows through";
    if (const char* dir = std::getenv("CAFE_SHOT_DIR"))
        backend.SaveScreenshot(std::string(dir) + "/clouds.png", {1440, 2560});
    Frames(108);
    EXPECT_GT(differing(backend.RenderToImage(), withoutCafe()), 0.5) << "the café is back in full";
}

// A second manager removes its own object; the first stays the one in use.
TEST_F(LoadingOverlayTest, ASecondManagerGoesAndTheFirstStays) {
    Open();
    auto* first = LoadingManager::Instance();
    auto* copy = engine::Instantiate(first->gameObject());
    engine::Handle<GameObject> copyHandle = copy;
    Frames(1);
    EXPECT_EQ(LoadingManager::Instance(), first);
    EXPECT_FALSE(copyHandle);
}

struct Recipe {
    const char* name;
    bool timed;
    bool conditionAlreadyFalse;
};

// The trigger-driven overlays: the timed recipe runs its actions at enter, idle, exit and kill; the
// wait-while recipe holds the overlay until its condition turns false, tested once per frame.
TEST_F(LoadingOverlayTest, TriggerDrivenOverlaysFollowTheirRecipes) {
    using Type = UniLoadingManager::LoadingScreenType;
    Open();
    auto* d = UniLoadingManager::EnumToObject(Type::Kreciolek);
    ASSERT_NE(d, nullptr);
    engine::Handle<GameObject> overlay = d->Loading()->gameObject();
    const float enter = d->EnterTime(), idle = d->IdleTime(), exit = d->ExitTime();
    auto* animator = overlay->GetComponent<engine::Animator>();

    std::vector<std::pair<std::string, double>> calls;
    const double t0 = engine_->time().time;
    auto note = [&](const char* what) {
        return [&, what] { calls.emplace_back(what, engine_->time().time - t0); };
    };
    UniLoadingManager::Load(Type::Kreciolek, note("init"), note("start"), note("finish"), note("kill"));
    EXPECT_TRUE(overlay->activeSelf());
    Until(t0 + enter + idle + exit + 0.05);
    EXPECT_FALSE(overlay->activeSelf());
    ASSERT_EQ(calls.size(), 4u);
    const double at[] = {0, enter, enter + idle, enter + idle + exit};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(calls[i].second, at[i], 1.5 / 60) << calls[i].first;

    // Without actions it still plays through and goes.
    UniLoadingManager::Load(Type::Kreciolek, {}, {}, {}, {});
    Frames(1);
    EXPECT_TRUE(overlay->activeSelf());
    Frames(static_cast<int>((enter + idle + exit) * 60) + 3);
    EXPECT_FALSE(overlay->activeSelf());

    // Held while the condition holds; the exit triggers are given right after the idle ones.
    bool busy = true;
    UniLoadingManager::Load(Type::Kreciolek, {}, [&] { return busy; }, {});
    Frames(static_cast<int>(enter * 60) + 30);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Exit"));
    busy = false;
    Frames(1);
    EXPECT_FALSE(overlay->activeSelf());

    // A condition already false: gone at its first test, the frame after the enter time.
    UniLoadingManager::Load(Type::Kreciolek, {}, [] { return false; }, {});
    Frames(static_cast<int>(enter * 60) + 2);
    EXPECT_FALSE(overlay->activeSelf());

    // Stopping all ends a running recipe and hides both overlays.
    bool killed = false;
    UniLoadingManager::Load(
        Type::MapIn_Out, {}, [] { return true; }, [&] { killed = true; });
    Frames(5);
    UniLoadingManager::StopLoadingAll();
    Frames(60);
    EXPECT_FALSE(UniLoadingManager::EnumToObject(Type::MapIn_Out)->Loading()->gameObject()->activeSelf());
    EXPECT_FALSE(killed);
}

// Testers' keys: P raises the spinner overlay until T is pressed; F1 shows or hides the spinner.
TEST_F(LoadingOverlayTest, TheKeyboardShortcutsHoldTheOverlayAndToggleTheSpinner) {
    using engine::Input;
    using engine::KeyCode;
    Open();
    GameObject* overlay = UniLoadingManager::EnumToObject(UniLoadingManager::LoadingScreenType::Kreciolek)
                              ->Loading()
                              ->gameObject();
    ASSERT_FALSE(overlay->activeSelf());
    Input::QueueKey(KeyCode::P);
    Frames(1);
    EXPECT_TRUE(overlay->activeSelf());
    Frames(120);
    EXPECT_TRUE(overlay->activeSelf()) << "held until T";
    Input::QueueKey(KeyCode::T);
    Frames(2);
    EXPECT_FALSE(overlay->activeSelf());

    GameObject* circle = cafe_test::Find("Loading Overlays/Kreciolek/Beans");
    ASSERT_FALSE(circle->activeSelf());
    Input::QueueKey(KeyCode::F1);
    Frames(1);
    EXPECT_TRUE(circle->activeSelf());
    Input::QueueKey(KeyCode::F1);
    Frames(1);
    EXPECT_FALSE(circle->activeSelf());
}

}  // namespace
