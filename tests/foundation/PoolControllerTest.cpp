/*
 * Checks how PoolController builds pools of inactive copies for the current town and hands them
 * out by index. The fixture starts an engine on a private copy of the content. A test that needs
 * its own pools writes templates and definitions there, loads the café scene, makes a controller
 * and calls StartPools. That order matters, because the helper that makes a controller looks up
 * the definitions as assets and asks the loaded scene which town is current. What the controller
 * does is then read from the names of the copies, the collected log lines and the journal that the
 * Probe components write to.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "features/towns/WorldsManager.h"
#include "foundation/PoolController.h"
#include "tests/support/Harness.h"

namespace {

using Korvel::Pooling::PoolAsset;
using Korvel::Pooling::PoolController;
using Korvel::Pooling::PooledObjectWorldList;
using testing_support::Journal;

// The shipped content in a folder of its own, so a test can add its own templates and pool
// definitions next to the café scene, whose game manager says which town is current.
class PoolTest : public ::testing::Test {
  protected:
    PoolTest() {
        // The process id keeps test processes that run side by side apart, and the counter does
        // the same for fixtures within one process, so no test meets files another one wrote.
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("cafe-pools-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::copy(CAFE_CONTENT_DIR, dir_, std::filesystem::copy_options::recursive);
        // Warnings land in both lists, so a test can compare either everything that was logged or
        // the warnings alone. The sink holds this fixture's pointer and must not outlive it.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            log_.emplace_back(m);
            if (level == engine::LogLevel::Warning) warnings_.emplace_back(m);
        });
        // The journal is shared by the whole process, so lines left by an earlier test would
        // otherwise show up in this one.
        Journal::Get().lines.clear();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{dir_.string()});
    }
    ~PoolTest() override {
        // The engine goes first, while the sink and its two lists still exist to take whatever is
        // logged during shutdown. The folder goes last, and the error code overload keeps a failed
        // removal from throwing out of the destructor.
        engine_.reset();
        engine::Log::ResetSink();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Missing folders are created and an existing file is overwritten. The stream is a temporary,
    // so the text is flushed and the file closed before the method returns.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative) << text;
    }
    // A template prefab "test/<name>" with a sprite and a probe that journals its hooks.
    void Template(const std::string& name, bool active = false) {
        // Template("cup") writes prefabs/test/cup.json, which Pool then refers to as
        // "prefab:test/cup". The label is the same name, so a journal line reads "cup.Awake".
        Write("prefabs/test/" + name + ".json",
              R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
                  R"(, "components": [{"type": "SpriteRenderer"}, {"type": "Probe", "fields": {"label": ")" +
                  name + R"("}}]})");
    }
    // A pool definition "test/<name>" over the given templates.
    void Pool(const std::string& name, std::vector<std::string> templates, int copies, bool grow = false) {
        // Made an array explicitly, because with no templates a default json value would be
        // written as null and not as an empty list.
        nlohmann::json refs = nlohmann::json::array();
        for (auto& t : templates) refs.push_back("prefab:test/" + t);
        Write("assets/test/" + name + ".json", nlohmann::json{{"type", "PoolAsset"},
                                                              {"fields",
                                                               {{"SceneObjectToPool_", refs},
                                                                {"NumberOfCopies_", copies},
                                                                {"Component_", "Probe"},
                                                                {"CreateOnOverflow_", grow}}}}
                                                   .dump());
    }
    void LoadCafe() { ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Caffeteria")); }
    int CurrentWorldId() const {
        // Needs the café scene to be loaded, since the game manager asked here comes with it.
        return static_cast<int>(
            Hollowbean::GameManager::Instance()->WorldsManager()->GetWorld(-1)->WorldID());
    }
    engine::AssetRef<PoolAsset> Asset(const std::string& name) {
        return engine::AssetRef<PoolAsset>(engine_->content().AssetAs<PoolAsset>("test/" + name));
    }
    // A controller of our own; its definitions belong to the current town unless said otherwise.
    PoolController* Controller(const std::vector<std::string>& pools, int worldId = -1) {
        // Call it after Pool and LoadCafe: the definitions are looked up here, and a negative
        // worldId is replaced by the current town's number. Self-starting is off, so nothing is
        // built until the test calls StartPools, and the pools' parents hang under this object,
        // where a test can count them.
        engine::GameObject* go = engine::GameObject::Create("TestPools");
        auto* c = go->AddComponent<PoolController>();
        c->SelfStartPools_ = false;
        c->ParentTransform_ = go;
        PooledObjectWorldList list;
        list.World_ID = worldId < 0 ? CurrentWorldId() : worldId;
        for (auto& p : pools) list.Pool.push_back(Asset(p));
        c->PoolAssetsWorlds_.push_back(list);
        return c;
    }
    // A null component becomes "none", so a refused request can be compared like any other name.
    static std::string NameOf(engine::Component* c) { return c ? c->gameObject()->name() : "none"; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame(1.0 / 60);
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> log_;
    std::vector<std::string> warnings_;
};

// ---- the café's pools ----

TEST_F(PoolTest, TheCafeBuildsItsTownsFourteenPoolsOnceAtStart) {
    // The order is part of what is checked, because pools are asked for by index: customer must
    // stay at 4 and waitress at 5, as the last two checks of this test rely on.
    const char* expected[] = {"money_floater",
                              "boost_floater",
                              "upgrade_floater",
                              "coffee_decor",
                              "customer",
                              "waitress",
                              "money_fly",
                              "pickup_coin",
                              "money_fly_big",
                              "boost_pickup",
                              "money_claim_particles",
                              "boost_claim_particles",
                              "gem_fly",
                              "like_fly"};
    LoadCafe();
    auto* pools = engine::FindObjectOfType<PoolController>();
    ASSERT_NE(pools, nullptr);
    EXPECT_FALSE(pools->SelfStartPools_);  // the game manager builds them; twice would orphan copies
    ASSERT_EQ(pools->PoolAssetsWorlds_.size(), 7u);
    for (int world = 1; world <= 7; ++world) {
        // Town numbers start at 1 and the lists at 0, so town 7 is at index 6. Each town must hold
        // the same definitions in the same order, or an index would mean a different pool after a
        // change of town.
        const auto& list = pools->PoolAssetsWorlds_[world - 1];
        EXPECT_EQ(list.World_ID, world);
        ASSERT_EQ(list.Pool.size(), 14u);
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(list.Pool[i]->ShortName(), expected[i]) << "world " << world << " pool " << i;
    }

    // Three frames give the game manager time to build the pools. The asserts that follow stop the
    // test if it has not, before the loop reads pools that are not there.
    Frames(3);
    ASSERT_TRUE(pools->InitialPoolingDone());
    ASSERT_EQ(pools->pooledObjectCount(), 14);
    for (int i = 0; i < 14; ++i) {
        const auto* pool = pools->pooledObject(i);
        ASSERT_NE(pool, nullptr) << i;
        const PoolAsset* asset = pool->Asset();
        engine::GameObject* parent = pool->Parent();
        // Each pool has a parent object of its own, such as "_Parentcustomer". That parent sits
        // under the canvas root when the definition needs a canvas and under the world root
        // otherwise.
        EXPECT_EQ(parent->name(), std::string("_Parent") + expected[i]);
        EXPECT_EQ(parent->transform().parent()->gameObject()->name(),
                  asset->NeedsCanvas() ? "CanvasPools" : "WorldPools");
        EXPECT_EQ(pool->Count(), asset->NumberOfCopies());
        // Count tells what the pool itself knows of. Copies left over from a second build would
        // still be children of the parent, so the children are counted too.
        EXPECT_EQ(parent->transform().childCount(), asset->NumberOfCopies()) << "built once";
        for (int k = 0; k < pool->Count(); ++k) {
            EXPECT_FALSE(pool->SceneObjectAt(k)->activeSelf());
            EXPECT_NE(pool->ComponentAt(k), nullptr);
        }
    }
    // Enough customers for two on every seat, and a waitress for the largest hire.
    EXPECT_GE(pools->pooledObject(4)->Count(), 2 * 24 + 2);
    EXPECT_GE(pools->pooledObject(5)->Count(), 6);
}

TEST_F(PoolTest, TheCurrentTownsListIsChosenByItsWorldNumber) {
    Template("a");
    Template("b");
    Pool("pool_a", {"a"}, 1);
    Pool("pool_b", {"b"}, 1);
    LoadCafe();
    Hollowbean::GameManager::CurrentWorld() = 2;
    const int current = CurrentWorldId();
    // The list with pool_a goes to a town that is surely not the current one: 2 when the current
    // number is 1, otherwise 1. It is also first in order, so a controller that simply took the
    // first list would hand out "a 0".
    PoolController* c = Controller({"pool_a"}, current == 1 ? 2 : 1);
    PooledObjectWorldList mine;
    mine.World_ID = current;
    mine.Pool.push_back(Asset("pool_b"));
    c->PoolAssetsWorlds_.push_back(mine);
    c->StartPools();
    EXPECT_EQ(NameOf(c->GetObject(0)), "b 0");

    // A town without a list is reported and builds nothing.
    PoolController* none = Controller({"pool_a"}, 99);
    // Cleared just before the call, so the exact comparison below sees only what StartPools itself
    // logs.
    log_.clear();
    none->StartPools();
    EXPECT_EQ(none->pooledObjectCount(), 0);
    EXPECT_EQ(log_, std::vector<std::string>{"PoolController: no pool list for the current town (world " +
                                             std::to_string(current) + ")"});
}

// ---- taking copies ----

TEST_F(PoolTest, CopiesAreHandedOutInTurnAndAPeekLeavesTheCursor) {
    Template("cup");
    Pool("cups", {"cup"}, 3);
    LoadCafe();
    PoolController* c = Controller({"cups"});
    c->StartPools();
    std::vector<std::string> names;
    // The copies are never activated, so each is free again at once and only the cursor decides.
    // Five takes from three copies go 0, 1, 2, 0, 1 and leave the cursor at 2.
    for (int i = 0; i < 5; ++i) names.push_back(NameOf(c->GetObject(0)));
    EXPECT_EQ(names, (std::vector<std::string>{"cup 0", "cup 1", "cup 2", "cup 0", "cup 1"}));
    // With false as second argument the copy at the cursor is returned and the cursor stays, so
    // asking twice gives the same copy.
    EXPECT_EQ(NameOf(c->GetObject(0, false)), "cup 2");
    EXPECT_EQ(NameOf(c->GetObject(0, false)), "cup 2");
    // GetSceneObject is a real take: it returns copy 2, where the peeks left the cursor, and moves
    // on. After the last of three copies the cursor wraps to 0.
    EXPECT_EQ(c->GetSceneObject(0)->name(), "cup 2");
    EXPECT_EQ(c->pooledObject(0)->CurrentCount(), 0);
}

TEST_F(PoolTest, ACopyInUseIsPassedOverAndAFullFixedPoolHandsOutNothing) {
    Template("cup");
    Pool("cups", {"cup"}, 3);
    LoadCafe();
    PoolController* c = Controller({"cups"});
    c->StartPools();
    // Activating the copy is what marks it as in use, so a taker that leaves it inactive could see
    // it handed out again. A null from a full pool is passed on as "none".
    auto take = [&] {
        engine::Component* got = c->GetObject(0);
        if (got) got->gameObject()->SetActive(true);
        return NameOf(got);
    };
    EXPECT_EQ(take(), "cup 0");
    EXPECT_EQ(take(), "cup 1");
    c->pooledObject(0)->SceneObjectAt(0)->SetActive(false);  // its taker is done with it
    // Copy 0 is free again, but the search goes on from the cursor, which stands at 2. Copy 0 gets
    // its turn only after the wrap.
    EXPECT_EQ(take(), "cup 2");
    EXPECT_EQ(take(), "cup 0");
    EXPECT_TRUE(warnings_.empty());
    EXPECT_EQ(take(), "none");  // all three are in use: never one that someone still holds
    EXPECT_EQ(warnings_, std::vector<std::string>{
                             "PoolController: every copy of cups (3) is in use; nothing is handed out"});
    // One returned copy is enough for the pool to serve again, and the count of 3 shows that being
    // full did not make it grow.
    c->pooledObject(0)->SceneObjectAt(1)->SetActive(false);
    EXPECT_EQ(take(), "cup 1");
    EXPECT_EQ(c->pooledObject(0)->Count(), 3);
}

TEST_F(PoolTest, AGrowingPoolGrowsOnlyWhenEveryCopyIsInUse) {
    Template("fly");
    Pool("flies", {"fly"}, 3, true);
    LoadCafe();
    PoolController* c = Controller({"flies"});
    c->StartPools();
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        engine::Component* f = c->GetObject(0);
        f->gameObject()->SetActive(true);
        names.push_back(NameOf(f));
    }
    // The first three are the copies built at the start. The fourth and fifth requests each find
    // all copies active, so each adds one, numbered onwards and placed under the same parent.
    EXPECT_EQ(names, (std::vector<std::string>{"fly 0", "fly 1", "fly 2", "fly 3", "fly 4"}));
    EXPECT_EQ(c->pooledObject(0)->Parent()->transform().childCount(), 5);

    // Once they are back, the copies there are serve again; a new one comes only when all are out.
    c->DisableAll();
    names.clear();
    for (int i = 0; i < 6; ++i) {
        engine::Component* f = c->GetObject(0);
        f->gameObject()->SetActive(true);
        names.push_back(NameOf(f));
    }
    // The pool keeps what it grew to: five requests are served by the five existing copies, and
    // only the sixth, with all five active again, makes "fly 5".
    EXPECT_EQ(names, (std::vector<std::string>{"fly 0", "fly 1", "fly 2", "fly 3", "fly 4", "fly 5"}));
    EXPECT_EQ(c->pooledObject(0)->Count(), 6);
}

TEST_F(PoolTest, ADestroyedCopyIsMadeAgainInItsPlace) {
    Template("fly");
    Pool("flies", {"fly"}, 2);
    LoadCafe();
    PoolController* c = Controller({"flies"});
    c->StartPools();
    // One fly destroys itself when its flight ends; another is still being destroyed this frame.
    engine::Handle<engine::GameObject> first(c->GetSceneObject(0));
    first->SetActive(true);
    // The destruction is completed by the next frame, which is why the handle is checked only
    // after running one. The second fly below gets no such frame, so the pool meets it while it is
    // still being destroyed.
    engine::Destroy(first.get());
    Frames(1);
    ASSERT_FALSE(first);
    engine::Handle<engine::GameObject> second(c->GetSceneObject(0));
    engine::Destroy(second.get());

    // Two takes from two copies have brought the cursor back to slot 0, whose object is gone. The
    // pool makes a new one there, with the old name and inactive like a freshly built copy.
    engine::Handle<engine::GameObject> again(c->GetSceneObject(0));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name(), "fly 0");
    EXPECT_FALSE(again->activeSelf());
    EXPECT_NE(c->GetObject(0), nullptr);
    // The take just before came to slot 1, where the dying copy was. It has to be replaced as
    // well, since handing it out would give the caller an object that vanishes with the frame.
    engine::GameObject* replaced = c->pooledObject(0)->SceneObjectAt(1);
    EXPECT_NE(replaced, second.get());
    EXPECT_EQ(replaced->name(), "fly 1");
    // Lets the destroyed second copy leave the scene, so the children counted are the two
    // replacements alone.
    Frames(1);
    EXPECT_EQ(c->pooledObject(0)->Count(), 2);
    EXPECT_EQ(c->pooledObject(0)->Parent()->transform().childCount(), 2);
}

TEST_F(PoolTest, CopiesWakeOnlyWhenTakenEvenFromAnActiveTemplate) {
    // The template is written active, the case in which a copy could wake as soon as it is made.
    Template("customer", true);
    Pool("customers", {"customer"}, 2);
    LoadCafe();
    PoolController* c = Controller({"customers"});
    c->StartPools();
    Frames(1);
    // No copy booked a seat or joined a queue while the pool was built.
    EXPECT_TRUE(Journal::Get().lines.empty()) << Journal::Get().Joined();
    // The first activation by the taker runs both hooks, Awake before OnEnable.
    c->GetSceneObject(0)->SetActive(true);
    EXPECT_EQ(Journal::Get().Joined(), "customer.Awake customer.OnEnable");
}

TEST_F(PoolTest, BuildingASecondTimeChangesNothing) {
    Template("cup");
    Pool("cups", {"cup"}, 2);
    LoadCafe();
    PoolController* c = Controller({"cups"});
    c->StartPools();
    engine::Handle<engine::GameObject> taken(c->GetSceneObject(0));
    // A rebuild would show in three ways, checked in turn: the next take would start over at "cup
    // 0", slot 0 would hold another object, and the controller would have a second pool parent as
    // child.
    c->StartPools();
    EXPECT_EQ(c->GetSceneObject(0)->name(), "cup 1");
    EXPECT_EQ(c->pooledObject(0)->SceneObjectAt(0), taken.get());
    EXPECT_EQ(c->gameObject()->transform().childCount(), 1);
    EXPECT_EQ(warnings_, std::vector<std::string>{
                             "PoolController: the pools are already built; StartPools changes nothing"});
}

TEST_F(PoolTest, ADefinitionWithoutTemplatesIsReportedAndTheOthersAreBuilt) {
    Template("cup");
    Pool("cups", {"cup"}, 1);
    Pool("empty", {}, 4);
    LoadCafe();
    // The empty definition stands between two good ones to show that it keeps its place: index 1
    // stays null and the second "cups" is still found at 2. The same definition listed twice gives
    // two pools.
    PoolController* c = Controller({"cups", "empty", "cups"});
    log_.clear();
    c->StartPools();
    EXPECT_EQ(log_, std::vector<std::string>{"You forgot to add sceneobject that is supposed to be pooled! "
                                             "\nAdd it to <color=red>empty</color>"});
    EXPECT_NE(c->GetObject(0), nullptr);
    EXPECT_NE(c->GetObject(2), nullptr);
    EXPECT_EQ(c->pooledObject(1), nullptr);
    log_.clear();
    // Index 1 is inside the list but has no pool, and 14 is past its end. Both return null and log
    // the same message with their index.
    EXPECT_EQ(c->GetObject(1), nullptr);
    EXPECT_EQ(c->GetObject(14), nullptr);
    EXPECT_EQ(log_, (std::vector<std::string>{"PoolController: there is no pool at index 1",
                                              "PoolController: there is no pool at index 14"}));
}

TEST_F(PoolTest, OneAFrameBuildsAPoolEachFrameAndSkipsEmptyOnesAtOnce) {
    Template("cup");
    Pool("cups", {"cup"}, 1);
    Pool("empty", {}, 1);
    LoadCafe();
    PoolController* c = Controller({"cups", "empty", "cups", "cups"});
    // With this off, StartPools builds the first pool during the call and leaves the others to the
    // following frames.
    c->StartPoolsInOneFrame_ = false;
    c->StartPools();
    // One character for each slot, "x" for a built pool and "." for none yet. The slots exist from
    // the start, so the string is four characters long even before the first frame.
    auto built = [&] {
        std::string s;
        for (int i = 0; i < c->pooledObjectCount(); ++i) s += c->pooledObject(i) ? "x" : ".";
        return s;
    };
    EXPECT_EQ(built(), "x...");
    Frames(1);
    // This frame comes to the empty definition at index 1 and goes straight on to index 2, so a
    // definition without templates costs no frame. Pooling is not done yet, because index 3 still
    // waits.
    EXPECT_EQ(built(), "x.x.");
    EXPECT_FALSE(c->InitialPoolingDone());
    Frames(1);
    EXPECT_EQ(built(), "x.xx");
    EXPECT_TRUE(c->InitialPoolingDone());
}

}  // namespace
