/*
 * Adapts the layout to the real screen in three separate ways, sharing state through
 * ScreenStatics. The safe-area fitter polls the area each frame and rewrites its panel's anchors
 * when it changes. Banner elements register in a shared list in Start; ScaleForUpperBaner lays out
 * those not yet scaled and raises a shared flag, by which elements enabled later lay themselves
 * out. Each layout first stores an Unscale callback holding the old values, then runs as a
 * coroutine on the game manager. The table adjustment runs from Start and moves tables and their
 * road ends by the same distance.
 */
#include "shell/ScreenAdaptation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cafe/GameManager.h"
#include "engine/anim/PathSpline.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

// Panel and LastSafeArea are not described as fields: Awake finds the panel on its own object, and
// the last area is working state.
ENGINE_DESCRIBE(ScaleCanvasToIPhoneX, engine::Component, ENGINE_FIELD(UIContainer_))

ENGINE_DESCRIBE(ScaleThisForBaner, engine::Component, ENGINE_FIELD(TopPos_), ENGINE_FIELD(BottomPos_),
                ENGINE_FIELD(AsRect_), ENGINE_FIELD(JustReverse), ENGINE_FIELD(StandardNotRectSize),
                ENGINE_FIELD(OtherSizeVector_), ENGINE_FIELD(ChangePositnionNotRect_),
                ENGINE_FIELD(ChangedPositionNotRect_), ENGINE_METHOD(EnableHandling))

ENGINE_DESCRIBE(ResolutionManager, engine::Component, ENGINE_FIELD(standardRatioX),
                ENGINE_FIELD(standardRatioY), ENGINE_FIELD(middle), ENGINE_FIELD(widestFactor),
                ENGINE_FIELD(Tables_))

namespace {
// Statics of the screen fit; the banner layout outlives scene loads, as the device's banner does.
struct ScreenStatics {
    engine::Handle<ScaleCanvasToIPhoneX> fitter;
    engine::ui::RectF deviceSafeArea;  // empty: the whole screen
    // Entries are handles and are not removed when an element goes, so loops over the list test
    // each one before use.
    std::vector<engine::Handle<ScaleThisForBaner>> elements;
    // Raised by ScaleForUpperBaner and lowered when a rect element goes back. While it is up, an
    // element that gets enabled makes room for the banner by itself.
    bool wasScaledAll = false;
};
ScreenStatics& S() {
    return engine::ProcessState::Get<ScreenStatics>();
}

// Runs the routine under the game manager instead of the element that asked for it. Without a
// manager the routine is dropped and false comes back.
bool StartOnGameManager(engine::Routine r) {
    Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance();
    if (!gm) return false;
    gm->StartCoroutine(std::move(r));
    return true;
}
}  // namespace

// ---- safe area ----

ScaleCanvasToIPhoneX* ScaleCanvasToIPhoneX::THIS() {
    // The fitter whose Awake ran last. Null before the first one, so callers must test it.
    return S().fitter.get();
}

engine::ui::RectTransform* ScaleCanvasToIPhoneX::WholeScreenRectTransform() {
    ScaleCanvasToIPhoneX* t = THIS();
    return t ? t->UIContainer_.get() : nullptr;
}

glm::vec2 ScaleCanvasToIPhoneX::ScreenSize() {
    return engine::Camera::ScreenSize();
}

engine::ui::RectF ScaleCanvasToIPhoneX::GetSafeArea() {
    const engine::ui::RectF& d = S().deviceSafeArea;
    // Both sides must be positive for the device's area to count. Otherwise the result follows the
    // screen size, so a resized window also reaches Refresh as a changed area.
    if (d.width > 0 && d.height > 0) return d;
    const glm::vec2 screen = ScreenSize();
    return {0, 0, screen.x, screen.y};
}

void ScaleCanvasToIPhoneX::SetDeviceSafeArea(const engine::ui::RectF& r) {
    S().deviceSafeArea = r;
}

void ScaleCanvasToIPhoneX::Awake() {
    S().fitter = this;
    Panel = gameObject()->GetComponent<engine::ui::RectTransform>();
    Refresh();
}

void ScaleCanvasToIPhoneX::Update() {
    Refresh();
}

