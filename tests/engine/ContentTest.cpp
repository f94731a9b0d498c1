/*
 * Writes small content files, starts an engine on them and checks what comes out, in two ways.
 * Some tests load a scene, prefab or asset and inspect the live objects; others call CheckAll,
 * which returns problems as file, path and message without running hooks. The Probe component
 * serves both: its fields cover the kinds of value and reference a file can hold, and its hooks
 * and methods write to a shared journal. That journal is how the tests see order, so it is cleared
 * wherever earlier entries would mix in.
 */
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::Journal;
using testing_support::Probe;

namespace {

// Object a refers to b by path ("b/inner") and by id ("#bee"), although b comes later in the
// document. References can therefore only be resolved once the objects of the whole scene are
// known.
TEST_F(EngineTest, SceneFieldsAndReferencesAreWiredBeforeAnyAwake) {
    WriteContent("scenes/S.json", R"({"objects": [
      {"name": "a", "components": [{"type": "Probe", "fields": {
          "label": "a", "number": 7, "speed": 1.5, "other": "b/inner", "partner": "#bee",
          "items": ["b", "#bee", null],
          "onFire": [{"target": "b", "method": "Add", "arg": 3}, {"target": "b", "method": "Probe.Ping"}]}}]},
      {"name": "b", "id": "bee", "transform": {"position": [1, 2, 3], "scale": 2},
       "components": [{"type": "Probe", "fields": {"label": "b"}}],
       "children": [{"name": "inner", "active": false}]}]})");
    MakeEngine();
    std::string seenInAwake;
    // Probe a's Awake runs first; by then b's fields must be set.
    ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
    // The checks below count on document order: a first, then b.
    auto probes = FindObjectsOfType<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    Probe* a = probes[0];
    Probe* b = probes[1];
    EXPECT_EQ(journal().Joined(), "a.Awake a.OnEnable b.Awake b.OnEnable");
    EXPECT_EQ(a->number, 7);
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    // The child is inactive, yet both the path in the file and Find reach it.
    EXPECT_EQ(a->other.get(), b->transform().Find("inner")->gameObject());
    // The id names an object, but this field holds a Probe, so it receives that object's
    // component.
    EXPECT_EQ(a->partner.get(), b);
    // The null keeps its place as an empty reference; dropping it would shift later entries.
    ASSERT_EQ(a->items.size(), 3u);
    EXPECT_EQ(a->items[0].get(), b->gameObject());
    EXPECT_FALSE(a->items[2]);
    EXPECT_EQ(b->transform().position(), glm::vec3(1, 2, 3));
    // A single number sets all three axes.
    EXPECT_EQ(b->transform().localScale(), glm::vec3(2));
    journal().lines.clear();
    a->onFire.AddListener({a->id(), "code"}, [] { Journal::Get().Add("code"); });
    a->onFire.Invoke();
    // The argument 3 shows up as Add3, and "Probe.Ping" shows that a method may be qualified by
    // its component's type.
    EXPECT_EQ(journal().Joined(), "b.Add3 b.Ping code");  // authored calls before code's
    a->onFire.RemoveAllListeners();
    // Only listeners added by code are removed; the two calls written in the scene stay.
    EXPECT_EQ(a->onFire.GetPersistentEventCount(), 2);
}

// A reference that points inside the copied tree must follow to the copy, and one that points
// elsewhere must stay. The test holds one of each, as an object, a component and the target of an
// authored call.
TEST_F(EngineTest, InstantiateRemapsReferencesInsideTheCopyOnly) {
    WriteContent("prefabs/table.json", R"({"name": "table", "components": [
        {"type": "Probe", "fields": {"label": "table", "other": "table/seat", "partner": "table/seat",
                                      "onFire": [{"target": "table/seat", "method": "Ping"}]}}],
      "children": [{"name": "seat", "components": [{"type": "Probe", "fields": {"label": "seat"}}]}]})");
    MakeEngine();
    GameObject* outside = GameObject::Create("outside");
    GameObject* tpl = engine_->content().Prefab("table");
    ASSERT_NE(tpl, nullptr);
    EXPECT_TRUE(journal().lines.empty());  // a template runs no hooks
    // Set on the template itself, so both copies inherit a reference to an object that is not part
    // of the tree.
    tpl->GetComponent<Probe>()->items = {outside};

    GameObject* one = Instantiate(tpl);
    // Copying a live object must remap as well as copying a template: if references still led to
    // the first copy's seat, the loop below would fail for the second.
    GameObject* two = Instantiate(one);  // a live copy of a copy
    for (GameObject* copy : {one, two}) {
        auto* p = copy->GetComponent<Probe>();
        GameObject* seat = copy->transform().Find("seat")->gameObject();
        EXPECT_EQ(p->other.get(), seat);
        EXPECT_EQ(p->partner.get(), seat->GetComponent<Probe>());
        EXPECT_EQ(p->items[0].get(), outside);  // outside the copy: unchanged
        EXPECT_EQ(p->onFire.persistentCalls()[0].target.get(), seat);
    }
    EXPECT_EQ(one->name(), "table(Clone)");
    EXPECT_NE(one->GetComponent<Probe>()->other.get(), two->GetComponent<Probe>()->other.get());
    // Four entries for each copy, with the parent's hooks before the child's; the copied tree is
    // complete before its hooks run once.
    EXPECT_EQ(journal().Joined(),
              "table.Awake table.OnEnable seat.Awake seat.OnEnable table.Awake table.OnEnable seat.Awake "
              "seat.OnEnable");
}

