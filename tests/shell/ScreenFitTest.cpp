#include "cafe/UIUpgradeButton.h"
#include "engine/anim/PathSpline.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PopUpManager.h"
#include "shell/ScreenAdaptation.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using engine::GameObject;

// The café at a screen of the given pixels; the canvas keeps its height, as on a device.
class ScreenFitTest : public CafeTest {
  protected:
    ~ScreenFitTest() override {
        renderer_.reset();
        backend_.reset();
        engine::Camera::SetScreenSize({1440, 2560});
    }
    void LoadAt(glm::ivec2 pixels) {
        resources_ = std::make_unique<engine::RenderResources>(CAFE_CONTENT_DIR);
        engine::HeadlessRenderBackend::Options o;
        o.screenSize = pixels;
        o.fit = engine::CanvasFit::MatchHeight;
        backend_ = std::make_unique<engine::HeadlessRenderBackend>(*resources_, o);
        renderer_ = std::make_unique<engine::SceneRenderer>(*engine_, *resources_, *backend_);
        LoadCafe();
    }
    void Shot(const char* name) {
        if (const char* dir = std::getenv("CAFE_SHOT_DIR")) {
            PopUpManager::CloseAll();  // the room itself, not the greeting over it
            Frames(60);
            const glm::vec2 canvas = backend_->canvasSize();
            EXPECT_TRUE(backend_->SaveScreenshot(std::string(dir) + "/" + name,
                                                 {static_cast<int>(canvas.x), static_cast<int>(canvas.y)}));
        }
    }

    std::unique_ptr<engine::RenderResources> resources_;
    std::unique_ptr<engine::HeadlessRenderBackend> backend_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
};

TEST_F(ScreenFitTest, TablesArePulledInOnTallPhonesAndPushedOutOnTablets) {
    struct Case {
        const char* shape;
        glm::ivec2 pixels;
        float factor;
    };
    for (Case c : {Case{"phone 9:16", {1080, 1920}, 1.0f}, Case{"tall phone 9:19.5", {1170, 2532}, 0.8205f},
                   Case{"tablet 3:4", {1536, 2048}, 1.3333f}}) {
        SCOPED_TRACE(c.shape);
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        // A café with its onboarding done and a dozen seats, so that the side tables are out.
        Hollowbean::GameProgress::SetTutorialFinished(true);
        Hollowbean::GameProgress::SetSeatsLvl(12);
        Hollowbean::GameProgress::SetWaitressLvl(1);
        Hollowbean::GameProgress::SetGeneratorLvl(1);
        LoadAt(c.pixels);
        Frames(3);  // a first visit reloads the café once; the fit acts on the first frame of each
        auto* fit = engine::FindObjectOfType<ResolutionManager>();
        ASSERT_TRUE(fit);
        EXPECT_NEAR(fit->Factor(), c.factor, 5e-3f);  // the canvas is whole units wide
        // A left-hand table of the shipped floor, authored at x = -4.9 with its seats 1 to either side
        // (tables may be closed, so reach them through the list). The floor's middle line is x = 0.
        const ResolutionManager::Table& t = fit->Tables_[0];
        ASSERT_TRUE(t.coffeeTable && t.waitressRoad && t.tableSpaces.size() == 2);
        auto end = [](const engine::Handle<GameObject>& road) {
            return road->GetComponent<engine::PathSpline>()->GetControlPoint(3);
        };
        const float x1 = -4.9f * fit->Factor();
        EXPECT_NEAR(t.coffeeTable->transform().localPosition().x, x1, 1e-3f);
        // The seat roads and the waitress's road end where the table went; their depth stays.
        EXPECT_NEAR(end(t.tableSpaces[0]).x, x1 - 1, 1e-3f);
        EXPECT_NEAR(end(t.tableSpaces[1]).x, x1 + 1, 1e-3f);
        EXPECT_NEAR(end(t.waitressRoad).x, x1, 1e-3f);
        EXPECT_NEAR(end(t.tableSpaces[0]).z, t.coffeeTable->transform().localPosition().z + 0.12f, 1e-3f);
        Frames(120);  // once per scene, however long it runs (the first visit may reload it)
        EXPECT_NEAR(engine::FindObjectOfType<ResolutionManager>()
                        ->Tables_[0]
                        .coffeeTable->transform()
                        .localPosition()
                        .x,
                    x1, 1e-3f);
        if (c.pixels == glm::ivec2{1170, 2532}) Shot("cafe_tall_phone.png");
        if (c.pixels == glm::ivec2{1536, 2048}) Shot("cafe_tablet.png");
        renderer_.reset();
        backend_.reset();
    }
}