void ScaleCanvasToIPhoneX::Refresh() {
    const engine::ui::RectF r = GetSafeArea();
    const engine::ui::RectF& l = LastSafeArea;
    // Anchors are written only when some part of the area differs from the last one applied, which
    // makes the call from every Update cheap.
    if (r.x != l.x || r.y != l.y || r.width != l.width || r.height != l.height) ApplySafeArea(r);
}

void ScaleCanvasToIPhoneX::ApplySafeArea(const engine::ui::RectF& r) {
    LastSafeArea = r;
    const glm::vec2 screen = ScreenSize();
    if (!Panel || screen.x <= 0 || screen.y <= 0) return;
    // Anchors are fractions of the parent, so pixels are divided by the screen size. On a
    // 1000x2000 screen, an area at y 50 with height 1850 gives anchors from 0.025 to 0.95. The
    // guard above also keeps a zero-sized screen out of these divisions.
    Panel->set_anchorMin({r.x / screen.x, r.y / screen.y});
    Panel->set_anchorMax({(r.x + r.width) / screen.x, (r.y + r.height) / screen.y});
}

float ScaleCanvasToIPhoneX::PixelsToUnits(float v) const {
    const float h = UIContainer_ ? UIContainer_->rect().height : 0;
    // With a container 1280 high, 10 becomes 20. A missing or flat container returns v unchanged,
    // where UnitsToPixels returns 0.
    return h > 0 ? 2560 / h * v : v;
}
float ScaleCanvasToIPhoneX::UnitsToPixels(float v) const {
    const float h = UIContainer_ ? UIContainer_->rect().height : 0;
    return h / 2560 * v;
}
float ScaleCanvasToIPhoneX::CanvasOffsetXSide() {
    return ScreenSize().x * 0.945f;
}
float ScaleCanvasToIPhoneX::CanvasOffsetYUp() {
    return ScreenSize().y - GetSafeArea().height;
}

// ---- banner room ----

std::vector<engine::Handle<ScaleThisForBaner>>& ScaleThisForBaner::THISis() {
    return S().elements;
}
bool ScaleThisForBaner::WasScaledAll() {
    return S().wasScaledAll;
}

void ScaleThisForBaner::OnEnable() {
    if (!Hollowbean::GameManager::Instance()) {
        // With no game manager yet there is nothing to run the layout, so it is tried once more
        // after 0.1 s. The lambda holds a handle because the element may be gone by then.
        StartCoroutine(RunLatte(
            [self = engine::Handle<ScaleThisForBaner>(this)] {
                if (self && Hollowbean::GameManager::Instance()) self->ApplyForBanner();
            },
            0.1f));
        return;
    }
    ApplyForBanner();
}

void ScaleThisForBaner::EnableHandling() {
    OnEnable();
}

void ScaleThisForBaner::ApplyForBanner() {
    // The layout happens here only if the others already have it, and only once: either flag of
    // its own stops a second pass, so the repeated calls from OnEnable and EnableHandling do no
    // harm.
    if (wassetScale || !S().wasScaledAll || wasScaled_) return;
    ScaleForUpperBaner(false, this);
    wassetScale = true;
    wasScaled_ = true;
}

void ScaleThisForBaner::Start() {
    wasScaled_ = false;
    // Keeps the element from being listed twice should Start run again.
    if (!WasSetToList_) {
        S().elements.emplace_back(this);
        WasSetToList_ = true;
    }
    // A later second try, for the case that the manager was still absent at 0.1 s. The method is
    // given as a string, so a rename has to be made here by hand as well.
    Invoke("EnableHandling", 2.0f);
}

void ScaleThisForBaner::Apply(bool animation) {
    if (AsRect_)
        ScaleThisForUpperBannerRect(animation);
    else
        ScaleThisForUpperBannerNotRect(animation);
}

void ScaleThisForBaner::ScaleForUpperBaner(bool animation, ScaleThisForBaner* obj) {
    if (obj && !obj->wasScaled_) {
        // Apply must come before the flag is set: the rect layout returns at once when wasScaled_
        // is already true.
        obj->Apply(animation);
        obj->wasScaled_ = true;
    }
    // A copy: an element's layout may register others.
    const auto elements = S().elements;
    for (const auto& e : elements)
        if (e && !e->wasScaled_) e->Apply(animation);
    S().wasScaledAll = true;
}

