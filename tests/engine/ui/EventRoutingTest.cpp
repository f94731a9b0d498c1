/*
 * Feeds simulated pointer input to small UI trees and checks which control reacts, what value it
 * ends with and which events fire. Buttons built by the Routing fixture write their names into a
 * journal shared with the base fixture, and a test compares the joined journal with the clicks it
 * expects. The journal keeps growing, so a test that taps repeatedly clears it between steps.
 * Press and Release are called separately where the state between them matters, and Tap is used
 * where it doesn't. Positions are mostly offsets from the canvas centre, with y pointing up.
 */
#include "engine/core/Scenes.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine::ui;
using engine::GameObject;
using ui_test::UiTest;

namespace {

// Half of a 1440 by 2560 canvas. Offsets are added to this point to get the pointer position.
constexpr glm::vec2 kCentre{720, 1280};

// A drag area of the game's own, writing each event it gets with the pointer's position.
class DragArea : public engine::Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    ENGINE_COMPONENT(DragArea)
  public:
    std::vector<std::string> seen;
    void OnPointerDown(const PointerEventData& e) override { Log("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Log("up", e); }
    void OnBeginDrag(const PointerEventData& e) override { Log("begin", e); }
    void OnDrag(const PointerEventData& e) override { Log("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Log("end", e); }

  private:
    // Positions and deltas are cut to whole numbers so the entries compare as plain text. The
    // number after d is the horizontal delta; vertical movement isn't recorded.
    void Log(const char* what, const PointerEventData& e) {
        seen.push_back(std::string(what) + " " + std::to_string(int(e.position.x)) + "," +
                       std::to_string(int(e.position.y)) + " d" + std::to_string(int(e.delta.x)));
    }
};
ENGINE_DESCRIBE(DragArea, engine::Component)

class Routing : public UiTest {
  public:
    // A button with an image, `center` from the canvas centre, writing its name when clicked.
    Button* Btn(const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
        RectTransform* rt = Box(name, parent, center, size);
        Img(rt);
        auto* b = With<Button>(rt);
        // The key pairs the button's id with a name, so the listener can be told apart from others
        // on the same event. The name is captured by value because the lambda outlives this call.
        b->onClick.AddListener({b->id(), "log"}, [this, name] { journal().Add(name); });
        return b;
    }
    // An image with no control on it: it can catch a raycast but has nothing to click.
    Image* Blocker(const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
        return Img(Box(name, parent, center, size));
    }
    GameObject* NewCanvas(const std::string& name, int order) { return MakeCanvas(name, order); }
    void TapAt(glm::vec2 fromCentre) { Tap(kCentre + fromCentre); }
    std::string Clicked() { return journal().Joined(); }
};

// One row of the table below: build fills the canvas, tap is an offset from the centre, and the
// two results are checked separately. A tap can be over the UI and still click nothing, so an
// empty clicked doesn't imply that overUI is false.
struct RouteCase {
    const char* name;
    std::function<void(Routing&, GameObject* canvas)> build;
    glm::vec2 tap;
    std::string clicked;  // "" when no control takes it
    bool overUI;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlappingElements : public Routing, public testing::WithParamInterface<RouteCase> {};

// The hover state is read while the pointer is down, and the journal after the release, since a
// click needs both halves of the tap.
TEST_P(OverlappingElements, TheTopmostRaycastTargetTakesTheTap) {
    const RouteCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    c.build(*this, canvas);
    Frames(1);
    Press(kCentre + c.tap);
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.overUI);
    Release(kCentre + c.tap);
    EXPECT_EQ(Clicked(), c.clicked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlappingElements,
    testing::Values(RouteCase{"later_sibling_on_top",
                              [](Routing& t, GameObject* c) {
                                  // A covers x from -200 to 200 and B from -100 to 300, so the tap
                                  // at 50 lies in both and sibling order decides.
                                  t.Btn("A", c, {0, 0}, {400, 400});
                                  t.Btn("B", c, {100, 0}, {400, 400});
                              },
                              {50, 0},
                              "B",
                              true},
                    RouteCase{"child_over_its_parent",
                              [](Routing& t, GameObject* c) {
                                  // The child is drawn over its parent, and the tap at the centre
                                  // lies inside both. The parent's own click must not fire as
                                  // well, or the journal would read "Parent" too.
                                  Button* p = t.Btn("Parent", c, {0, 0}, {600, 600});
                                  t.Btn("Child", p->gameObject(), {0, 0}, {200, 200});
                              },
                              {0, 0},
                              "Child",
                              true},
                    RouteCase{"parent_around_its_child",
                              [](Routing& t, GameObject* c) {
                                  // Same tree as the previous case, but the tap at 250 is outside
                                  // the child, which ends at 100, and inside the parent, which
                                  // ends at 300.
                                  Button* p = t.Btn("Parent", c, {0, 0}, {600, 600});
                                  t.Btn("Child", p->gameObject(), {0, 0}, {200, 200});
                              },
                              {250, 0},
                              "Parent",
                              true},
                    RouteCase{"a_label_passes_the_tap_to_its_button",
                              [](Routing& t, GameObject* c) {
                                  Button* b = t.Btn("Button", c, {0, 0}, {400, 200});
                                  // The label is the topmost hit but has no control, so the search
                                  // for one goes up to its parent, the button.
                                  t.Blocker("Label", b->gameObject(), {0, 0}, {300, 100});
                              },
                              {0, 0},
                              "Button",
                              true},
                    RouteCase{"no_raycast_target_lets_it_through",
                              [](Routing& t, GameObject* c) {
                                  t.Btn("Below", c, {0, 0}, {400, 400});
                                  // Glass is the later sibling and covers the same area, so with
                                  // raycastTarget left on it would swallow the tap.
                                  t.Blocker("Glass", c, {0, 0}, {400, 400})->raycastTarget = false;
                              },
                              {0, 0},
                              "Below",
                              true},
                    RouteCase{"an_inactive_element_takes_nothing",
                              [](Routing& t, GameObject* c) {
                                  t.Btn("Below", c, {0, 0}, {400, 400});
                                  // Hidden would win as the later sibling; switching its object
                                  // off takes it out of the raycast.
                                  t.Btn("Hidden", c, {0, 0}, {400, 400})->gameObject()->SetActive(false);
                              },
                              {0, 0},
                              "Below",
                              true},
                    RouteCase{"the_higher_canvas_wins",
                              [](Routing& t, GameObject*) {
                                  // High is built first, so creation order would favour Low. The
                                  // sort order, 5 against 0, has to decide. The canvas passed in
                                  // stays empty.
                                  t.Btn("High", t.NewCanvas("Top", 5), {0, 0}, {400, 400});
                                  t.Btn("Low", t.NewCanvas("Bottom", 0), {0, 0}, {400, 400});
                              },
                              {0, 0},
                              "High",
                              true},
                    RouteCase{"a_graphic_without_a_control_swallows_it",
                              [](Routing& t, GameObject* c) {
                                  t.Btn("Below", c, {0, 0}, {400, 400});
                                  // Cover fills the canvas and is a sibling of Below, not its
                                  // child. The search for a control goes up through parents, so it
                                  // doesn't reach Below and the tap ends here, still counted as
                                  // over the UI.
                                  t.Blocker("Cover", c, {0, 0}, {1440, 2560});
                              },
                              {0, 0},
                              "",
                              true},
                    RouteCase{"outside_every_target_it_goes_to_the_world",
                              [](Routing& t, GameObject* c) {
                                  // A ends 200 above the centre and the tap is at 600, so nothing
                                  // is hit and the pointer isn't over the UI.
                                  t.Btn("A", c, {0, 0}, {400, 400});
                              },
                              {0, 600},
                              "",
                              false}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// Guards against a hover target remembered from the last pointer move. The tap must be resolved
// against the current layout, even though the pointer has not moved since the buttons changed
// places.
TEST_F(Routing, ATapFindsTheUiAsItIsAfterItChangedUnderAStillPointer) {
    GameObject* canvas = MakeCanvas();
    Button* left = Btn("left", canvas, {-300, 0}, {200, 200});
    Btn("right", canvas, {300, 0}, {200, 200});
    MoveTo(kCentre + glm::vec2(300, 0));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // The pointer stays where it is while a button comes under it and the other goes away.
    left->gameObject()->GetComponent<RectTransform>()->set_anchoredPosition({300, 0});
    GameObject::Find("right")->SetActive(false);
    // Lets the moved and hidden objects take effect without any pointer event being queued.
    Frames(3);
    TapAt({300, 0});
    EXPECT_EQ(Clicked(), "left");
}

// Two nested groups hold one button, with another button behind the panel. Each step changes one
// flag and taps the same point, so a different result comes from that flag alone.
TEST_F(Routing, CanvasGroupsBlockOrLetTapsThrough) {
    GameObject* canvas = MakeCanvas();
    Btn("Below", canvas, {0, 0}, {400, 400});
    RectTransform* panel = Box("Panel", canvas, {0, 0}, {800, 800});
    auto* group = With<CanvasGroup>(panel);
    RectTransform* inner = Box("Inner", panel->gameObject(), {0, 0}, {800, 800});
    auto* innerGroup = With<CanvasGroup>(inner);
    Button* above = Btn("Above", inner->gameObject(), {0, 0}, {400, 400});

    TapAt({0, 0});
    EXPECT_EQ(Clicked(), "Above");
    // The journal adds up over taps, so without this the next check would read "Above" twice.
    journal().lines.clear();

    group->alpha = 0;  // invisible still takes taps
    TapAt({0, 0});
    EXPECT_EQ(Clicked(), "Above");
    journal().lines.clear();

    // innerGroup still has its own blocksRaycasts untouched, which shows that a blocking child
    // can't bring back what its parent group lets through.
    group->blocksRaycasts = false;  // the whole panel lets taps through, whatever the inner group says
    TapAt({0, 0});
    EXPECT_EQ(Clicked(), "Below");
    journal().lines.clear();

    group->blocksRaycasts = true;
    innerGroup->interactable = false;  // locked: takes the tap and does nothing
    Press(kCentre);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Release(kCentre);
    EXPECT_EQ(Clicked(), "");
    // The button's own interactable flag is untouched; the locked group above it is what makes
    // this false. The tint follows the same combined state, so it turns to disabledColor.
    EXPECT_FALSE(above->IsInteractable());
    EXPECT_EQ(above->targetGraphic->tint(), above->disabledColor);

    innerGroup->interactable = true;
    TapAt({0, 0});
    EXPECT_EQ(Clicked(), "Above");
    EXPECT_EQ(above->targetGraphic->tint(), above->normalColor);
}

// Covers two ways to switch a button off. Clearing interactable also shows the disabled tint,
// while disabling the component leaves just the image to catch the raycast. In both cases the
// pointer still counts as over the UI, so the tap doesn't fall through to the world.
TEST_F(Routing, DisabledButtonsTakeTheTapAndDoNothing) {
    GameObject* canvas = MakeCanvas();
    Button* b = Btn("Buy", canvas, {0, 0}, {400, 200});

    b->interactable = false;
    Press(kCentre);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Release(kCentre);
    EXPECT_EQ(Clicked(), "");
    EXPECT_EQ(b->targetGraphic->tint(), b->disabledColor);

    b->interactable = true;
    b->set_enabled(false);  // the component off: its image still catches the tap
    Press(kCentre);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Release(kCentre);
    EXPECT_EQ(Clicked(), "");

    b->set_enabled(true);
    TapAt({0, 0});
    EXPECT_EQ(Clicked(), "Buy");
}

// A covers x from -450 to -150 and B from 150 to 450, with a gap between them, so each offset used
// here belongs to exactly one button.
TEST_F(Routing, AClickIsAPressAndAReleaseOverTheSameControl) {
    GameObject* canvas = MakeCanvas();
    Button* a = Btn("A", canvas, {-300, 0}, {300, 300});
    Btn("B", canvas, {300, 0}, {300, 300});

    Press(kCentre + glm::vec2(-300, 0));
    EXPECT_EQ(a->targetGraphic->tint(), a->pressedColor);
    // Pressed on A and released on B: neither is clicked, and A must drop its pressed tint
    // although the release happened elsewhere.
    Release(kCentre + glm::vec2(300, 0));
    EXPECT_EQ(Clicked(), "");
    EXPECT_EQ(a->targetGraphic->tint(), a->normalColor);

    Press(kCentre + glm::vec2(-300, 0));
    MoveTo(kCentre + glm::vec2(300, 0));
    // Leaving the button in mid-press doesn't cancel it. The pointer is back inside A, at a
    // different point from the press, before the release, so the click counts.
    MoveTo(kCentre + glm::vec2(-250, 40));
    Release(kCentre + glm::vec2(-250, 40));
    EXPECT_EQ(Clicked(), "A");
    journal().lines.clear();

    // Down and up within one frame.
    engine::Input::QueuePointer({K::Down, kCentre + glm::vec2(300, 0)});
    // Both events are queued before a single frame runs. The frame has to handle them in order;
    // looking just at the pointer's final state would miss the click.
    engine::Input::QueuePointer({K::Up, kCentre + glm::vec2(300, 0)});
    Frames(1);
    EXPECT_EQ(Clicked(), "B");
}

// Editor-bound calls first, then the ones code added, in the order added; removing one keeps the rest.
TEST_F(UiTest, ClickListenersRunAuthoredCallsFirstThenCodesInOrder) {
    // The journal is compared as a whole string below, so it should hold calls made through events
    // and nothing else from Probe.
    testing_support::Probe::logHooks = false;
    WriteContent("scenes/Buttons.json", R"({"objects": [
      {"name": "Probe", "components": [{"type": "Probe", "fields": {"label": "p"}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Buy", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [400, 200]}},
          {"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": "Probe", "method": "Ping"},
                                                    {"target": "Probe", "method": "Probe.Add", "arg": 2}]}}]},
        {"name": "Language", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [0, 600]}},
          {"type": "Dropdown", "fields": {"options": [{"text": "English"}, {"text": "Japan"}, {"text": "Arabic"}],
            "onValueChanged": [{"target": "Probe", "method": "Add"}, {"target": "Probe", "method": "Add", "arg": 100}]}}]}
      ]}]})");
    // Stops the test on failure, because the lookups below are dereferenced without a check.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Buttons"));
    auto* buy = GameObject::Find("Canvas/Buy")->GetComponent<Button>();
    // Both listeners share this owner and differ by name, so removing {owner, "first"} leaves
    // "second" in place.
    const engine::ObjectId owner = buy->id();
    buy->onClick.AddListener({owner, "first"}, [this] { journal().Add("code.first"); });
    buy->onClick.AddListener({owner, "second"}, [this] { journal().Add("code.second"); });
    Tap({720, 1280});
    EXPECT_EQ(journal().Joined(), "p.Ping p.Add2 code.first code.second");

    journal().lines.clear();
    buy->onClick.RemoveListener({owner, "first"});
    Tap({720, 1280});
    EXPECT_EQ(journal().Joined(), "p.Ping p.Add2 code.second");

    journal().lines.clear();
    // Clears what code added. The calls authored in the scene stay, so the next tap still gives
    // p.Ping and p.Add2.
    buy->onClick.RemoveAllListeners();
    Tap({720, 1280});
    EXPECT_EQ(journal().Joined(), "p.Ping p.Add2");

    // A value event hands its value to a call without "arg", and the constant to one with it.
    journal().lines.clear();
    auto* language = GameObject::Find("Canvas/Language")->GetComponent<Dropdown>();
    // Index 2 is the last of the three options. The first authored call has no arg and receives 2,
    // the second receives its constant 100, hence "p.Add2 p.Add100".
    language->set_value(2);
    language->set_value(2);  // unchanged: nothing fires
    EXPECT_EQ(journal().Joined(), "p.Add2 p.Add100");

    // Binding a float event to an int method is caught by the content check.
    WriteContent("scenes/Bad.json", R"({"objects": [
      {"name": "Probe", "components": [{"type": "Probe"}]},
      {"name": "Volume", "components": [{"type": "Slider", "fields": {"onValueChanged": [{"target": "Probe", "method": "Add"}]}}]}]})");
    // The scene is checked as content and not loaded. Exactly one error is expected, so a second
    // complaint about this small scene would also fail the test.
    const auto errors = engine_->content().Check(engine_->content().ScenePath("Bad"), true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("takes an int, the event gives a float"), std::string::npos)
        << errors[0].ToString();
}