TEST_F(ScreenFitTest, TheRoomReachesTheScreensSidesAndTheDoorShowsWholeOnEveryShape) {
    struct Case {
        const char* shot;
        glm::ivec2 pixels;
    };
    for (Case c : {Case{"cafe_1080x2400.png", {1080, 2400}}, Case{"cafe_720x1600.png", {720, 1600}},
                   Case{"cafe_1080x1920.png", {1080, 1920}}, Case{"cafe_1536x2048.png", {1536, 2048}},
                   Case{"cafe_2560x1440.png", {2560, 1440}}}) {
        SCOPED_TRACE(c.shot);
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        Hollowbean::GameProgress::SetTutorialFinished(true);
        Hollowbean::GameProgress::SetSeatsLvl(12);
        LoadAt(c.pixels);
        Frames(3);
        PopUpManager::CloseAll();  // the room itself, not a greeting over it
        Frames(60);
        auto* camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        const float halfWidth = camera->orthographicSize * camera->aspect();
        // The door's frame is 2.8 units wide, centred over its mat.
        const float doorLeft = GameObject::Find("Floor/DoorMat")->transform().position().x - 1.4f;
        EXPECT_GT(doorLeft, -halfWidth);
        // No bare background beside the room: the screen's outer columns show wall and floor.
        const engine::Image image = backend_->RenderToImage({c.pixels.x / 4, c.pixels.y / 4});
        ASSERT_FALSE(image.empty());
        const engine::Rgba8 bare{0xF3, 0xE3, 0xCB, 0xFF};
        for (int x : {0, image.width - 1})
            for (float share : {0.2f, 0.5f, 0.7f}) {
                const engine::Rgba8 p = image.At(x, static_cast<int>(image.height * share));
                EXPECT_FALSE(p.r == bare.r && p.g == bare.g && p.b == bare.b) << "x " << x << ", " << share;
            }
        Shot(c.shot);
        renderer_.reset();
        backend_.reset();
    }
}

TEST_F(ScreenFitTest, TheUpgradeButtonsFitThePanelOnEveryScreen) {
    struct Case {
        glm::ivec2 pixels;
        bool scaled;
    };
    for (Case c : {Case{{1080, 1920}, false}, Case{{1170, 2532}, true}, Case{{1536, 2048}, false}}) {
        SCOPED_TRACE(std::to_string(c.pixels.x) + "x" + std::to_string(c.pixels.y));
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        Hollowbean::GameProgress::SetTutorialFinished(true);
        LoadAt(c.pixels);
        Frames(3);
        auto* panel = engine::FindObjectOfType<Hollowbean::UpgradesPanel>();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->rowScale() < 1, c.scaled);
        const auto box = panel->gameObject()->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        ASSERT_EQ(panel->upgradeButtons_.size(), 4u);
        for (const auto& button : panel->upgradeButtons_) {
            const auto b = button->gameObject()->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
            EXPECT_GE(b[0].x, box[0].x) << button->gameObject()->name();
            EXPECT_LE(b[2].x, box[2].x) << button->gameObject()->name();
            EXPECT_GE(b[0].y, box[0].y) << button->gameObject()->name();
        }
        renderer_.reset();
        backend_.reset();
    }
}

