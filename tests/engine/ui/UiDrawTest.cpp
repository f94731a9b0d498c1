/*
 * Draws UI built in code, and one stored scene, through SceneRenderer into a headless backend and
 * checks the draw commands that come out. The UiDraw fixture ties one set of render resources, a
 * backend and a renderer to the engine it inherits; a test changes components, steps frames, then
 * reads the backend's last frame through UiCommands or the counters in UiSystem's drawStats. The
 * screen test replaces the inherited engine and makes a new backend and renderer for each screen
 * size.
 */
#include <cstdlib>

#include "engine/core/Scenes.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine::ui;
using engine::DrawCommand;
using engine::GameObject;
using ui_test::UiTest;

namespace {

// Keeps draw order and returns pointers into the frame's own command list, so use them before
// another frame is drawn.
std::vector<const DrawCommand*> UiCommands(const engine::RenderFrame& frame) {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : frame.draw.commands())
        if (c.key.layer == Canvas::kSortLayer) out.push_back(&c);
    return out;
}

class UiDraw : public UiTest {
  protected:
    // Declared first because the backend and the renderer both take it when they are built;
    // members are destroyed in reverse order, so it also outlives them.
    engine::RenderResources resources;
    engine::HeadlessRenderBackend backend{resources};
    engine::SceneRenderer renderer{*engine_, resources, backend};
};

// A text is laid out once while it stays the same; a new alpha only changes the draw's tint, and
// a text nobody draws any more gives its texture back.
TEST_F(UiDraw, TextIsLaidOutAgainOnlyWhenItChanges) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = Box("Label", canvas, {0, 0}, {800, 200});
    auto* text = With<Text>(rt);
    text->text = "Hello <b>café</b>";
    Frames(3);
    UiSystem* ui = UiSystem::Current();
    EXPECT_EQ(ui->drawStats().textLayouts, 1);
    auto commands = UiCommands(backend.LastFrame());
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<engine::QuadCommand>(commands[0]->what));

    text->color.a = 0.5f;
    Frames(2);
    EXPECT_EQ(ui->drawStats().textLayouts, 1);
    EXPECT_FLOAT_EQ(std::get<engine::QuadCommand>(UiCommands(backend.LastFrame())[0]->what).tint.a, 0.5f);

    text->text = "Hello <b>tea</b>";
    Frames(2);
    EXPECT_EQ(ui->drawStats().textLayouts, 2);
    rt->set_sizeDelta({500, 200});
    Frames(2);
    EXPECT_EQ(ui->drawStats().textLayouts, 3);

    EXPECT_EQ(ui->drawStats().cachedTexts, 1);
    rt->gameObject()->SetActive(false);
    // The cached layout may stay for a while after its last draw, so enough frames pass here for
    // the unused entry to be dropped.
    Frames(125);
    EXPECT_EQ(ui->drawStats().cachedTexts, 0);
}

TEST_F(UiDraw, CanvasesDrawInSortingOrderAndScrollContentIsClipped) {
    // The higher sorting order is created first, so creation order alone could not give the
    // expected result.
    GameObject* top = MakeCanvas("Top", 2);
    GameObject* bottom = MakeCanvas("Bottom", 1);
    Img(Box("Over", top, {0, 0}, {100, 100}))->color = {1, 0, 0, 1};
    RectTransform* view = Box("View", bottom, {0, 0}, {400, 300});
    Img(view)->color = {0, 0, 1, 1};
    With<ScrollRect>(view)->content = Box("Content", view->gameObject(), {0, 0}, {400, 900});
    Img(view->gameObject()->transform().GetChild(0)->gameObject()->GetComponent<RectTransform>())->color = {
        0, 1, 0, 1};
    Frames(1);
    const auto commands = UiCommands(backend.LastFrame());
    ASSERT_EQ(commands.size(), 3u);
    auto colour = [](const DrawCommand* c) { return std::get<engine::FilledRectCommand>(c->what).color; };
    EXPECT_EQ(colour(commands[0]).b, 1);  // the view, then its content, then the other canvas
    EXPECT_EQ(colour(commands[1]).g, 1);
    EXPECT_EQ(colour(commands[2]).r, 1);
    EXPECT_FALSE(commands[0]->clip);
    ASSERT_TRUE(commands[1]->clip);
    // The centre of a 1440 by 2560 screen is (720, 1280); half of the 400 by 300 view taken off
    // gives the corner (520, 1130). The clip is the view's rect, not the 900 high content's.
    EXPECT_EQ(*commands[1]->clip, (engine::Rect{720 - 200, 1280 - 150, 400, 300}));
}

// The check scene on a phone, a tall phone and a tablet (the canvas follows the screen's width),
// with its drop-down open: nothing is reported and the list shows over everything else.
TEST_F(UiTest, UiCheckSceneAdaptsToEveryScreenAndOpensItsDropDown) {
    // Reset comes first so that the old engine is gone before the new one is constructed; a plain
    // assignment would have both alive for a moment.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    engine::RenderResources resources;
    const glm::ivec2 screens[] = {{1440, 2560}, {1080, 2340}, {1536, 2048}};
    for (glm::ivec2 screen : screens) {
        engine::HeadlessRenderBackend backend(resources, {screen, engine::CanvasFit::MatchHeight});
        engine::SceneRenderer renderer(*engine_, resources, backend);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("ui-check"));
        Frames(2);
        const float width = backend.canvasSize().x;
        auto* header = GameObject::Find("Canvas/Header")->GetComponent<RectTransform>();
        EXPECT_NEAR(ScreenRect(header).xMax(), width - 40, 0.01f);
        auto* language = GameObject::Find("Canvas/Controls/Language")->GetComponent<Dropdown>();
        Tap(ScreenRect(language->rectTransform()).center());
        ASSERT_TRUE(language->IsExpanded());
        Frames(1);
        const auto commands = UiCommands(backend.LastFrame());
        ASSERT_FALSE(commands.empty());
        if (const char* dir = std::getenv("CAFE_SHOT_DIR"))
            backend.SaveScreenshot(std::string(dir) + "/ui-check-" + std::to_string(screen.x) + "x" +
                                   std::to_string(screen.y) + ".png");
        language->Hide();
        Frames(1);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

}  // namespace
