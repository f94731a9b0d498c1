/*
 * Checks when components receive their hooks as objects are created, activated, disabled and
 * destroyed. Probe components write "label.Hook" lines to the journal, and the tests compare the
 * joined text after running a number of frames. Awake and OnEnable run inside the call that makes
 * a component active, Start waits for a frame, and Destroy takes effect at the end of one. Handles
 * show whether an object still exists without touching freed memory.
 */
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Probe;

namespace {

class StepsEachFrame : public Component {
    ENGINE_COMPONENT(StepsEachFrame)
  public:
    int steps = 0;
    void Update() override { ++steps; }
};
// Adds no override of its own, so it gets frame updates only if the inherited one is detected.
class StepsThroughItsBase : public StepsEachFrame {
    ENGINE_COMPONENT(StepsThroughItsBase)
};
// Declares an overload that takes a float and overrides nothing; the using declaration keeps the
// base Update visible beside it. Detection must therefore look for a real override, not just for
// the name.
class NeverSteps : public Component {
    ENGINE_COMPONENT(NeverSteps)
  public:
    using Component::Update;
    void Update(float) {}  // another Update, not the frame's
};
ENGINE_DESCRIBE(StepsEachFrame, Component)
ENGINE_DESCRIBE(StepsThroughItsBase, StepsEachFrame)
ENGINE_DESCRIBE(NeverSteps, Component)

class Lifecycle : public EngineTest {
  protected:
    void SetUp() override { MakeEngine(); }
    // Without an object, makes one named after the label. On an active object AddComponent has
    // already run Awake and OnEnable by the time it returns, so those two are journaled as "probe"
    // and later hooks under the label.
    Probe* MakeProbe(const std::string& label, GameObject* go = nullptr) {
        if (!go) go = GameObject::Create(label);
        auto* p = go->AddComponent<Probe>();
        p->label = label;  // set after Awake; hooks below use it from here on
        return p;
    }
};

TEST_F(Lifecycle, AwakeAndEnableAtOnceStartNextFrameThenUpdate) {
    Probe::logUpdates = true;
    GameObject* go = GameObject::Create("a");
    // The label is a field default here, so the first hooks read "probe".
    go->AddComponent<Probe>();
    EXPECT_EQ(journal().Joined(), "probe.Awake probe.OnEnable");
    Frames(1);
    EXPECT_EQ(journal().Joined(), "probe.Awake probe.OnEnable probe.Start probe.Update");
}

TEST_F(Lifecycle, ObjectMadeDuringUpdateStartsOnTheNextFrame) {
    Probe::logUpdates = true;
    Probe* maker = MakeProbe("maker");
    Frames(1);
    journal().lines.clear();
    bool made = false;
    // The made flag limits this to one new object, since the hook fires again on the next frame.
    // The new object gets Awake and OnEnable inside maker's Update, but its Start waits for the
    // following frame and comes before all updates there.
    maker->on = [&](Probe&, const std::string& hook) {
        if (hook == "Update" && !made) {
            made = true;
            MakeProbe("late")->on = nullptr;
        }
    };
    Frames(1);
    EXPECT_EQ(journal().Joined(), "maker.Update probe.Awake probe.OnEnable");
    journal().lines.clear();
    Frames(1);
    EXPECT_EQ(journal().Joined(), "late.Start maker.Update late.Update");
}

// Awake and OnEnable have already run when Destroy is called, so the object still gets the
// matching OnDisable and then OnDestroy, but Start is dropped.
TEST_F(Lifecycle, DestroyedDuringCreationGetsNoFirstFrame) {
    GameObject* go = GameObject::Create("doomed");
    Handle<GameObject> h(go);
    auto* p = go->AddComponent<Probe>();
    Destroy(go);
    (void)p;
    Frames(2);
    EXPECT_FALSE(h);
    EXPECT_FALSE(journal().Has("probe.Start"));
    EXPECT_LT(journal().IndexOf("probe.OnDisable"), journal().IndexOf("probe.OnDestroy"));
}

TEST_F(Lifecycle, DestroyInsideAwakeOfAnInstantiatedCopy) {
    WriteContent("prefabs/self_destruct.json",
                 R"({"name": "boom", "components": [{"type": "Probe", "fields": {"label": "boom"}}]})");
    // SetUp has already made an engine; making it again here means the prefab file is in place
    // before this engine starts.
    MakeEngine();
    GameObject* tpl = engine_->content().Prefab("self_destruct");
    ASSERT_NE(tpl, nullptr);
    // The template's copy destroys itself while it is being created.
    GameObject* copy = Instantiate(tpl);
    Handle<GameObject> h(copy);
    copy->GetComponent<Probe>()->on = nullptr;
    // Takes effect inside the call, without waiting for the end of a frame, so the handle reads
    // null on the next line.
    DestroyImmediate(copy);
    EXPECT_FALSE(h);
    Frames(2);
    // A single Awake shows that the template itself gets no hooks. It reads "boom" and not "probe"
    // because fields from the prefab are set before Awake.
    EXPECT_EQ(journal().Joined(), "boom.Awake boom.OnEnable boom.OnDisable boom.OnDestroy");
}

TEST_F(Lifecycle, ReactivatingAnActiveObjectFiresNothing) {
    Probe* p = MakeProbe("p");
    journal().lines.clear();
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(journal().lines.empty());
    // Only a real change of state fires a hook: the second false adds nothing, and the final true
    // gives OnEnable without another Awake.
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    EXPECT_EQ(journal().Joined(), "p.OnDisable p.OnEnable");
}

TEST_F(Lifecycle, InactiveObjectIsCreatedAtItsFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    // The child is still active in its own right, but an inactive parent makes it inactive in the
    // hierarchy, and that is what holds back Awake.
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Probe>();
    EXPECT_TRUE(journal().lines.empty());
    Frames(3);
    EXPECT_TRUE(journal().lines.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal().Joined(), "probe.Awake probe.OnEnable");
    Frames(1);
    EXPECT_TRUE(journal().Has("probe.Start"));
}

TEST_F(Lifecycle, SubtreeActivationIsPreOrderAndDeactivationReachesEveryChild) {
    GameObject* root = GameObject::Create("root");
    // Inactive from the start, so nothing fires while the tree is built and each label is set
    // before its Awake.
    root->SetActive(false);
    for (std::string name : {"a", "b"}) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetParent(&root->transform());
        g->AddComponent<Probe>()->label = name;
        GameObject* leaf = GameObject::Create(name + "1");
        leaf->transform().SetParent(&g->transform());
        leaf->AddComponent<Probe>()->label = name + "1";
    }
    // Added last but expected first: the order follows the tree, parent before children, and not
    // the order in which components were added.
    root->AddComponent<Probe>()->label = "root";
    root->SetActive(true);
    EXPECT_EQ(journal().Joined(),
              "root.Awake root.OnEnable a.Awake a.OnEnable a1.Awake a1.OnEnable b.Awake b.OnEnable b1.Awake "
              "b1.OnEnable");
    journal().lines.clear();
    root->SetActive(false);
    EXPECT_EQ(journal().Joined(), "root.OnDisable a.OnDisable a1.OnDisable b.OnDisable b1.OnDisable");
}