// The copy exists and has its parent at once, but Awake waits until the parent becomes active.
// Code that fills an inactive pool cannot count on Awake having run.
TEST_F(EngineTest, InstantiateUnderAnInactiveParentDefersCreation) {
    WriteContent("prefabs/p.json", R"({"name": "p", "components": [{"type": "Probe"}]})");
    MakeEngine();
    GameObject* pool = GameObject::Create("pool");
    pool->SetActive(false);
    GameObject* copy = Instantiate(engine_->content().Prefab("p"), &pool->transform());
    EXPECT_EQ(copy->transform().parent(), &pool->transform());
    EXPECT_TRUE(journal().lines.empty());
    pool->SetActive(true);
    EXPECT_EQ(journal().Joined(), "probe.Awake probe.OnEnable");
}

// Unlike prefabs, assets may refer to each other in a circle: one names two and two names one.
// This works because an asset is a shared object and not a copy, so the second reference leads
// back to the first instance.
TEST_F(EngineTest, DataAssetsLoadOnceAreSharedAndMayNameEachOther) {
    WriteContent(
        "assets/levels/one.json",
        R"({"type": "WaiterLevel", "fields": {"cost": 10, "waiters": 2, "next": "asset:levels/two"}})");
    WriteContent("assets/levels/two.json",
                 R"({"type": "Level", "fields": {"cost": 25.5, "next": "asset:levels/one"}})");
    WriteContent(
        "assets/levels/three.json",
        R"({"type": "Level", "fields": {"next": {"type": "WaiterLevel", "fields": {"waiters": 5}}}})");
    WriteContent("scenes/S.json", R"({"objects": [{"components": [{"type": "Probe",
        "fields": {"level": "asset:levels/one", "levels": ["asset:levels/two", "asset:levels/one"]}}]}]})");
    MakeEngine();
    ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
    auto* p = FindObjectOfType<Probe>();
    // The field is declared as a Level, but the file's "type" decides the class that is created,
    // so the cast must succeed.
    auto* one = dynamic_cast<testing_support::WaiterLevel*>(p->level.get());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->waiters, 2);
    EXPECT_FLOAT_EQ(one->next->cost, 25.5f);
    // Comparing pointers, not values, proves that the circle closes on the same object.
    EXPECT_EQ(one->next->next.get(), one);
    EXPECT_EQ(p->levels[1].get(), one);
    // The scene names this asset twice and levels/two names it once more, yet it was enabled once.
    EXPECT_EQ(one->enabledCount, 1);
    // An asset written in place inside another.
    auto* three = engine_->content().AssetAs<testing_support::Level>("levels/three");
    ASSERT_NE(three, nullptr);
    auto* inner = dynamic_cast<testing_support::WaiterLevel*>(three->next.get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->waiters, 5);
    // Shared and writable for the run: a reload sees the change.
    one->cost = 99;
    ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
    // The file still says 10; seeing 99 means the reload reused the asset in memory. A change made
    // during play therefore lasts beyond the scene.
    EXPECT_FLOAT_EQ(FindObjectOfType<Probe>()->level->cost, 99);
}