// A scroll view: dragging moves the content and stops at its edges; the drag is no click on the
// row it began on; rows scrolled out of the viewport take no taps.
TEST_F(Routing, ScrollViewsDragClampAndClip) {
    GameObject* canvas = MakeCanvas();
    RectTransform* view = Box("View", canvas, {0, 0}, {600, 400});
    Img(view);
    auto* scroll = With<ScrollRect>(view);
    // Anchored along the viewport's top edge with its pivot at its own top, so the content grows
    // downwards when the layout group resizes it. The starting height of 100 is replaced by that
    // fitting.
    RectTransform* content =
        Element("Content", view->gameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1});
    auto* list = With<VerticalLayoutGroup>(content);
    list->fitContent = true;
    list->childControlWidth = true;
    // The positions passed here don't matter, as the layout group stacks the rows. Ten rows of 100
    // give the height of 1000 checked below.
    for (int i = 0; i < 10; ++i) Btn("Row " + std::to_string(i), content->gameObject(), {0, 0}, {100, 100});
    scroll->content = content;
    scroll->horizontal = false;
    Frames(1);
    EXPECT_FLOAT_EQ(content->rect().height, 1000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the top shows

    // The viewport's top is 200 above the centre, so the middle of the first 100-high row is at
    // 150.
    const glm::vec2 row0 = kCentre + glm::vec2(0, 150);
    Press(row0);
    MoveTo(row0 + glm::vec2(0, 100));
    // The drag is 300 up out of 600 scrollable units, which leaves the position at 0.5. The
    // distance covered before the drag began must count as well, or the result would miss the
    // tolerance. The sideways 5 has no effect because horizontal is off.
    MoveTo(row0 + glm::vec2(5, 300));
    Release(row0 + glm::vec2(5, 300));
    EXPECT_EQ(Clicked(), "");
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);

    Press(row0);
    // Far more than the 300 units still left, so the content has to stop with its bottom edge on
    // the viewport's bottom edge.
    MoveTo(row0 + glm::vec2(0, 2000));
    Release(row0 + glm::vec2(0, 2000));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(ScreenRect(content).yMin(), ScreenRect(view).yMin(), 1e-3f);

    // Back to the top, so that the row positions worked out from the unscrolled list hold again
    // for the taps below.
    scroll->set_verticalNormalizedPosition(1);
    Frames(1);
    TapAt({0, 50});  // row 1
    EXPECT_EQ(Clicked(), "Row 1");
    journal().lines.clear();
    // Row 5 lies below the viewport now: the tap there reaches nothing.
    const glm::vec2 row5 = kCentre + glm::vec2(0, 200 - 550);
    Press(row5);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    Release(row5);
    EXPECT_EQ(Clicked(), "");
}

