#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

ParticleSystem* MakeEmitter(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(parent, false);
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake, before the fields below are set
    ps->Stop(false);
    ps->playOnAwake = false;
    ps->rateOverTime = 10;
    ps->startLifetime = {0.5f, 0.5f};
    ps->sprite = "sprites/placeholder/coffee_cup.svg";
    return ps;
}

TEST_F(EngineTest, ParticlesEmitAtTheirRateStopAndClearWithTheirChildren) {
    MakeEngine();
    ParticleSystem* root = MakeEmitter("root");
    ParticleSystem* child = MakeEmitter("child", &root->transform());
    EXPECT_FALSE(root->isPlaying());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    Frames(30, 0.01);  // 0.3 s at 10 a second
    EXPECT_EQ(root->particleCount(), 3);
    EXPECT_EQ(child->particleCount(), 3);
    Frames(30, 0.01);  // lives of 0.5 s: the first ones are gone again
    EXPECT_EQ(root->particleCount(), 5);
    root->Stop();
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    Frames(20, 0.01);  // no new ones; the live ones finish their lives
    EXPECT_EQ(root->particleCount(), 3);
    Frames(40, 0.01);
    EXPECT_EQ(root->particleCount(), 0);
    // Emit works on a stopped system; Clear without children leaves the child alone.
    root->Emit(1);
    child->Emit(2);
    EXPECT_EQ(root->particleCount(), 1);
    root->Clear(false);
    EXPECT_EQ(root->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 2);
    root->Clear();
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(EngineTest, AOneShotBurstPlaysUntilItsLastParticleDies) {
    MakeEngine();
    ParticleSystem* ps = MakeEmitter("puff");
    ps->loop = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->burst = 6;
    ps->maxParticles = 4;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 4);  // capped
    Frames(30, 0.01);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // the cycle is over, the particles are not
    Frames(30, 0.01);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EngineTest, ParticlesMoveInScaledTimeAndRestartWhenReactivated) {
    MakeEngine();
    ParticleSystem* ps = MakeEmitter("steam");
    ps->rateOverTime = 0;
    ps->startSpeed = {1, 1};
    ps->spreadAngle = 0;
    ps->startLifetime = {5, 5};
    ps->playOnAwake = true;
    ps->Emit(1);
    Time::set_timeScale(0.5f);
    Frames(10, 0.1);  // 0.5 s of game time
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].position.y, 0.5f, 1e-4);
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(EngineTest, ParticlesAndTrailsAreDrawnIntoTheSceneFrame) {
    MakeEngine();
    GameObject* cam = GameObject::Create("cam");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 12.8f;
    ParticleSystem* ps = MakeEmitter("sparks");
    ps->startSize = {1, 1};
    ps->startLifetime = {5, 5};
    ps->endSize = 0.5f;
    ps->sortingOrder = 7;
    ps->Emit(2);
    GameObject* mover = GameObject::Create("mover");
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->time = 1;
    RenderResources resources(CAFE_CONTENT_DIR);
    HeadlessRenderBackend backend(resources);
    SceneRenderer renderer(*engine_, resources, backend);
    for (int i = 0; i < 10; ++i) {
        mover->transform().set_position({i * 0.5f, 0, 0});
        Frames(1, 0.05);
    }
    EXPECT_EQ(trail->positionCount(), 10);
    int quads = 0, strips = 0;
    for (const auto& c : backend.LastFrame().draw.commands()) {
        if (const auto* q = std::get_if<QuadCommand>(&c.what)) {
            ++quads;
            EXPECT_EQ(c.key.order, 7);
            EXPECT_LT(q->dst.w, 100);  // shrinking from 100 canvas units towards 50
            EXPECT_GT(q->dst.w, 50);
        }
        if (const auto* t = std::get_if<TrianglesCommand>(&c.what)) {
            ++strips;
            EXPECT_EQ(t->vertices.size(), 9u * 6);  // one quad between each pair of points
        }
    }
    EXPECT_EQ(quads, 2);
    EXPECT_EQ(strips, 1);
    // Old points age out; Clear forgets the ribbon at once.
    Frames(20, 0.05);
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EngineTest, TweensFadeAndScaleOverTheirTimeAndLandOnTheEnd) {
    MakeEngine();
    GameObject* go = GameObject::Create("badge");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* host = go->AddComponent<testing_support::Probe>();
    host->StartCoroutine(Tween::Fade(Handle<SpriteRenderer>(sprite), 1, 0, 0.5f));
    EXPECT_FLOAT_EQ(sprite->color.a, 1);  // the first value at once
    Frames(2, 0.1);
    EXPECT_NEAR(sprite->color.a, 0.6f, 1e-5);
    Frames(4, 0.1);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    // Real time ignores the time scale; a delay waits first.
    Time::set_timeScale(0);
    Tween::Options o;
    o.realtime = true;
    o.delay = 0.2f;
    o.ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    host->StartCoroutine(Tween::Scale(Handle<GameObject>(go), {1, 1, 1}, {3, 3, 3}, 0.4f, o));
    Frames(2, 0.1);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
    Frames(3, 0.1);  // half way through the eased scale
    EXPECT_NEAR(go->transform().localScale().x, 2, 1e-4);
    Frames(3, 0.1);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 3);
}

TEST_F(EngineTest, ATweenWhoseTargetGoesAwayEnds) {
    MakeEngine();
    GameObject* host = GameObject::Create("host");
    auto* probe = host->AddComponent<testing_support::Probe>();
    GameObject* target = GameObject::Create("target");
    auto* sprite = target->AddComponent<SpriteRenderer>();
    int calls = 0;
    probe->StartCoroutine(Tween::Float(
        [h = Handle<SpriteRenderer>(sprite), &calls](float) {
            ++calls;
            return h.alive();
        },
        0, 1, 1));
    Frames(2, 0.1);
    EXPECT_EQ(calls, 3);
    Destroy(target);  // gone at the end of the next frame
    Frames(5, 0.1);
    EXPECT_EQ(calls, 5);  // one more step, the call that found it gone, then no more
}

}  // namespace