// A scene split into files builds as if written whole: references cross the files both ways, ids are
// the scene's, and creation runs in document order.
TEST_F(EngineTest, PlacedPrefabsBuildInPlaceAsPartOfTheScene) {
    // The panel refers to "first" and "#last", which exist only in the scene that places it, and
    // it places a further prefab itself. On its own the file could not be resolved.
    WriteContent("prefabs/parts/panel.json", R"({"name": "panel", "components": [{"type": "Probe",
        "fields": {"label": "panel", "other": "first", "partner": "#last"}}],
      "children": [{"prefab": "parts/button"}]})");
    WriteContent("prefabs/parts/button.json", R"({"name": "button", "id": "btn",
        "components": [{"type": "Probe", "fields": {"label": "button"}}]})");
    WriteContent("scenes/S.json", R"({"objects": [
      {"name": "first", "components": [{"type": "Probe", "fields": {"label": "first", "other": "panel/button",
                                                                  "partner": "#btn"}}]},
      {"prefab": "parts/panel"},
      {"name": "last", "id": "last", "components": [{"type": "Probe", "fields": {"label": "last"}}]}]})");
    MakeEngine();
    ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
    // The button comes directly after its panel and before "last": placed objects take the
    // position of their placement, not the end of the scene.
    EXPECT_EQ(journal().Joined(),
              "first.Awake first.OnEnable panel.Awake panel.OnEnable button.Awake button.OnEnable last.Awake "
              "last.OnEnable");
    auto probes = FindObjectsOfType<Probe>();
    ASSERT_EQ(probes.size(), 4u);
    GameObject* button = GameObject::Find("panel")->transform().Find("button")->gameObject();
    EXPECT_EQ(button->name(), "button");  // built in place, not a clone
    // The path "panel/button" starts in the scene and passes through two prefab files.
    EXPECT_EQ(probes[0]->other.get(), button);
    EXPECT_EQ(probes[0]->partner.get(), button->GetComponent<Probe>());
    EXPECT_EQ(probes[1]->other.get(), probes[0]->gameObject());
    EXPECT_EQ(probes[1]->partner.get(), probes[3]);
    // Checked with the scene, where its paths resolve, however the content folder is spelled.
    for (const std::string& dir : {dir_.string(), dir_.string() + "/"}) {
        // Destroys the old engine first; assigning alone would construct the new one while the old
        // one still exists.
        engine_.reset();
        engine_ = std::make_unique<Engine>(EngineOptions{dir});
        auto errors = engine_->content().CheckAll();
        EXPECT_TRUE(errors.empty()) << dir << ": " << errors[0].ToString();
    }
}

// Each case puts its text into prefabs/part.json, which the scene places under its root. The
// expected path starts at the root of part.json, for example "/components/0/fields/other", and not
// at the scene's "/objects/0", so whoever reads the error can open the right file and go straight
// to the entry.
TEST_F(EngineTest, ProblemsOfAPlacedPrefabNameItsFile) {
    struct Case {
        const char* what;
        const char* part;  // prefabs/part.json
        const char* file;
        const char* path;
        const char* message;
    };
    for (const Case& c : {
             Case{"bad field in the part",
                  R"({"components": [{"type": "Probe", "fields": {"other": "ghost"}}]})", "part.json",
                  "/components/0/fields/other", "no object at \"ghost\""},
             Case{"the part places itself", R"({"children": [{"prefab": "part"}]})", "part.json",
                  "/children/0/prefab", "places itself"},
             Case{"placement with more keys", R"({"children": [{"prefab": "other", "name": "x"}]})",
                  "part.json", "/children/0/name", "takes only \"prefab\""},
             Case{"missing prefab", R"({"children": [{"prefab": "gone"}]})", "part.json",
                  "/children/0/prefab", "cannot place the prefab \"gone\""},
         }) {
        SCOPED_TRACE(c.what);
        engine_.reset();
        // Exists so that the case with an extra key has a valid prefab to place, and the key is
        // the only thing wrong with it.
        WriteContent("prefabs/other.json", R"({"name": "other"})");
        WriteContent("prefabs/part.json", c.part);
        WriteContent("scenes/S.json", R"({"objects": [{"name": "root", "children": [{"prefab": "part"}]}]})");
        MakeEngine();
        auto errors = engine_->content().CheckAll();
        // Exactly one: the same mistake must not be reported once for the prefab and again for the
        // scene that places it.
        ASSERT_EQ(errors.size(), 1u) << errors[0].ToString();
        EXPECT_NE(errors[0].file.find(c.file), std::string::npos) << errors[0].ToString();
        EXPECT_EQ(errors[0].path, c.path) << errors[0].ToString();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
        EXPECT_TRUE(journal().lines.empty());
    }
}

// One broken scene and the error it must cause. The path is matched exactly and leads from the
// document's root to the entry, with list positions counted from 0; it is empty when the text
// cannot be parsed and there is no entry to name. The message is only a fragment of the full
// wording.
struct BadCase {
    const char* what;
    const char* scene;
    const char* expectedPath;
    const char* expectedMessage;
};

// Joins the engine fixture with a parameter, so each BadCase runs as a test of its own with its
// own fixture.
class ContentCheck : public EngineTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ContentCheck, NamesTheFileThePathAndTheProblem) {
    const BadCase& c = GetParam();
    WriteContent("prefabs/good.json", R"({"name": "good"})");
    WriteContent("scenes/Bad.json", c.scene);
    MakeEngine();
    auto errors = engine_->content().CheckAll();
    // Stops here on an empty list, since the message further down reads the first error.
    ASSERT_FALSE(errors.empty()) << c.what;
    bool found = false;
    for (auto& e : errors)
        if (e.path == c.expectedPath && e.message.find(c.expectedMessage) != std::string::npos) {
            // One error with both the right path and the right message is enough; a bad entry may
            // cause others beside it. The file name is checked on the matching error only.
            found = true;
            EXPECT_NE(e.file.find("Bad.json"), std::string::npos) << e.ToString();
        }
    EXPECT_TRUE(found) << c.what << ": got " << errors[0].ToString();
    EXPECT_TRUE(journal().lines.empty()) << "checking must run no hook";
}

