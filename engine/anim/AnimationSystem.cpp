/*
 * Advances animators, clip players, particles and trails once per animation phase, and turns
 * particles and trail points into quads and triangles for the render frame. Components enlist
 * through Track when they wake; that call hooks StepAll to the engine if needed, and the engine
 * hook in turn hooks Draw to the current renderer. All of this shares one AnimationWorld, whose
 * lists hold handles, so entries that have gone null are dropped after a list is stepped. The
 * steps change particles and points while Draw only reads them, so a frame shows what the last
 * step left.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

ENGINE_DESCRIBE(ParticleSystem, Component, ENGINE_FIELD(sprite), ENGINE_FIELD(duration), ENGINE_FIELD(loop),
                ENGINE_FIELD(playOnAwake), ENGINE_FIELD(startLifetime), ENGINE_FIELD(startSpeed),
                ENGINE_FIELD(startSize), ENGINE_FIELD(startRotation), ENGINE_FIELD(angularVelocity),
                ENGINE_FIELD(endSize), ENGINE_FIELD(startColor), ENGINE_FIELD(endColor),
                ENGINE_FIELD(rateOverTime), ENGINE_FIELD(burst), ENGINE_FIELD(maxParticles),
                ENGINE_FIELD(direction), ENGINE_FIELD(spreadAngle), ENGINE_FIELD(gravity),
                ENGINE_FIELD(worldSpace), ENGINE_FIELD(sortingLayer), ENGINE_FIELD(sortingOrder),
                ENGINE_METHOD(Play), ENGINE_METHOD(Stop), ENGINE_METHOD(Clear), ENGINE_METHOD(Emit))
ENGINE_DESCRIBE(TrailRenderer, Component, ENGINE_FIELD(time), ENGINE_FIELD(startWidth),
                ENGINE_FIELD(endWidth), ENGINE_FIELD(startColor), ENGINE_FIELD(endColor),
                ENGINE_FIELD(minVertexDistance), ENGINE_FIELD(emitting), ENGINE_FIELD(sortingLayer),
                ENGINE_FIELD(sortingOrder), ENGINE_METHOD(Clear))

namespace {

// The components to step, and the tokens that tell whether this process state is plugged into the
// running engine and renderer: each hook holds its token, so a token expires with the engine or
// renderer that held it (or is replaced when the process state is reset).
struct AnimationWorld {
    std::vector<Handle<Animator>> animators;
    std::vector<Handle<Animation>> clipPlayers;
    std::vector<Handle<ParticleSystem>> particles;
    std::vector<Handle<TrailRenderer>> trails;
    std::weak_ptr<int> engineToken;
    std::weak_ptr<int> rendererToken;
    // Only compared with the current renderer, not used to reach it.
    SceneRenderer* renderer = nullptr;
};
AnimationWorld& World() {
    return ProcessState::Get<AnimationWorld>();
}

void Draw(RenderFrame& frame, RenderResources& resources);

void EnsureDrawer() {
    AnimationWorld& w = World();
    SceneRenderer* r = SceneRenderer::Current();
    // The address alone is not enough: a new renderer could be allocated where an old one stood,
    // so the token must still be alive as well.
    if (!r || (w.renderer == r && !w.rendererToken.expired())) return;
    auto token = std::make_shared<int>(0);
    w.rendererToken = token;
    w.renderer = r;
    // The callback owns the token and the world keeps only a weak reference, so the token dies
    // with the callback and the next call attaches afresh.
    r->AddContributor([token](RenderFrame& frame, RenderResources& resources) {
        // A callback whose token is no longer the current one draws nothing, which keeps a frame
        // from getting everything twice.
        if (World().rendererToken.lock() == token) Draw(frame, resources);
    });
}

void EnsureAttached() {
    AnimationWorld& w = World();
    if (!w.engineToken.expired()) return;
    Engine* e = Engine::CurrentOrNull();
    // Without an engine nothing is attached; the next Track call tries again.
    if (!e) return;
    auto token = std::make_shared<int>(0);
    w.engineToken = token;
    e->AddPhaseHook(FramePhase::Animation, [token] {
        if (World().engineToken.lock() != token) return;
        AnimationSystem::StepAll(Time::deltaTime());
        // Checked at each step, so a renderer that appears or is replaced after the engine hook
        // was made still gets its drawer.
        EnsureDrawer();
    });
}

template <class T>
void StepList(std::vector<Handle<T>>& list, const std::function<void(T&)>& step) {
    const size_t n = list.size();  // components woken during the step start next frame
    // Indexed, not iterated, because a step may wake components that push onto this list and
    // reallocate it. Disabled components are skipped but stay listed, and erasing waits until the
    // loop is over so that indices don't shift.
    for (size_t i = 0; i < n; ++i)
        if (T* c = list[i].get(); c && c->isActiveAndEnabled()) step(*c);
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Draw(RenderFrame& frame, RenderResources& resources) {
    Camera* camera = Camera::main();
    if (!camera) return;
    const OrthographicCamera cam = camera->Projection();
    const glm::vec2 canvas = Camera::ScreenSize();
    const float ppu = cam.pixelsPerUnit();
    auto toCanvas = [&](const glm::vec3& world) {
        const glm::vec3 s = cam.WorldToScreenPoint(world);
        // Canvas y runs down from the top, screen y up from the bottom: on a canvas 600 high,
        // screen y 100 becomes 500. The depth in z is kept for the sort key.
        return glm::vec3(s.x, canvas.y - s.y, s.z);
    };
    for (const auto& h : World().particles) {
        ParticleSystem* ps = h.get();
        if (!ps || !ps->isActiveAndEnabled() || ps->particles().empty() || ps->sprite.empty()) continue;
        const TextureId tex = resources.textures().Load(ps->sprite);
        const Transform& tr = ps->transform();
        for (const auto& p : ps->particles()) {
            // The share of life used, 0 at birth and 1 at death, which drives both size and color.
            // A lifetime of zero counts as used up, avoiding the division.
            const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            const glm::vec3 world = ps->worldSpace ? p.position : tr.TransformPoint(p.position);
            const glm::vec3 c = toCanvas(world);
            // endSize is a factor on the particle's own size. Size 0.5 with endSize 0, half way
            // through life at 100 pixels per unit, gives 0.5 * 0.5 * 100 = 25 pixels.
            const float px = p.size * (1 + (ps->endSize - 1) * t) * ppu;
            QuadCommand q;
            q.texture = tex;
            q.dst = {c.x - px / 2, c.y - px / 2, px, px};
            q.tint = Lerp(ps->startColor, ps->endColor, t);
            // Negated because flipping y also reverses the sense of rotation.
            q.rotation = -p.rotation;
            frame.draw.Add({ps->sortingLayer, ps->sortingOrder, c.z}, q);
        }
    }
    const double now = Time::timeAsDouble();
    for (const auto& h : World().trails) {
        TrailRenderer* tr = h.get();
        if (!tr || !tr->isActiveAndEnabled() || tr->points().empty()) continue;
        struct P {
            glm::vec2 at;
            float age;
        };
        std::vector<P> pts;
        for (const auto& p : tr->points()) {
            const glm::vec3 c = toCanvas(p.position);
            const float age = tr->time > 0 ? static_cast<float>((now - p.born) / tr->time) : 1.0f;
            pts.push_back({{c.x, c.y}, std::clamp(age, 0.0f, 1.0f)});
        }
        const glm::vec3 head = toCanvas(tr->transform().position());
        // Recorded points lie minVertexDistance apart, so the object's present position is added
        // as a head of age 0 unless it is within half a pixel of the last point. back() is valid
        // because empty trails were skipped above.
        if (glm::distance(pts.back().at, glm::vec2(head)) > 0.5f) pts.push_back({{head.x, head.y}, 0});
        if (pts.size() < 2) continue;
        TrianglesCommand tri;
        const size_t n = pts.size();
        std::vector<Vertex> side;
        for (size_t i = 0; i < n; ++i) {
            // The direction at a point spans its two neighbours, which smooths the corners; the
            // end points use themselves for the missing side. With three points the pairs are 0-1,
            // 0-2 and 1-2.
            const glm::vec2 d = pts[std::min(i + 1, n - 1)].at - pts[i > 0 ? i - 1 : 0].at;
            const float len = glm::length(d);
            // Coinciding neighbours have no direction, so a fixed normal stands in and avoids
            // dividing by zero.
            const glm::vec2 normal = len > 0 ? glm::vec2(-d.y, d.x) / len : glm::vec2(0, 1);
            const float halfWidth = (tr->startWidth + (tr->endWidth - tr->startWidth) * pts[i].age) * ppu / 2;
            const Color col = Lerp(tr->startColor, tr->endColor, pts[i].age);
            side.push_back({pts[i].at + normal * halfWidth, col, {0, 0}});
            side.push_back({pts[i].at - normal * halfWidth, col, {0, 0}});
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            const Vertex &a = side[2 * i], &b = side[2 * i + 1], &c = side[2 * i + 2], &d = side[2 * i + 3];
            // Point i owns side vertices 2i and 2i + 1, and each segment becomes two triangles
            // sharing the edge b-c. Three points thus give 12 vertices.
            tri.vertices.insert(tri.vertices.end(), {a, b, c, b, d, c});
        }
        frame.draw.Add({tr->sortingLayer, tr->sortingOrder, head.z}, std::move(tri));
    }
}

}  // namespace

// Track does not look for duplicates, and a component listed twice would be stepped twice a frame,
// so each component calls it just from its Awake.
void AnimationSystem::Track(Animator* a) {
    EnsureAttached();
    World().animators.push_back(a);
}
void AnimationSystem::Track(Animation* a) {
    EnsureAttached();
    World().clipPlayers.push_back(a);
}
void AnimationSystem::Track(ParticleSystem* p) {
    EnsureAttached();
    World().particles.push_back(p);
}
void AnimationSystem::Track(TrailRenderer* t) {
    EnsureAttached();
    World().trails.push_back(t);
}

void AnimationSystem::StepAll(float dt) {
    AnimationWorld& w = World();
    // The type is spelled out because a lambda can't deduce T through std::function. Animators and
    // clips go first, so particles and trails on animated objects read positions already posed for
    // this frame.
    StepList<Animator>(w.animators, [dt](Animator& a) { a.Step(dt); });
    StepList<Animation>(w.clipPlayers, [dt](Animation& a) { a.Step(dt); });
    StepList<ParticleSystem>(w.particles, [dt](ParticleSystem& p) { p.Step(dt); });
    StepList<TrailRenderer>(w.trails, [](TrailRenderer& t) { t.Step(); });
}

// ---- ParticleSystem --------------------------------------------------------------------------

void ParticleSystem::Awake() {
    random_.Seed(Random::Shared().NextUInt32());
    AnimationSystem::Track(this);
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    particles_.clear();
    // Play returns early for a system that is still emitting, so the flag must be cleared for a
    // re-enabled one to start over.
    playing_ = false;
    Play(false);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F fn) {
    if (!withChildren) return fn(*this);
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // A system that is emitting carries on undisturbed. One whose cycle has ended but whose
        // particles are still alive starts a new cycle and keeps them.
        if (p.playing_ && p.emitting_) return;
        p.playing_ = true;
        p.emitting_ = true;
        p.cycleTime_ = 0;
        p.emitDebt_ = 0;
        p.Emit(p.burst);
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // Only emission ends here. Step goes on moving and aging the living particles until they
        // expire; Clear is what removes them.
        p.playing_ = false;
        p.emitting_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not postponed: Step pays off its debt either way, so
    // no backlog bursts out once there is room.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    const float angle = glm::radians(random_.Range(-spreadAngle, spreadAngle));
    // Normalizing a zero vector would give NaN, so no direction means up.
    glm::vec3 dir = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    // Turn about the local z axis: the spread lies in the screen plane.
    const float c = std::cos(angle), s = std::sin(angle);
    dir = {dir.x * c - dir.y * s, dir.x * s + dir.y * c, dir.z};
    const float speed = random_.Range(startSpeed.x, startSpeed.y);
    // World-space particles take the emitter's place and orientation at birth and then move
    // independently. Local ones stay relative to the emitter, and Draw applies its transform each
    // frame.
    if (worldSpace) {
        p.position = transform().position();
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.velocity = dir * speed;
    }
    // The floor keeps the lifetime above zero even when the range is not.
    p.lifetime = std::max(0.001f, random_.Range(startLifetime.x, startLifetime.y));
    p.size = random_.Range(startSize.x, startSize.y);
    p.rotation = random_.Range(startRotation.x, startRotation.y);
    p.angularVelocity = random_.Range(angularVelocity.x, angularVelocity.y);
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (playing_ && emitting_) {
        cycleTime_ += dt;
        // Fractions of a particle carry over between steps. At rate 10 and dt 0.25 the debt
        // reaches 2.5, two are emitted and 0.5 stays; the next step reaches 3 and emits three.
        emitDebt_ += rateOverTime * dt;
        while (emitDebt_ >= 1) {
            EmitOne();
            emitDebt_ -= 1;
        }
        if (cycleTime_ >= duration) {
            if (loop && duration > 0) {
                // Keeps the overshoot so that cycles don't drift: with duration 2, a time of 2.5
                // wraps to 0.5. The duration > 0 test above protects fmod from a zero divisor.
                cycleTime_ = std::fmod(cycleTime_, duration);
                Emit(burst);
            } else {
                emitting_ = false;
            }
        }
    }
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so gravity already counts in the step that applies
        // it. Particles emitted above also advance by the whole dt.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a finished cycle
}

// ---- TrailRenderer ---------------------------------------------------------------------------

void TrailRenderer::Awake() {
    AnimationSystem::Track(this);
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::Step() {
    const double now = Time::timeAsDouble();
    // Old points go even while emitting is off, so a halted trail shrinks away. New ones are
    // appended, which keeps the list oldest first, as Draw expects.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    if (!emitting) return;
    const glm::vec3 at = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, at) >= minVertexDistance)
        points_.push_back({at, now});
}

}  // namespace engine