TEST_F(ScreenFitTest, WideScreensPushOutUpToTheWidestFactor) {
    struct Case {
        glm::vec2 screen;
        float widest, factor;
    };
    auto* fit = GameObject::Create("Fit")->AddComponent<ResolutionManager>();
    for (Case c : {Case{{1440, 2560}, 16.0f / 9, 1}, Case{{1536, 2048}, 16.0f / 9, 1.3333f},
                   Case{{2560, 1440}, 16.0f / 9, 1.7778f}, Case{{2560, 2560}, 16.0f / 9, 1.7778f},
                   Case{{1536, 2048}, 1, 1}, Case{{1170, 2532}, 1, 0.8215f}}) {
        engine::Camera::SetScreenSize(c.screen);
        fit->widestFactor = c.widest;
        EXPECT_NEAR(fit->Factor(), c.factor, 1e-3f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(ScreenFitTest, ThePanelFollowsTheSafeAreaOnlyWhenItChanges) {
    LoadAt({1170, 2532});
    Frames(2);
    auto* panel = GameObject::Find("SettingsButton/SafeArea")->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(panel->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(panel->anchorMax(), glm::vec2(1, 1));
    // A notch of 120 units at the top and a home bar of 80 at the bottom.
    const glm::vec2 screen = engine::Camera::ScreenSize();
    ScaleCanvasToIPhoneX::SetDeviceSafeArea({0, 80, screen.x, screen.y - 200});
    Frames(1);
    EXPECT_NEAR(panel->anchorMin().y, 80 / screen.y, 1e-5f);
    EXPECT_NEAR(panel->anchorMax().y, (screen.y - 120) / screen.y, 1e-5f);
    EXPECT_NEAR(ScaleCanvasToIPhoneX::CanvasOffsetYUp(), 200, 1e-3f);
    // The same safe area again leaves the anchors as they are.
    panel->set_anchorMin({0.25f, 0.25f});
    Frames(2);
    EXPECT_EQ(panel->anchorMin(), glm::vec2(0.25f, 0.25f));
    ScaleCanvasToIPhoneX::SetDeviceSafeArea({});
    Frames(1);
    EXPECT_EQ(panel->anchorMin(), glm::vec2(0, 0));
}

TEST_F(ScreenFitTest, TheBannerPushesTheCogDownOnceAndTheUndoBringsItBack) {
    struct Case {
        glm::ivec2 pixels;
        float room;
    };
    for (Case c : {Case{{1080, 1920}, 200}, Case{{1170, 2532}, 200 * (1170.0f / 2532) / 0.5625f},
                   Case{{1280, 2560}, 200}}) {
        SCOPED_TRACE(c.pixels.y);
        engine_.reset();
        engine::ProcessState::Reset();  // the banner layout outlives scenes: start each shape without it
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        LoadAt(c.pixels);
        Frames(2);
        EXPECT_NEAR(ScaleThisForBaner::BannerRoom(), c.room, 0.01f);
        auto* cog = GameObject::Find("SettingsButton/SafeArea/CogHolder/Cog")
                        ->GetComponent<engine::ui::RectTransform>();
        const float y0 = cog->anchoredPosition().y;
        const glm::vec2 size0 = cog->sizeDelta();
        ScaleThisForBaner::UpdateBanner();  // no banner yet: nothing moves
        Frames(1);
        EXPECT_EQ(cog->anchoredPosition().y, y0);

        ScaleThisForBaner::ScaleForUpperBaner(true);
        Frames(10);
        EXPECT_LT(cog->anchoredPosition().y, y0);
        EXPECT_GT(cog->anchoredPosition().y, y0 - c.room);
        Frames(30);
        EXPECT_NEAR(cog->anchoredPosition().y, y0 - c.room, 1e-3f);
        EXPECT_EQ(cog->sizeDelta(), size0);  // a top element keeps its size
        EXPECT_TRUE(ScaleThisForBaner::WasScaledAll());
        ScaleThisForBaner::ScaleForUpperBaner(false);  // every element is marked: no second move
        Frames(2);
        EXPECT_NEAR(cog->anchoredPosition().y, y0 - c.room, 1e-3f);

        ScaleThisForBaner::ScaleFromUpperBanner();
        Frames(1);
        EXPECT_EQ(cog->anchoredPosition().y, y0);
        EXPECT_FALSE(ScaleThisForBaner::WasScaledAll());
        renderer_.reset();
        backend_.reset();
    }
}

TEST_F(ScreenFitTest, ABannerShownBeforeAReloadIsTakenAtOnceByTheNextCafe) {
    LoadAt({1170, 2532});
    Frames(2);
    const float y0 = GameObject::Find("SettingsButton/SafeArea/CogHolder/Cog")
                         ->GetComponent<engine::ui::RectTransform>()
                         ->anchoredPosition()
                         .y;
    ScaleThisForBaner::ScaleForUpperBaner(false);
    Frames(2);
    ScaleThisForBaner::ResetData();  // a town change
    LoadCafe();
    Frames(3);
    auto* cog =
        GameObject::Find("SettingsButton/SafeArea/CogHolder/Cog")->GetComponent<engine::ui::RectTransform>();
    EXPECT_NEAR(cog->anchoredPosition().y, y0 - ScaleThisForBaner::BannerRoom(), 1e-3f);
}

}  // namespace