void ScaleThisForBaner::UpdateBanner() {
    // Lays out elements that joined after the banner came. Those already scaled are passed over,
    // and with no layout in force nothing happens.
    if (S().wasScaledAll) ScaleForUpperBaner(false, nullptr);
}

void ScaleThisForBaner::ResetData() {
    S().elements = {};
}

void ScaleThisForBaner::ScaleFromUpperBanner(bool) {
    const auto elements = S().elements;
    // How an element goes back was settled when its layout began: a rect jumps back, a scene
    // object is animated if its layout was.
    for (const auto& e : elements)
        if (e && e->wasScaled_ && e->Unscale) e->Unscale();
}

void ScaleThisForBaner::ScaleThisFromUpperBanner() {
    if (Unscale) Unscale();
}

float ScaleThisForBaner::BannerRoom() {
    const glm::vec2 screen = ScaleCanvasToIPhoneX::ScreenSize();
    const float a = screen.y > 0 ? screen.x / screen.y : 0.5625f;
    // Shapes narrower than 1:2 get less room, in proportion to 9:16. A 1080x2400 screen has a
    // ratio of 0.45, so 200 * 0.45 / 0.5625 = 160. A screen without height counts as 9:16 and gets
    // 200.
    return a >= 0.5f ? 200.0f : 200.0f * a / 0.5625f;
}

void ScaleThisForBaner::ScaleThisForUpperBannerRect(bool isAnimating) {
    const float d = BannerRoom();
    const float b = TopPos_ ? -d : 0;
    // These are amounts for ScaleRect to mirror, not final values. With 200 of room and a rect at
    // position 0 and size delta 0, top alone gives p = 200 and ends at -200. Top and bottom
    // together give p = 100 and q = 200, ending at position -100 and size -200: with a centred
    // pivot the upper edge drops by 200 and the lower one stays.
    const float p = TopPos_ ? (BottomPos_ ? -b / 2 : -b) : 0;
    auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>();
    // Without BottomPos_ the target is the present size, whose mirror image is itself, so the
    // height does not change.
    const float q = BottomPos_ ? -b : (rt ? rt->sizeDelta().y : 0);
    if (wasScaled_ || wassetScale || !rt) return;
    const float p0 = rt->anchoredPosition().y;
    const float q0 = rt->sizeDelta().y;
    // The place and size are saved before anything moves, so going back restores these exact
    // numbers. ScaleRect sets wasScaled_ when it begins, hence the flags are cleared after
    // starting it; once cleared, the element can be laid out again.
    Unscale = [self = engine::Handle<ScaleThisForBaner>(this), p0, q0] {
        if (!self) return;
        StartOnGameManager(ScaleRect(self, false, p0, q0, kTime, true));
        self->wassetScale = false;
        self->wasScaled_ = false;
    };
    wassetScale = true;
    StartOnGameManager(ScaleRect(this, isAnimating, p, q, kTime, false));
}

// The handle is taken by value, so it lives in the coroutine's frame and the lambda's reference to
// it stays valid across each wait.
engine::Routine ScaleThisForBaner::ScaleRect(engine::Handle<ScaleThisForBaner> self, bool isAnimating,
                                             float targetPos, float targetSize, float time, bool back) {
    // The element may go while its layout runs: every step looks it up again.
    auto rect = [&self]() -> engine::ui::RectTransform* {
        return self ? self->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    };
    if (!rect()) co_return;
    self->wasScaled_ = true;
    float t = 0;
    const float s = rect()->anchoredPosition().y;
    const float z = rect()->sizeDelta().y;
    if (isAnimating) {
        while (t < time) {
            t += engine::Time::deltaTime();
            engine::ui::RectTransform* rt = rect();
            if (!rt) co_return;
            // Both targets are mirrored about the start: the layout ends at 2s - target.
            const float k = std::min(t, time) / time;
            // With s = 0 and a target of 200, the halfway step is -100 and the last is -200.
            // Clamping t keeps a long frame from overshooting, and x is read afresh so that
            // sideways moves made meanwhile survive.
            rt->set_anchoredPosition({rt->anchoredPosition().x, s + (s - targetPos) * k});
            rt->set_sizeDelta({rt->sizeDelta().x, z + (z - targetSize) * k});
            co_await engine::WaitForEndOfFrame();
        }
    }
    engine::ui::RectTransform* rt = rect();
    if (!rt) co_return;
    // Sets the end values outright, which is the whole layout when it is not animated.
    rt->set_anchoredPosition({rt->anchoredPosition().x, 2 * s - targetPos});
    rt->set_sizeDelta({rt->sizeDelta().x, 2 * z - targetSize});
    // Going back, the targets are the saved values themselves, so they replace the mirrored ones
    // just written. Lowering the shared flag stops elements enabled later from making room.
    if (back) {
        rt->set_anchoredPosition({rt->anchoredPosition().x, targetPos});
        rt->set_sizeDelta({rt->sizeDelta().x, targetSize});
        S().wasScaledAll = false;
    }
}