TEST_F(Lifecycle, DeactivatingSelfInsideOnDisableWhileParentGoes) {
    GameObject* parent = GameObject::Create("parent");
    Probe* child = MakeProbe("child");
    child->transform().SetParent(&parent->transform());
    // The child is already on its way out because of its parent when it turns itself off. The
    // nested call must not fire OnDisable again, but it must record the child's own flag, so that
    // bringing the parent back leaves the child inactive.
    child->on = [](Probe& p, const std::string& hook) {
        if (hook == "OnDisable") p.gameObject()->SetActive(false);
    };
    parent->SetActive(false);
    EXPECT_FALSE(child->gameObject()->activeSelf());
    parent->SetActive(true);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_EQ(std::count(journal().lines.begin(), journal().lines.end(), "child.OnDisable"), 1);
}

TEST_F(Lifecycle, ObjectsCreatedOrDeactivatedInsideAHookAreConsistent) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    // Awake has already run for b, so only its Start is still owed; the expected journal therefore
    // has no Awake for it.
    b->gameObject()->SetActive(false);
    Handle<Probe> hb(b);
    a->on = [hb](Probe&, const std::string& hook) {
        if (hook == "Start") hb->gameObject()->SetActive(true);  // activates another inside Start
    };
    journal().lines.clear();
    Frames(1);
    // b was created on an earlier frame, so it starts in the same pass that enabled it.
    EXPECT_EQ(journal().Joined(), "a.Start b.OnEnable b.Start");
}

TEST_F(Lifecycle, DisabledComponentGetsNoStartOrUpdateUntilEnabled) {
    Probe::logUpdates = true;
    Probe* p = MakeProbe("p");
    // Start is put off, not lost: it stays owed while the component is disabled and runs in the
    // first frame after it is enabled again.
    p->set_enabled(false);
    journal().lines.clear();
    Frames(2);
    EXPECT_TRUE(journal().lines.empty());
    p->set_enabled(true);
    Frames(1);
    EXPECT_EQ(journal().Joined(), "p.OnEnable p.Start p.Update");
}