// The slider is 500 wide, so a pointer 100 from its left end stands for a fifth of the range.
TEST_F(Routing, SlidersFollowThePointerAndClampTheirValue) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = Box("Slider", canvas, {0, 0}, {500, 60});
    Img(rt);
    RectTransform* area = Element("Fill Area", rt->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The fill starts with no width at the left edge. The slider sizes it by moving its anchors,
    // which is why the checks read anchorMin and anchorMax instead of a width.
    RectTransform* fill = Element("Fill", area->gameObject(), {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f});
    auto* slider = With<Slider>(rt);
    slider->fillRect = fill;
    slider->set_maxValue(10);
    std::vector<float> seen;
    slider->onValueChanged.AddListener({slider->id(), "log"}, [&](float v) { seen.push_back(v); });
    const float left = kCentre.x - 250;

    // 100 of 500 is 0.2, which gives 2 in a range of 0 to 10 and puts the fill's right anchor at
    // 0.2.
    Tap({left + 100, kCentre.y});
    EXPECT_NEAR(slider->value(), 2, 1e-4f);
    EXPECT_NEAR(fill->anchorMax().x, 0.2f, 1e-4f);
    Press({left + 100, kCentre.y});
    // 450 of 500 gives 9. The pointer is now 80 above the centre of a slider 60 high, so it has
    // left the control, but the drag still belongs to it.
    MoveTo({left + 450, kCentre.y + 80});
    Release({left + 450, kCentre.y + 80});
    EXPECT_NEAR(slider->value(), 9, 1e-4f);
    // Two events for three changes of pointer position: the second press lands where the value is
    // already 2 and reports nothing.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen.back(), 9, 1e-4f);

    slider->set_value(15);
    EXPECT_EQ(slider->value(), 10);
    slider->set_value(-3);
    EXPECT_EQ(slider->value(), 0);
    slider->set_value(8);
    // Lowering the maximum pulls the value from 8 down to 5 and reports it, as the check on
    // seen.back() shows.
    slider->set_maxValue(5);
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(seen.back(), 5);

    slider->interactable = false;
    const size_t before = seen.size();
    // With a maximum of 5 this tap would set the value to 1 if the slider were live, so an
    // unchanged 5 proves it was ignored.
    Tap({left + 100, kCentre.y});
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(seen.size(), before);

    // Right to left: the minimum sits at the right end, the fill grows from there.
    slider->interactable = true;
    slider->direction = Slider::Direction::RightToLeft;
    slider->set_maxValue(10);
    // The same point is now 400 of 500 away from the minimum, so the value is 8 and the fill spans
    // from 0.2 to 1.
    Tap({left + 100, kCentre.y});
    EXPECT_NEAR(slider->value(), 8, 1e-4f);
    EXPECT_NEAR(fill->anchorMin().x, 0.2f, 1e-4f);
    EXPECT_NEAR(fill->anchorMax().x, 1, 1e-4f);
}