void ScaleThisForBaner::ScaleThisForUpperBannerNotRect(bool animation) {
    if (wassetScale) return;
    engine::Transform& tr = gameObject()->transform();
    const glm::vec3 pos = tr.localPosition();
    const glm::vec3 scale = tr.localScale();
    // Position and scale are captured before the layout, so the way back runs the same routine
    // with the old values as its targets.
    Unscale = [self = engine::Handle<ScaleThisForBaner>(this), animation, pos, scale] {
        if (self) StartOnGameManager(ScaleNotRect(self, animation, scale, kTime, pos));
    };
    wassetScale = true;
    // Targets are absolute local scales, not factors on the present one. StandardNotRectSize wins
    // over JustReverse, and OtherSizeVector_ counts only when both are off. 1.0989012 is 1 / 0.91,
    // so the two fixed scales cancel out when multiplied.
    glm::vec3 target = OtherSizeVector_;
    if (StandardNotRectSize)
        target = {1, 0.91f, 0.91f};
    else if (JustReverse)
        target = {1, 1.0989012f, 1.0989012f};
    StartOnGameManager(ScaleNotRect(this, animation, target, kTime, ChangedPositionNotRect_));
}

engine::Routine ScaleThisForBaner::ScaleNotRect(engine::Handle<ScaleThisForBaner> self, bool isAnimating,
                                                glm::vec3 targetSize, float time, glm::vec3 position) {
    if (!self) co_return;
    self->wasScaled_ = true;
    float t = 0;
    const glm::vec3 S0 = self->gameObject()->transform().localScale();
    const glm::vec3 P0 = self->gameObject()->transform().localPosition();
    // Unlike ScaleRect, this goes straight to its target: from scale 1 to 0.91 the halfway value
    // is 1 - 0.09 * 0.5 = 0.955.
    const glm::vec3 D = S0 - targetSize;
    const glm::vec3 DP = P0 - position;
    if (isAnimating) {
        while (t < time) {
            // The element can be destroyed during the wait at the end of each step, so the handle
            // is tested before the transform is fetched again.
            if (!self) co_return;
            t += engine::Time::deltaTime();
            const float k = std::min(t, time) / time;
            engine::Transform& tr = self->gameObject()->transform();
            tr.set_localScale(S0 - D * k);
            if (self->ChangePositnionNotRect_) tr.set_localPosition(P0 - DP * k);
            co_await engine::WaitForEndOfFrame();
        }
    }
    if (!self) co_return;
    engine::Transform& tr = self->gameObject()->transform();
    tr.set_localScale(targetSize);
    if (self->ChangePositnionNotRect_) tr.set_localPosition(position);
}

// Calls coffee after buleczka seconds. No member is touched after the wait; the callback has to
// check for itself that what it needs still exists.
engine::Routine ScaleThisForBaner::RunLatte(std::function<void()> coffee, float buleczka) {
    co_await engine::WaitForSeconds(buleczka);
    if (coffee) coffee();
}

float ScaleThisForBaner::PixelsToUnits(float v) const {
    engine::ui::RectTransform* whole = ScaleCanvasToIPhoneX::WholeScreenRectTransform();
    const float h = whole ? whole->rect().height : 0;
    return h > 0 ? ScaleCanvasToIPhoneX::ScreenSize().y / h * v : v;
}
float ScaleThisForBaner::UnitsToPixels(float v) const {
    engine::ui::RectTransform* whole = ScaleCanvasToIPhoneX::WholeScreenRectTransform();
    const float h = whole ? whole->rect().height : 0;
    const float H = ScaleCanvasToIPhoneX::ScreenSize().y;
    return H > 0 ? h / H * v : v;
}