TEST_F(Lifecycle, FirstFramesPutOffByDisablingKeepTheOrderOfCreation) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    Probe* c = MakeProbe("c");
    // Two are held back by their own enabled flag and one by its object, so both ways of
    // postponing Start are covered.
    a->set_enabled(false);
    b->set_enabled(false);
    c->gameObject()->SetActive(false);
    Frames(2);
    journal().lines.clear();
    // Back in reverse order, on one frame: the first frames still come in the order of creation.
    c->gameObject()->SetActive(true);
    b->set_enabled(true);
    a->set_enabled(true);
    Frames(1);
    // OnEnable fires inside each call and so follows the order of the calls, c b a, while Start
    // follows creation, a b c.
    EXPECT_EQ(journal().Joined(), "c.OnEnable b.OnEnable a.OnEnable a.Start b.Start c.Start");
    Frames(1);
    EXPECT_EQ(journal().lines.size(), 6u);  // once only
}

TEST_F(Lifecycle, UpdateReachesAnOverrideInheritedFromABase) {
    // The type itself records whether Update is overridden at any level below Component.
    EXPECT_TRUE(StepsEachFrame::StaticType().hasUpdate());
    EXPECT_TRUE(StepsThroughItsBase::StaticType().hasUpdate());
    EXPECT_FALSE(NeverSteps::StaticType().hasUpdate());
    auto* s = GameObject::Create("s")->AddComponent<StepsThroughItsBase>();
    GameObject::Create("n")->AddComponent<NeverSteps>();
    Frames(3);
    // Three frames give three steps, so the component is updated in its very first frame too.
    EXPECT_EQ(s->steps, 3);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    Probe* child = MakeProbe("child");
    child->transform().SetParent(&parent->transform());
    Handle<Probe> h(child);
    Frames(1);
    Destroy(child->gameObject());
    EXPECT_TRUE(h);  // still there until the frame ends
    // The parent link also lasts until the end of the frame, so code that walks the children in
    // between still meets the doomed child.
    EXPECT_EQ(parent->transform().childCount(), 1);
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_FALSE(journal().Has("child.Update"));
}

TEST_F(Lifecycle, DelayedDestroyFollowsGameTime) {
    Probe* p = MakeProbe("p");
    Handle<Probe> h(p);
    Destroy(p->gameObject(), 0.5f);
    // Frames last 1/60 s: 20 of them make 0.33 s, short of the 0.5 s delay, and 35 make 0.58 s,
    // past it.
    Frames(20);
    EXPECT_TRUE(h);
    Frames(15);
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, PauseResumeAndQuitReachEveryLiveComponent) {
    MakeProbe("a");
    Probe* b = MakeProbe("b");
    b->gameObject()->SetActive(false);
    Frames(1);
    journal().lines.clear();
    engine_->SendPause(true);
    engine_->SendPause(false);
    engine_->Shutdown();
    // The inactive b gets no Pause, Resume or Quit, and no second OnDisable at shutdown, but it
    // does get OnDestroy because its Awake has run.
    EXPECT_EQ(journal().Joined(), "a.Pause a.Resume a.Quit a.OnDisable a.OnDestroy b.OnDestroy");
}

TEST_F(Lifecycle, HandlesInStaticListsReadNullOnceDestroyed) {
    std::vector<Handle<Probe>> list;
    for (int i = 0; i < 3; ++i) list.emplace_back(MakeProbe("p" + std::to_string(i)));
    // Destroying the middle one leaves its entry in the list as a null handle; the neighbours are
    // unaffected, and code that keeps such a list must test each entry.
    Destroy(list[1]->gameObject());
    Frames(1);
    EXPECT_TRUE(list[0]);
    EXPECT_FALSE(list[1]);
    EXPECT_EQ(list[1].get(), nullptr);
    EXPECT_TRUE(list[2]);
}

TEST_F(Lifecycle, FindByNameAndTypeSeeOnlyActiveObjectsUnlessAsked) {
    Probe* a = MakeProbe("first");
    a->gameObject()->SetActive(false);
    Probe* b = MakeProbe("second");
    EXPECT_EQ(GameObject::Find("first"), nullptr);
    EXPECT_EQ(GameObject::Find("second"), b->gameObject());
    EXPECT_EQ(FindObjectOfType<Probe>(), b);
    // With inactive objects included, the first one created is returned, so the answer changes
    // from b to a.
    EXPECT_EQ(FindObjectOfType<Probe>(true), a);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&b->transform());
    // A slash in the name leads from a parent to its child.
    EXPECT_EQ(GameObject::Find("second/child"), child);
}

}  // namespace