// To cover a new kind of mistake, add a row here; the test body stays as it is. Keep each scene
// valid apart from its one mistake, so that the expected path is clear. For a duplicate id the
// second object is blamed, hence "/objects/1".
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfBadEntry, ContentCheck,
    ::testing::Values(
        BadCase{"unknown type", R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type", "unknown component type \"Nope\""},
        BadCase{"unknown field",
                R"({"objects": [{"components": [{"type": "Probe", "fields": {"lable": "x"}}]}]})",
                "/objects/0/components/0/fields/lable", "no field \"lable\""},
        BadCase{"wrong field type",
                R"({"objects": [{"components": [{"type": "Probe", "fields": {"number": "7"}}]}]})",
                "/objects/0/components/0/fields/number", "expected a number"},
        BadCase{"missing reference",
                R"({"objects": [{"components": [{"type": "Probe", "fields": {"other": "ghost"}}]}]})",
                "/objects/0/components/0/fields/other", "no object at \"ghost\""},
        BadCase{
            "reference without the component",
            R"({"objects": [{"name": "a", "components": [{"type": "Probe", "fields": {"partner": "b"}}]}, {"name": "b"}]})",
            "/objects/0/components/0/fields/partner", "has no component"},
        BadCase{"missing prefab",
                R"({"objects": [{"components": [{"type": "Probe", "fields": {"other": "prefab:gone"}}]}]})",
                "/objects/0/components/0/fields/other", "no prefab \"gone\""},
        BadCase{
            "unknown method",
            R"({"objects": [{"name": "a", "components": [{"type": "Probe", "fields": {"onFire": [{"target": "a", "method": "Pong"}]}}]}]})",
            "/objects/0/components/0/fields/onFire/0", "no component of the target has a method \"Pong\""},
        BadCase{
            "wrong argument",
            R"({"objects": [{"name": "a", "components": [{"type": "Probe", "fields": {"onFire": [{"target": "a", "method": "Add", "arg": "x"}]}}]}]})",
            "/objects/0/components/0/fields/onFire/0", "takes an int"},
        BadCase{"unknown object key", R"({"objects": [{"name": "a", "childs": []}]})", "/objects/0/childs",
                "unknown key \"childs\""},
        BadCase{"duplicate id", R"({"objects": [{"id": "x"}, {"id": "x"}]})", "/objects/1", "used twice"},
        BadCase{"broken JSON", R"({"objects": [)", "", "not valid JSON"},
        BadCase{"missing asset",
                R"({"objects": [{"components": [{"type": "Probe", "fields": {"level": "asset:nope"}}]}]})",
                "/objects/0/components/0/fields/level", "no asset \"nope\""},
        BadCase{"asset of another type",
                R"({"objects": [{"components": [{"type": "Probe", "fields": {"partner": "asset:good"}}]}]})",
                "/objects/0/components/0/fields/partner", "the field wants an object"}));

// Assets are checked although no scene uses them. The first file has a misspelled field; the
// second names a type that exists as a component but not as an asset. The errors must come in file
// order, a before b, and ToString joins file, path and message with colons.
TEST_F(EngineTest, BadAssetFilesAreReportedWithTheirOwnName) {
    WriteContent("assets/a.json", R"({"type": "Level", "fields": {"cots": 1}})");
    WriteContent("assets/b.json", R"({"type": "Probe"})");
    MakeEngine();
    auto errors = engine_->content().CheckAll();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].ToString().find("a.json: /fields/cots: Level has no field \"cots\""),
              std::string::npos)
        << errors[0].ToString();
    EXPECT_NE(errors[1].ToString().find("b.json: /type: unknown asset type \"Probe\""), std::string::npos)
        << errors[1].ToString();
}

TEST_F(EngineTest, ShippedContentPassesTheCheck) {
    // Built directly, not through MakeEngine, to point the engine at the game's real content
    // folder.
    engine_ = std::make_unique<Engine>(EngineOptions{CAFE_CONTENT_DIR});
    auto errors = engine_->content().CheckAll();
    // Adds one failure for each problem, so a single run lists them all.
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    // Keeps the test from passing merely because almost no scenes were found.
    EXPECT_GE(SceneManager::sceneCountInBuildSettings(), 2);
}

}  // namespace
