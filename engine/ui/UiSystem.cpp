/*
 * Lays out canvases, finds what lies under the pointer, turns mouse state into UI events and
 * gathers what is to be drawn. One recursive walk, Visit, does the placing for all of this: LayOut
 * has it record hits, DrawInto has it record draw items, and LayOutSubtree records nothing.
 * RouteInput runs as a hook of the Input phase and skips its layout while the pointer is idle, so
 * the queries call MakeCurrent first to catch up. Hits are stored in draw order, which is why
 * raycasts read them backwards.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/detail/UiDrawer.h"

namespace engine::ui {

// ---- the pass over a canvas --------------------------------------------------------------------

namespace {

// A function-local static is built on first use, so it doesn't depend on the order in which
// globals are initialised. The pointers don't own: the constructor adds one and the destructor
// removes it.
std::vector<UiSystem*>& Systems() {
    static std::vector<UiSystem*> all;
    return all;
}

// The rightmost factor applies first: scale, then rotation, then translation. With scale 2, no
// rotation and position 10, x = 1 lands at 12; translating first would give 22.
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

glm::vec2 Apply(const glm::mat4& m, float x, float y) {
    return glm::vec2(m * glm::vec4(x, y, 0, 1));
}

// Upright box around the four transformed corners. After a rotation any corner can be the
// outermost, so all are compared: a 100 by 100 square turned 45 degrees gives a box about 141
// wide. A rotated viewport therefore clips to this box, not to its own outline.
RectF ScreenBox(const glm::mat4& world, const RectF& r) {
    const glm::vec2 c[4] = {Apply(world, r.xMin(), r.yMin()), Apply(world, r.xMin(), r.yMax()),
                            Apply(world, r.xMax(), r.yMax()), Apply(world, r.xMax(), r.yMin())};
    glm::vec2 lo = c[0], hi = c[0];
    for (const glm::vec2& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Boxes that don't meet give a size of zero, not a negative one: for 0..10 and 20..30, x0 is 20,
// x1 is 10, and the width is clamped from -10 to 0.
RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What an element inherits from those above it. Visit takes it by value, so a change reaches the
// element's descendants but not its siblings.
struct PassState {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    // Means something only while clipped is true.
    RectF clip;
    const RectTransform* viewport = nullptr;  // clips from this element down, when reached
    int order = 0;
};

// A null list means that kind of output isn't wanted; with both null, Visit only lays out.
struct Collect {
    std::vector<UiSystem::Hit>* hits = nullptr;
    std::vector<UiSystem::DrawItem>* draws = nullptr;
};

// Sizes fitting layout groups from the leaves up, so that a list of lists fits in one pass.
void FitTree(GameObject* go, const RectF* parentRect) {
    if (!go->activeSelf()) return;
    // The children get no rect handed down because this element's own size isn't settled yet; they
    // look up their parent's current rect below.
    for (Transform* child : go->transform().children()) FitTree(child->gameObject(), nullptr);
    for (Component* c : go->components()) {
        if (!c->enabled() || c->destroying()) continue;
        auto* ui = UIBehaviour::Cast(c);
        if (!ui || !(ui->roles() & UIBehaviour::kLayoutGroup)) continue;
        auto* group = static_cast<LayoutGroup*>(ui);
        if (!group->fitContent) continue;
        RectTransform* rt = UIBehaviour::RectOf(go);
        if (!rt) continue;
        if (parentRect) {
            group->Fit(*parentRect);
        } else {
            RectTransform* parent = rt->parentRect();
            group->Fit(parent ? parent->rect() : RectF{});
        }
    }
}

// Handles one element, then its children. The steps depend on each other: group settings and roles
// are read first, then content is fitted, the rect laid out, graphics recorded with that rect, and
// the children placed before they are visited. A null parentRect means the parent has no rect.
void Visit(GameObject* go, const RectF* parentRect, const glm::mat4& parentWorld, PassState st,
           const Collect& out) {
    if (!go->activeSelf()) return;
    RectTransform* rt = nullptr;
    LayoutGroup* layout = nullptr;
    ScrollRect* scroll = nullptr;
    bool hasGraphics = false, hasSelectables = false;
    for (Component* c : go->components()) {
        if (c->destroying()) continue;
        auto* ui = UIBehaviour::Cast(c);
        if (!ui) continue;
        const unsigned roles = ui->roles();
        // Taken before the enabled test, so the rect counts whatever its enabled flag says.
        if (roles & UIBehaviour::kRect) {
            rt = static_cast<RectTransform*>(ui);
            continue;
        }
        if (!c->enabled()) continue;
        if (roles & UIBehaviour::kCanvasGroup) {
            const auto* g = static_cast<CanvasGroup*>(ui);
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The two flags can only be turned
            // off on the way down, never back on.
            st.alpha *= g->alpha;
            st.blocks = st.blocks && g->blocksRaycasts;
            st.interactable = st.interactable && g->interactable;
        }
        if (roles & UIBehaviour::kLayoutGroup) layout = static_cast<LayoutGroup*>(ui);
        if (roles & UIBehaviour::kScrollRect) scroll = static_cast<ScrollRect*>(ui);
        hasGraphics = hasGraphics || (roles & UIBehaviour::kGraphic);
        hasSelectables = hasSelectables || (roles & UIBehaviour::kSelectable);
    }
    // Must come before LayOut, so that the rect computed there already has the fitted size.
    if (layout && layout->fitContent && rt) FitTree(go, parentRect);
    const RectF rect = rt ? rt->LayOut(parentRect) : RectF{};
    const glm::mat4 world = parentWorld * LocalMatrix(go->transform());

    // A scroll view's viewport clips what lies below it.
    PassState below = st;
    // Nested clips narrow each other: 50..150 inside 0..100 leaves 50..100. Only the state for the
    // children changes, so the viewport's own graphics aren't cut by its own box.
    auto clipBelow = [&](const RectF& box) {
        below.clip = below.clipped ? Intersect(below.clip, box) : box;
        below.clipped = true;
    };
    // This is the viewport that a scroll view higher up was waiting for, so clipping starts here.
    if (rt && st.viewport == rt) {
        clipBelow(ScreenBox(world, rect));
        below.viewport = nullptr;
    }
    if (scroll) {
        const RectTransform* view = scroll->viewRect();
        // A scroll view that is its own viewport clips its children at once. Otherwise just the
        // pointer is passed down, and elements between the two aren't clipped by this view.
        if (view == rt)
            clipBelow(ScreenBox(world, rect));
        else
            below.viewport = view;
    }

    // A second loop, because a canvas group may come after a graphic in the component list and
    // must still affect it, and because the rect and matrix weren't known during the first.
    if (hasSelectables || hasGraphics)
        for (Component* c : go->components()) {
            if (!c->enabled() || c->destroying()) continue;
            auto* ui = UIBehaviour::Cast(c);
            if (!ui) continue;
            if (ui->roles() & UIBehaviour::kSelectable)
                static_cast<Selectable*>(ui)->UpdateTint(st.interactable);
            if (!(ui->roles() & UIBehaviour::kGraphic) || !rt) continue;
            auto* g = static_cast<Graphic*>(ui);
            if (out.draws) out.draws->push_back({g, world, rect, st.alpha, st.clipped, st.clip, st.order});
            if (out.hits && g->raycastTarget && st.blocks) {
                UiSystem::Hit h;
                h.object = go;
                h.corners[0] = Apply(world, rect.xMin(), rect.yMin());
                h.corners[1] = Apply(world, rect.xMin(), rect.yMax());
                h.corners[2] = Apply(world, rect.xMax(), rect.yMax());
                h.corners[3] = Apply(world, rect.xMax(), rect.yMin());
                h.clipped = st.clipped;
                h.clip = st.clip;
                out.hits->push_back(h);
            }
        }
    // Done before the children are visited, so whatever the group sets on them is there when their
    // own LayOut runs.
    if (layout && rt) layout->Place(rect);
    for (Transform* child : go->transform().children())
        Visit(child->gameObject(), rt ? &rect : nullptr, world, below, out);
}

// Starts from a fresh PassState and no parent rect, so canvas groups above the canvas have no
// effect on it.
void LayOutCanvas(Canvas* canvas, const Collect& out) {
    canvas->FitScreen();
    GameObject* root = canvas->gameObject();
    Transform* parent = root->transform().parent();
    const glm::mat4 parentWorld = parent ? parent->localToWorldMatrix() : glm::mat4(1);
    PassState st;
    st.order = canvas->sortingOrder;
    Visit(root, nullptr, parentWorld, st, out);
}

bool InsideQuad(const glm::vec2 (&c)[4], glm::vec2 p) {
    // Inside a convex quad when on the same side of all four edges (either winding).
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = c[i], b = c[(i + 1) % 4];
        // The sign tells the side of the edge. For the edge (0,0) to (0,10) and the point (5,5) it
        // is 0 * 5 - 10 * 5 = -50. A point on the edge gives 0 and counts for neither side, so the
        // border belongs to the quad.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) ++positive;
        if (cross < 0) ++negative;
    }
    return positive == 0 || negative == 0;
}

// Climbs from the object through its ancestors and returns the nearest active component that
// implements I, so pressing a label can reach the button around it.
template <class I>
Component* FindHandler(GameObject* from) {
    for (GameObject* g = from; g;) {
        for (Component* c : g->components())
            if (!c->destroying() && c->isActiveAndEnabled() && dynamic_cast<I*>(c)) return c;
        Transform* p = g->transform().parent();
        g = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}

// Checks again at delivery, since the component may have been destroyed or disabled since the
// press. It also gives null when the component lacks I, so a drag handler without
// IBeginDragHandler simply misses that event.
template <class I>
I* As(const Handle<Component>& h) {
    Component* c = h.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

}  // namespace

// ---- the system --------------------------------------------------------------------------------

UiSystem::UiSystem(Engine& engine) : engine_(&engine) {
    Systems().push_back(this);
}

UiSystem::~UiSystem() {
    std::erase(Systems(), this);
}

UiSystem& UiSystem::For(Engine& engine) {
    if (UiSystem* s = Find(engine)) return *s;
    // The constructor is private, which rules out make_shared. Shared ownership is required,
    // because AttachRenderer calls weak_from_this.
    std::shared_ptr<UiSystem> system(new UiSystem(engine));
    // The engine's hook owns the system, so it lives exactly as long as the engine.
    engine.AddPhaseHook(FramePhase::Input, [system] { system->RouteInput(); });
    return *system;
}

UiSystem* UiSystem::Find(const Engine& engine) {
    for (UiSystem* s : Systems())
        if (s->engine_ == &engine) return s;
    return nullptr;
}

UiSystem* UiSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? Find(*e) : nullptr;
}

// Registering twice has no effect; a second entry would lay out and draw the canvas twice.
void UiSystem::Register(Canvas* canvas) {
    for (auto& h : canvases_)
        if (h.get() == canvas) return;
    canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == canvas; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() {
    // Dead handles go first, so the loop below can use each canvas without a null check.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    std::vector<Canvas*> list;
    list.reserve(canvases_.size());
    for (auto& h : canvases_) {
        Canvas* c = h.get();
        // A canvas inside another is laid out and drawn as part of the outer one.
        Transform* p = c->transform().parent();
        if (c->isActiveAndEnabled() && !(p && Canvas::RootOf(p->gameObject()))) list.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep their registration order and the later one
    // ends up on top.
    std::stable_sort(list.begin(), list.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return list;
}

void UiSystem::LayOut() {
    laidOutFrame_ = engine_->time().frameCount;
    hits_.clear();
    Collect out;
    out.hits = &hits_;
    for (Canvas* c : SortedCanvases()) LayOutCanvas(c, out);
}

// Leaves hits_ and laidOutFrame_ alone, so raycasts go on answering from the last LayOut.
void UiSystem::DrawInto(std::vector<DrawItem>& items) {
    Collect out;
    out.draws = &items;
    for (Canvas* c : SortedCanvases()) LayOutCanvas(c, out);
}

void UiSystem::LayOutSubtree(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    Transform* parent = root->transform().parent();
    const glm::mat4 parentWorld = parent ? parent->localToWorldMatrix() : glm::mat4(1);
    // The parent's rect is used as it stands; the parent itself isn't laid out again.
    RectTransform* prt = parent ? UIBehaviour::RectOf(parent->gameObject()) : nullptr;
    const RectF parentRect = prt ? prt->rect() : RectF{};
    Visit(root, prt ? &parentRect : nullptr, parentWorld, PassState{}, Collect{});
}

std::vector<GameObject*> UiSystem::RaycastAll(glm::vec2 p) const {
    std::vector<GameObject*> out;
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (!InsideQuad(it->corners, p)) continue;
        if (GameObject* g = it->object.get()) out.push_back(g);
    }
    return out;
}

void UiSystem::AttachRenderer() {
    SceneRenderer* r = SceneRenderer::Current();
    // A renderer made where a dead one was has the same address; the dead one took our drawer with it.
    if (!r || (r == renderer_ && !drawer_.expired())) return;
    renderer_ = r;
    auto drawer = std::make_shared<UiDrawer>(r->resources());
    // Kept weakly, so it expires once the renderer lets go of its contributor, which is what the
    // test above looks for.
    drawer_ = drawer;
    std::weak_ptr<UiSystem> self = weak_from_this();
    // The renderer owns the drawer (its textures live in the renderer's resources); the system may
    // go first, so the drawer only draws while it is there.
    r->AddContributor([self, drawer, r](RenderFrame& frame, RenderResources&) {
        if (auto s = self.lock()) s->Draw(frame, *drawer, r->backend().Mapping().scale);
    });
}

void UiSystem::RouteInput() {
    AttachRenderer();
    const glm::vec2 pos = Input::mousePosition();
    // A pointer that is still and up has nothing to route: the UI under it is laid out and hit
    // tested only when it moves, goes down, is held or comes up.
    const bool pointerBusy =
        Input::GetMouseButtonDown() || Input::GetMouseButton() || Input::GetMouseButtonUp() || press_.active;
    // routedOnce_ lets the first call through even when the pointer rests at (0,0), the value
    // routedAt_ starts with.
    if (routedOnce_ && !pointerBusy && pos == routedAt_) return;
    routedOnce_ = true;
    routedAt_ = pos;
    LayOut();
    const std::vector<GameObject*> under = RaycastAll(pos);
    pointerOverUI_ = !under.empty();
    GameObject* top = under.empty() ? nullptr : under.front();

    PointerEventData e;
    e.position = pos;
    if (Input::GetMouseButtonDown()) {
        press_ = Press{};
        press_.active = true;
        press_.start = press_.last = pos;
        e.pressPosition = pos;
        if (top) {
            // Each role is looked up on its own and may land on a different component, such as a
            // button for the click and a list around it for the drag.
            press_.click = FindHandler<IPointerClickHandler>(top);
            press_.drag = FindHandler<IDragHandler>(top);
            press_.down = FindHandler<IPointerDownHandler>(top);
            if (auto* h = As<IPointerDownHandler>(press_.down)) h->OnPointerDown(e);
        }
    }
    if (!press_.active) return;
    e.pressPosition = press_.start;
    // Scales with the screen: at twice kReferenceHeight the pointer must travel twice as many
    // pixels.
    const float threshold = EventSystem::kDragThreshold * Canvas::screenSize().y / Canvas::kReferenceHeight;
    // The release frame counts too, so a last movement is delivered before the drag ends.
    if ((Input::GetMouseButton() || Input::GetMouseButtonUp()) && pos != press_.last) {
        e.delta = pos - press_.last;
        // Measured from the start of the press, so slow movement still adds up to a drag.
        if (!press_.dragging && press_.drag && glm::distance(pos, press_.start) >= threshold) {
            press_.dragging = true;
            e.dragging = true;
            if (auto* h = As<IBeginDragHandler>(press_.drag)) h->OnBeginDrag(e);
            // Something else takes the drag: the press is no longer a click, and it is let go.
            if (press_.click.get() != press_.drag.get()) press_.click.reset();
            if (press_.down && press_.down.get() != press_.drag.get()) {
                if (auto* h = As<IPointerUpHandler>(press_.down)) h->OnPointerUp(e);
                press_.down.reset();
            }
        }
        if (press_.dragging) {
            e.dragging = true;
            if (auto* h = As<IDragHandler>(press_.drag)) h->OnDrag(e);
        }
        // Updated below the threshold as well. With a threshold of 10 and two moves of 6 in one
        // direction, the drag begins on the second with a delta of 6, not 12.
        press_.last = pos;
    }
    if (Input::GetMouseButtonUp()) {
        e.delta = {0, 0};
        if (auto* h = As<IPointerUpHandler>(press_.down)) h->OnPointerUp(e);
        // A click needs the release to resolve to the same handler as the press; the object under
        // the pointer may be another child of it.
        if (press_.click && top && FindHandler<IPointerClickHandler>(top) == press_.click.get())
            if (auto* h = As<IPointerClickHandler>(press_.click)) h->OnPointerClick(e);
        if (press_.dragging)
            if (auto* h = As<IEndDragHandler>(press_.drag)) h->OnEndDrag(e);
        press_ = Press{};
    }
}

// ---- queries -----------------------------------------------------------------------------------

void UiSystem::MakeCurrent() {
    // At most one catch-up layout per frame; later queries in that frame reuse its hits.
    if (laidOutFrame_ == engine_->time().frameCount) return;
    LayOut();
    pointerOverUI_ = !RaycastAll(Input::mousePosition()).empty();
}

bool EventSystem::IsPointerOverGameObject() {
    UiSystem* s = UiSystem::Current();
    if (s) s->MakeCurrent();
    return s && s->pointerOverUI();
}

bool EventSystem::IsPointOverUI(glm::vec2 p) {
    return !RaycastAll(p).empty();
}

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 p) {
    UiSystem* s = UiSystem::Current();
    if (s) s->MakeCurrent();
    return s ? s->RaycastAll(p) : std::vector<GameObject*>{};
}

// Lays out even if this frame already has a layout, so changes made since then are picked up.
void Canvas::ForceUpdateCanvases() {
    if (UiSystem* s = UiSystem::Current()) s->LayOut();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) UiSystem::LayOutSubtree(rect->gameObject());
}

}  // namespace engine::ui