TEST_F(Routing, TogglesFlipAndShowTheirMark) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = Box("Music", canvas, {0, 0}, {100, 100});
    Img(rt);
    auto* toggle = With<Toggle>(rt);
    Image* check = Img(Box("Check", rt->gameObject(), {0, 0}, {80, 80}));
    toggle->graphic = check;
    // Brings the mark in line with the current state after graphic is assigned, so its alpha is 0
    // before the first tap.
    toggle->UpdateGraphic();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener({toggle->id(), "log"}, [&](bool on) { seen.push_back(on); });
    EXPECT_EQ(check->tint().a, 0);
    // The mark lies over the toggle's centre and has no control of its own, so the tap on it has
    // to reach the toggle on its parent.
    TapAt({0, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->tint().a, 1);
    TapAt({0, 0});
    EXPECT_FALSE(toggle->isOn());
    // The toggle is already off, so this must add no third entry to seen.
    toggle->set_isOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Builds a dropdown by hand, then opens it, picks an option, reopens it and closes it with a tap
// elsewhere. The Behind button is there to show that the closing tap goes no further.
TEST_F(Routing, DropdownsOpenAListChooseAndClose) {
    GameObject* canvas = MakeCanvas();
    Btn("Behind", canvas, {0, -300}, {600, 300});
    RectTransform* rt = Box("Language", canvas, {0, 300}, {400, 100});
    Img(rt);
    Text* caption = With<Text>(Element("Caption", rt->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0}));
    // Anchored to the dropdown's bottom edge with its pivot at the top, so the list made from it
    // hangs down from the box.
    RectTransform* tmpl = Element("Template", rt->gameObject(), {0, 0}, {1, 0}, {0, 0}, {0, 50}, {0.5f, 1});
    Img(tmpl);
    auto* stack = With<VerticalLayoutGroup>(tmpl);
    stack->padding = {10, 10, 10, 10};
    stack->childControlWidth = true;
    stack->fitContent = true;
    RectTransform* item = Box("Item", tmpl->gameObject(), {0, 0}, {100, 80});
    Img(item);
    With<Toggle>(item);
    Text* label = With<Text>(Element("Label", item->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0}));
    // The template is a pattern for the list and not part of the visible UI, so it stays inactive;
    // the open list is looked up as a separate object.
    tmpl->gameObject()->SetActive(false);
    auto* dd = With<Dropdown>(rt);
    dd->template_ = tmpl;
    dd->captionText = caption;
    dd->itemText = label;
    dd->AddOptions({"English", "Japan", "Arabic"});
    std::vector<int> seen;
    dd->onValueChanged.AddListener({dd->id(), "log"}, [&](int v) { seen.push_back(v); });
    // The caption shows option 0 as soon as the options are added, before any choice has been
    // made.
    EXPECT_EQ(caption->text, "English");

    TapAt({0, 300});
    ASSERT_TRUE(dd->IsExpanded());
    GameObject* list = GameObject::Find("Canvas/Dropdown List");
    // The checks below go through this pointer, so the test stops here if the list wasn't created.
    ASSERT_TRUE(list);
    ASSERT_EQ(list->transform().childCount(), 3);
    // Later siblings are drawn on top and hit first. Being last under the canvas puts the list
    // over controls outside the dropdown too.
    EXPECT_EQ(list->transform().GetSiblingIndex(), canvas->transform().childCount() - 1);  // on top of all
    // The rectangles are copied now because the list is gone after a choice, and its rows can't be
    // asked for their position then.
    std::vector<RectF> rows;
    for (int i = 0; i < 3; ++i) {
        engine::Transform* row = list->transform().GetChild(i);
        rows.push_back(ScreenRect(row->gameObject()->GetComponent<RectTransform>()));
        EXPECT_EQ(row->gameObject()->GetComponentInChildren<Text>()->text, dd->options[i].text);
        // Just the row of the current value, 0, starts switched on.
        EXPECT_EQ(row->gameObject()->GetComponent<Toggle>()->isOn(), i == 0);
    }
    const RectF box = ScreenRect(rt);
    // The gap of 10 is the layout group's top padding.
    EXPECT_NEAR(rows[0].yMax(), box.yMin() - 10, 1e-3f);  // the list hangs below, items in order
    EXPECT_NEAR(rows[2].yMax(), rows[1].yMin(), 1e-3f);

    // Choosing the third row sets the value, updates the caption, fires one event with 2 and
    // closes the list.
    Tap(rows[2].center());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text, "Arabic");
    EXPECT_EQ(seen, std::vector<int>{2});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_FALSE(GameObject::Find("Canvas/Dropdown List"));

    // A tap beside the open list closes it and reaches nothing behind.
    TapAt({0, 300});
    ASSERT_TRUE(dd->IsExpanded());
    // Behind covers y from -450 to -150, so this tap would click it if the open list didn't take
    // the tap first.
    TapAt({0, -300});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    // Closing without a choice keeps value 2 and fires no further event.
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(Clicked(), "");
}

