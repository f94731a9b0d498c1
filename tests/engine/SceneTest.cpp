/*
 * Runs scene loads through SceneManager against small JSON scenes and checks when the old scene
 * dies and the new one begins. SetUp writes the scenes and makes the engine; a test then loads a
 * scene and advances with Frames, since loads asked for with LoadScene or LoadSceneAsync take
 * effect as frames run. Probes in the scenes write their hooks to the shared journal, so the order
 * of its lines shows the order of teardown and creation.
 */
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Journal;
using testing_support::Probe;

namespace {

class Scenes : public EngineTest {
  protected:
    void SetUp() override {
        WriteContent("scenes/build.json", R"({"scenes": ["Splash", "Cafe"]})");
        WriteContent(
            "scenes/Splash.json",
            R"({"objects": [{"name": "boot", "components": [{"type": "Probe", "fields": {"label": "splash"}}]}]})");
        WriteContent("scenes/Cafe.json", R"({"objects": [
            {"name": "manager", "components": [{"type": "Probe", "fields": {"label": "cafe"}}]},
            {"name": "hidden", "active": false, "components": [{"type": "Probe", "fields": {"label": "hidden"}}]}]})");
        // Gallery has a file but no entry in build.json, so it loads by name and reports build
        // index -1.
        WriteContent("scenes/Gallery.json", R"({"objects": []})");
        MakeEngine();
    }
};

TEST_F(Scenes, BuildIndicesAndNamesFromTheBuildList) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_TRUE(SceneManager::CanLoad(0));
    EXPECT_TRUE(SceneManager::CanLoad(1));
    // Two entries give indices 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(SceneManager::CanLoad(2));
    EXPECT_FALSE(SceneManager::CanLoad(-1));
    ASSERT_TRUE(SceneManager::LoadSceneNow("Gallery"));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, -1);  // by name only
    SceneManager::LoadScene(7);
    EXPECT_TRUE(LogHas("couldn't be loaded"));
}

TEST_F(Scenes, SyncLoadAppliesAtTheEndOfTheFrameAndTheCallerRunsOn) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    // This frame gets boot's Start over with, which would otherwise appear in the exact journal
    // line compared below.
    Frames(1);
    auto* boot = FindObjectOfType<Probe>();
    // The load destroys boot, so its end is checked through a handle, which tests false once the
    // object is gone.
    Handle<Probe> old(boot);
    bool ranOn = false;
    boot->on = [&](Probe& p, const std::string& hook) {
        if (hook == "Update" && SceneManager::GetActiveScene().buildIndex == 0) {
            SceneManager::LoadScene(1);
            ranOn = true;  // the lines after the call still run
            EXPECT_TRUE(Handle<Probe>(&p));
        }
    };
    journal().lines.clear();
    Frames(1);
    EXPECT_TRUE(ranOn);
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    // Old objects are gone before the new scene's creation hooks.
    EXPECT_EQ(journal().Joined(), "splash.OnDisable splash.OnDestroy cafe.Awake cafe.OnEnable");
    Frames(1);
    EXPECT_TRUE(journal().Has("cafe.Start"));
}

TEST_F(Scenes, AsyncLoadReportsProgressAndTheNewSceneRunsAWholeFirstFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    float last = 0;
    int frames = 0;
    // The cap of 100 turns a load that never completes into a failed count instead of a hang.
    while (!op->isDone && frames < 100) {
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);  // the old scene lives meanwhile
        Frames(1);
        ++frames;
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    // A load asked for in the frame after completion replaces the scene only once it has started.
    auto* cafe = FindObjectOfType<Probe>();
    ASSERT_EQ(cafe->label, "cafe");
    cafe->on = [](Probe&, const std::string& hook) {
        if (hook == "Start") SceneManager::LoadScene(1);
    };
    journal().lines.clear();
    Frames(1);
    EXPECT_EQ(journal().IndexOf("cafe.Start"), 0);
    EXPECT_GT(journal().IndexOf("cafe.OnDisable"), 0);
}

TEST_F(Scenes, ObjectsKeptAcrossLoadsSurviveAndOthersDie) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    GameObject* child = GameObject::Create("child");
    // The child is attached after the keeper was marked and has no mark of its own; it survives
    // through its parent.
    child->transform().SetParent(&keeper->transform());
    Handle<GameObject> k(keeper), c(child), boot(GameObject::Find("boot"));
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_TRUE(k);
    EXPECT_TRUE(c);
    EXPECT_FALSE(boot);
    // An inactive object of the old scene that never woke gets no hooks.
    SceneManager::LoadScene(0);
    Frames(1);
    EXPECT_FALSE(journal().Has("hidden.OnDestroy"));
    // The mark is not used up by the first load: the keeper outlives a second one too.
    EXPECT_TRUE(k);
}

}  // namespace