// ---- tables on narrow and wide screens ----

float ResolutionManager::Factor() const {
    const glm::vec2 screen = ScaleCanvasToIPhoneX::ScreenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : standardRatioX / standardRatioY;
    // A 1080x2400 screen gives 0.45 / 0.5625 = 0.8. Ratios above 1 count as square, which gives
    // 16/9 before the cap; a widestFactor of 1 leaves wide screens at 1.
    return std::min(std::min(aspect, 1.0f) / (standardRatioX / standardRatioY), widestFactor);
}

void ResolutionManager::Start() {
    Apply();
}

// Must run once per loaded scene: it starts from the current positions, so a second run would
// scale the distance again.
void ResolutionManager::Apply() {
    const float f = Factor();
    for (Table& table : Tables_) {
        if (!table.coffeeTable) continue;
        engine::Transform& tr = table.coffeeTable->transform();
        const glm::vec3 p = tr.localPosition();
        const float x0 = p.x;
        // Scales the distance to the middle line and keeps the side. With middle 9 and f 0.8, a
        // table at 4 goes to 5 and one at 14 goes to 13.
        const float x1 = middle - f * (middle - x0);
        tr.set_localPosition({x1, p.y, p.z});
        // Our roads are laid in floor coordinates, so the end at the table moves along x with it;
        // the waitress's road too, or she would walk to where the table was.
        auto moveEnd = [&](engine::GameObject* road) {
            auto* spline = road ? road->GetComponent<engine::PathSpline>() : nullptr;
            // Point 3 needs at least four control points; shorter splines and objects without one
            // are left alone. A road listed twice would be shifted twice.
            if (!spline || spline->ControlPointCount() < 4) return;
            const glm::vec3 c = spline->GetControlPoint(3);
            spline->SetControlPoint(3, {c.x + (x1 - x0), c.y, c.z});
        };
        for (auto& space : table.tableSpaces) moveEnd(space.get());
        moveEnd(table.waitressRoad.get());
    }
}

namespace engine {
void FieldCodec<ResolutionManager::Table>::read(ResolutionManager::Table& v, const nlohmann::json& j,
                                                ReadContext& ctx) {
    // Anything but an object is reported and leaves v untouched. A missing key is no error and
    // keeps that member's present value.
    if (!j.is_object()) return ReportType(ctx, "an object", j);
    // The path is extended for each member so that a report names the exact place, always from
    // base so that the names do not pile up. It is put back at the end because the caller goes on
    // using ctx.
    const std::string base = ctx.path;
    if (auto it = j.find("coffeeTable"); it != j.end()) {
        ctx.path = base + "/coffeeTable";
        FieldCodec<Handle<GameObject>>::read(v.coffeeTable, *it, ctx);
    }
    if (auto it = j.find("tableSpaces"); it != j.end()) {
        ctx.path = base + "/tableSpaces";
        FieldCodec<std::vector<Handle<GameObject>>>::read(v.tableSpaces, *it, ctx);
    }
    if (auto it = j.find("waitressRoad"); it != j.end()) {
        ctx.path = base + "/waitressRoad";
        FieldCodec<Handle<GameObject>>::read(v.waitressRoad, *it, ctx);
    }
    ctx.path = base;
}
// Copies member by member through the codecs, passing ctx to each. A member added to Table has to
// be added here and in read.
void FieldCodec<ResolutionManager::Table>::copy(ResolutionManager::Table& d,
                                                const ResolutionManager::Table& s, const CopyContext& ctx) {
    FieldCodec<Handle<GameObject>>::copy(d.coffeeTable, s.coffeeTable, ctx);
    FieldCodec<std::vector<Handle<GameObject>>>::copy(d.tableSpaces, s.tableSpaces, ctx);
    FieldCodec<Handle<GameObject>>::copy(d.waitressRoad, s.waitressRoad, ctx);
}
}  // namespace engine