// A press that moves past the threshold becomes a drag of the same handler: it keeps its press,
// gets every move with its delta, and the release ends the drag.
TEST_F(Routing, ADragAreaGetsPressDragAndReleaseInOrder) {
    GameObject* canvas = MakeCanvas();
    RectTransform* area = Box("Globe", canvas, {0, 0}, {1000, 1000});
    Img(area);
    auto* drag = With<DragArea>(area);
    Press({700, 1300});
    // This move is 10 from the press and leaves no entry in seen.
    MoveTo({710, 1300});  // within the threshold: no drag yet
    MoveTo({760, 1300});
    MoveTo({800, 1300});
    Release({800, 1300});
    // The move to 760 yields both begin and drag. Their delta is 50, measured from the last
    // pointer position at 710 and not from the press at 700. On release, up comes before end, and
    // both carry a delta of 0.
    EXPECT_EQ(drag->seen,
              (std::vector<std::string>{"down 700,1300 d0", "begin 760,1300 d50", "drag 760,1300 d50",
                                        "drag 800,1300 d40", "up 800,1300 d0", "end 800,1300 d0"}));
}

// RaycastAll returns the parent as well as the child, whereas a tap goes to one control.
TEST_F(Routing, RaycastsListTargetsTopmostFirstAndTrackThePointer) {
    GameObject* canvas = MakeCanvas();
    Button* parent = Btn("Parent", canvas, {0, 0}, {600, 600});
    Btn("Child", parent->gameObject(), {0, 0}, {200, 200});
    Frames(1);
    const auto hits = EventSystem::RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->name(), "Child");
    EXPECT_EQ(hits[1]->name(), "Parent");
    // Asks about a point without moving the pointer there. The parent ends at 300, so 400 is
    // outside.
    EXPECT_FALSE(EventSystem::IsPointOverUI(kCentre + glm::vec2(400, 0)));
    // 250 is inside the parent and 350 is outside, so the hover state must turn on and then off
    // again as the pointer crosses the edge, with no press involved.
    MoveTo(kCentre + glm::vec2(250, 0));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    MoveTo(kCentre + glm::vec2(350, 0));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

}  // namespace
