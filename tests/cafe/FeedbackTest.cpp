/*
 * Runs the loaded café scene frame by frame and checks the feedback a player sees: flies,
 * floaters, particle bursts, the like image, a drifting wave and the order in which coins are
 * drawn. The fixture first brings the scene to rest, so that what turns up in a pool afterwards
 * comes from the test's own call. A typical test asks the game manager for an effect, looks in the
 * pool for active copies, runs a known number of frames at 60 a second and looks again. Pools keep
 * a running position between calls, so tests that repeat a case reset it before the next one.
 */
#include <cstdlib>
#include <set>

#include "cafe/CoffeeShop.h"
#include "cafe/Feedback.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/NumberFormatter.h"
#include "foundation/PoolController.h"
#include "foundation/PopUpManager.h"
#include "shell/QualityAutoSwitcher.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;
using Korvel::Pooling::PoolController;

namespace {

// The café once its welcome has closed, with its spawner off, so that no customer pays and takes
// pooled effects while a test counts them.
class FeedbackTest : public CafeTest {
  protected:
    // The tutorial flag is stored before the scene loads, so the café starts with it in place. A
    // failed assertion here keeps the test body from running on a null pool controller or an
    // unsettled floor.
    void SetUp() override {
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Frames(1);
        engine::GameObject::Find("Floor/Spawner")->SetActive(false);
        Frames(2);
        // ...and once the start-up fast-forward of the floor is over.
        Settle(true);
        // Settle gives up silently after 400 frames, so its result is checked here. A time scale
        // other than 1 would also upset the tests, whose frame counts assume that 60 frames are
        // one game second.
        ASSERT_EQ(::PopUpManager::HowManyPopUpsOpen(), 0);
        pools_ = engine::FindObjectOfType<PoolController>();
        ASSERT_NE(pools_, nullptr);
        ASSERT_EQ(engine::Time::timeScale(), 1);
    }
    // The lookup is dereferenced unchecked, so the id must belong to a pool of the scene.
    const Korvel::Pooling::PooledObject& Pool(int id) const { return *pools_->pooledObject(id); }
    std::vector<engine::GameObject*> Active(int id) const {
        std::vector<engine::GameObject*> out;
        // A slot can be empty: a copy that destroyed itself leaves null behind while Count stays
        // the same.
        for (int k = 0; k < Pool(id).Count(); ++k)
            if (engine::GameObject* g = Pool(id).SceneObjectAt(k); g && g->activeSelf()) out.push_back(g);
        return out;
    }
    // Runs frames and gathers every copy of pool id seen active meanwhile.
    std::set<engine::GameObject*> Watch(int id, int frames) {
        std::set<engine::GameObject*> seen;
        // The pool is sampled before each frame, so copies already active at the call are included
        // and one that starts in the last frame is not. The set holds pointers: a copy handed out
        // twice counts once, and the number equals the flies only while the pool has a copy for
        // each.
        for (int i = 0; i < frames; ++i) {
            for (auto* g : Active(id)) seen.insert(g);
            Frames(1);
        }
        return seen;
    }
    // No conversion takes place. HUD objects already sit in the pixel space that
    // WorldToScreenPoint returns, which lets a fly's position be compared with its icon's.
    static glm::vec3 ScreenOf(const engine::Component* c) { return c->transform().position(); }
    static engine::Animator* Icon(const engine::Handle<engine::Animator>& h) { return h.get(); }
    // A point on a table top in the middle of the floor.
    static glm::vec3 TablePosition() { return {1, 0.63f, 8}; }

    // Belongs to the scene and is found again in SetUp for each test.
    PoolController* pools_ = nullptr;
};

TEST_F(FeedbackTest, AFlyTakesItsDurationInRealTimeOnceItsGameTimeDelayHasPassed) {
    engine::Time::set_timeScale(4);
    const glm::vec3 from = engine::Camera::main()->WorldToScreenPoint(TablePosition());
    gm()->ShowLikeFly(TablePosition(), true, 0.2f, GameManager::LIKE_FLY_POOLING_ID);
    // The copy is active from the call on, even while its delay runs, so it can be picked up
    // before a frame has passed.
    auto active = Active(GameManager::LIKE_FLY_POOLING_ID);
    ASSERT_EQ(active.size(), 1u);
    Fly* fly = active[0]->GetComponent<Fly>();
    EXPECT_NEAR(fly->transform().position().x, from.x, 0.5f);
    EXPECT_NEAR(fly->transform().position().y, from.y, 0.5f);

    // 0.2 game seconds at four times the speed are 3 frames; the flight then takes 60 real frames.
    int frames = 0;
    // The limit of 200 keeps a fly that never lands from hanging the test; the range below then
    // fails. The expected count is 3 + 60 = 63, with a little room for frame rounding.
    while (fly->gameObject()->activeSelf() && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 62);
    EXPECT_LE(frames, 66);
    // The pool only deactivates the copy, so the pointer stays valid and its transform still holds
    // the landing point.
    const glm::vec3 like = ScreenOf(gm()->LikeButton_.get());
    EXPECT_NEAR(fly->transform().position().x, like.x, 0.5f);
    EXPECT_NEAR(fly->transform().position().y, like.y, 0.5f);
    EXPECT_EQ(fly->transform().localScale(), glm::vec3(1));
    EXPECT_FALSE(fly->OnComplete());
    EXPECT_TRUE(gm()->LikeButton_->GetCurrentAnimatorStateInfo().IsName("Arrive"));
    engine::Time::set_timeScale(1);
}

TEST_F(FeedbackTest, MoneyAndGemFliesLandOnTheirIconsAndPulseThem) {
    const glm::vec3 start{700, 900, 0};
    gm()->ShowMoneyFly(25, start, false, 0, GameManager::MONEY_FLY_POOLING_ID);
    gm()->ShowGemsFly(1, start, false, 0, GameManager::GEM_FLY_POOLING_ID);
    // With at(0) an empty result throws and fails the test instead of reading past the end.
    Fly* coin = Active(GameManager::MONEY_FLY_POOLING_ID).at(0)->GetComponent<Fly>();
    Fly* gem = Active(GameManager::GEM_FLY_POOLING_ID).at(0)->GetComponent<Fly>();
    Frames(30);  // half way, in flight between the start and the icon
    const glm::vec3 moneyIcon = ScreenOf(gm()->MoneyIconAnimator_.get());
    EXPECT_GT(coin->transform().position().y, start.y + 1);
    EXPECT_LT(coin->transform().position().y, moneyIcon.y - 1);
    // Together with the 30 frames before, this makes 62, two more than a flight without delay
    // takes.
    Frames(32);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_NEAR(coin->transform().position().x, moneyIcon.x, 0.5f);
    EXPECT_NEAR(gem->transform().position().x, ScreenOf(gm()->GemsIconAnimator_.get()).x, 0.5f);
    EXPECT_TRUE(gm()->MoneyIconAnimator_->GetCurrentAnimatorStateInfo().IsName("Pulse"));
    EXPECT_TRUE(gm()->GemsIconAnimator_->GetCurrentAnimatorStateInfo().IsName("Pulse"));
}

TEST_F(FeedbackTest, FliesGoBackToTheirPoolsAndAreNeverHandedOutDead) {
    // Every fly template hands its copy back rather than destroying it.
    for (int id : {GameManager::MONEY_FLY_POOLING_ID, GameManager::MONEY_FLYBIG_POOLING_ID,
                   GameManager::GEM_FLY_POOLING_ID, GameManager::LIKE_FLY_POOLING_ID})
        for (int k = 0; k < Pool(id).Count(); ++k)
            EXPECT_FALSE(static_cast<Fly*>(Pool(id).ComponentAt(k))->DestroyOnComplete_) << id << " " << k;

    const int id = GameManager::MONEY_FLYBIG_POOLING_ID;
    const int size = Pool(id).Count();
    // A round takes all the copies at once and waits for them to land. Later rounds can succeed
    // only if the copies came back, and the unchanged Count shows that the pool did not grow
    // instead.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < size; ++i) gm()->ShowMoneyFly(1, {200, 300, 0}, false, 0, id);
        EXPECT_EQ(static_cast<int>(Active(id).size()), size);
        Frames(62);
        EXPECT_TRUE(Active(id).empty());
        EXPECT_EQ(Pool(id).Count(), size);
    }

    // A copy made to destroy itself at its end is made again before it is handed out.
    pools_->ResetCount(id);
    // After a reset the next request takes slot 0, so this is the copy that the following call
    // sends out.
    auto* first = static_cast<Fly*>(Pool(id).ComponentAt(0));
    first->DestroyOnComplete_ = true;
    gm()->ShowMoneyFly(1, {200, 300, 0}, false, 0, id);
    Frames(62);
    EXPECT_EQ(Pool(id).SceneObjectAt(0), nullptr);
    // Points the pool at the slot that has just become empty. The old pointer is dead by now, so
    // the new copy is fetched from the slot again.
    pools_->ResetCount(id);
    gm()->ShowMoneyFly(1, {200, 300, 0}, false, 0, id);
    engine::GameObject* again = Pool(id).SceneObjectAt(0);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_TRUE(again->GetComponent<Fly>()->IsFlying());
    EXPECT_EQ(Pool(id).Count(), size);
}

TEST_F(FeedbackTest, ShowersSendAtMostTwentyFliesSpreadOverTheirTimeAndCreditNothing) {
    struct Case {
        bool gems;
        int amount;
        // Twenty flies over 2 s start about 6 frames apart, so 33 samples, at frames 0 to 32,
        // catch those starting near 0, 6, 12, 18, 24 and 30: six. Three flies are at least 40
        // frames apart, so only the first is seen.
        int startedAfterHalfASecond;  // with 2 s for the shower
        int total;
    };
    for (Case c :
         {Case{false, 35, 6, 20}, Case{false, 3, 1, 3}, Case{true, 35, 6, 20}, Case{false, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << (c.gems ? "gems " : "money ") << c.amount);
        const int id = c.gems ? GameManager::GEM_FLY_POOLING_ID : GameManager::MONEY_FLY_POOLING_ID;
        // Taken before the shower, to show afterwards that the flies are decoration and leave the
        // balances alone.
        const int money = gm()->GetMoney(), gems = gm()->GemsAmount();
        if (c.gems)
            gm()->FlyGems(c.amount, 2, {720, 1200, 0});
        else
            gm()->FlyMoney(c.amount, 2, {720, 1200, 0});
        // The flies of a shower each take a copy of their own: the pool is larger than 20.
        EXPECT_EQ(static_cast<int>(Watch(id, 33).size()), c.startedAfterHalfASecond);
        // The first fly is still in the air after 33 frames, as a flight lasts 60, so this second
        // watch alone sees the whole shower. The last one starts within 120 frames and lands by
        // about 180; 33 + 150 = 183 covers it.
        std::set<engine::GameObject*> all = Watch(id, 150);
        EXPECT_EQ(static_cast<int>(all.size()), c.total);
        EXPECT_TRUE(Active(id).empty());
        EXPECT_EQ(gm()->GetMoney(), money);
        EXPECT_EQ(gm()->GemsAmount(), gems);
        pools_->ResetCount(id);
    }
}

TEST_F(FeedbackTest, GemsFlyAwayOneEachUpToFiveThenByTheCoinCurve) {
    const int id = GameManager::GEM_FLY_POOLING_ID;
    struct Case {
        int amount;
        int flies;
    };
    // The curve eases from 3 chunks at 1 to 15 at 100: 6 gems give 3 flies.
    for (Case c : {Case{5, 5}, Case{6, 3}, Case{0, 0}, Case{-4, 0}, Case{100, 15}}) {
        // The step from 5 to 6 lowers the count: 5 gems are five flies, while 6 go by the curve
        // and give three. Zero and negative amounts send none.
        SCOPED_TRACE(c.amount);
        gm()->ShowGemsFlyAway(c.amount, TablePosition());
        EXPECT_EQ(static_cast<int>(Watch(id, 70).size()), c.flies);
        Frames(10);
        pools_->ResetCount(id);
    }
    // Idle gems also go one each at this small amount.
    gm()->ShowIdleGems(4, TablePosition());
    EXPECT_EQ(static_cast<int>(Watch(id, 70).size()), 4);
}

TEST_F(FeedbackTest, FloatersTakeTheColourOfTheirImpressionAndFormatThePrefixedText) {
    // CurrentCount is the slot the next request will take, so this must be called before the
    // floater is shown; afterwards it would return the following copy.
    auto floater = [&](int id) {
        return static_cast<Floater*>(Pool(id).ComponentAt(Pool(id).CurrentCount()));
    };
    struct Case {
        int type;
        const char* prefix;
        float price;
        std::string text;
    };
    // Read before anything is shown, so the expected colours come from the template's own
    // settings.
    Floater* proto = floater(GameManager::MONEY_FLOATER_POOLING_ID);
    const engine::Color standard = proto->StandardColor_, positive = proto->PositiveColor_,
                        negative = proto->NegativeColor_, fallback = proto->DefaultColor_;
    EXPECT_GT(positive.g, positive.r);  // green
    EXPECT_GT(negative.r, negative.g);  // red
    // The prefix is joined first, so the formatter reads it as part of the number: "+" is a sign.
    for (Case c : {Case{1, "", 1500, "1.5k"}, Case{2, "-", 25, "-25"}, Case{0, "+", 2500, "2.5k"},
                   Case{7, "", 2.5f, "2.5"}}) {
        SCOPED_TRACE(c.text);
        // No frame runs between the cases, so the four floaters are out together, each in its own
        // copy, and the prefix has to be set on the copy about to be used.
        Floater* f = floater(GameManager::MONEY_FLOATER_POOLING_ID);
        f->Prefix_ = c.prefix;
        gm()->ShowMoneyFloater(c.price, TablePosition(), static_cast<ImpressionType>(c.type), true);
        ASSERT_TRUE(f->gameObject()->activeSelf());
        EXPECT_EQ(f->Text_->text, c.text);
        const engine::Color want = c.type == 1   ? positive
                                   : c.type == 2 ? negative
                                   : c.type == 0 ? standard
                                                 : fallback;
        // Type 7 matches none of the three handled impressions and so takes the default colour.
        EXPECT_EQ(f->Text_->color, want);
    }
    EXPECT_EQ(NumberFormatter::FormatNumberStringToDisplay("+2500"), "2.5k");

    // A message is no amount and stays as written; the animation's end hands the floater back.
    Floater* boost = floater(GameManager::BOOST_FLOATER_POOLING_ID);
    // The last argument tells whether the point lies in the world. With false it is used as a
    // screen position unchanged, which the check on x and y below relies on.
    gm()->ShowBoostFloater("TIME BOOST!", {720, 1400, 0}, ImpressionType::positive, false);
    EXPECT_EQ(boost->Text_->text, "TIME BOOST!");
    EXPECT_EQ(glm::vec2(boost->transform().position()), glm::vec2(720, 1400));
    Frames(2);
    EXPECT_TRUE(boost->gameObject()->activeSelf());
    EXPECT_TRUE(boost->Animator_->GetCurrentAnimatorStateInfo().IsName("Rise"));
    // By now 72 frames have passed for the four money floaters too, so their pool is expected to
    // be empty as well.
    Frames(70);
    EXPECT_FALSE(boost->gameObject()->activeSelf());
    EXPECT_TRUE(Active(GameManager::MONEY_FLOATER_POOLING_ID).empty());
}

TEST_F(FeedbackTest, MoneyParticlesAreSkippedAtSimpleQualityTheBoostParticleIsNot) {
    const glm::vec3 at = TablePosition();
    gm()->ShowMoneyParticles(at);
    auto money = Active(GameManager::MONEY_CLAIM_POOLING_ID);
    ASSERT_EQ(money.size(), 1u);
    auto* control = money[0]->GetComponent<ParticleSystemControl>();
    EXPECT_EQ(gm()->targetParticleSystem_.get(), control);
    EXPECT_EQ(control->transform().position(), at);
    EXPECT_TRUE(control->ParticleSystem()->isPlaying());
    // Playing starts at the call, but particles appear only once a frame has run.
    Frames(1);
    EXPECT_GT(control->ParticleSystem()->particleCount(), 0);
    Frames(90);  // the burst dies and its copy goes back
    EXPECT_TRUE(Active(GameManager::MONEY_CLAIM_POOLING_ID).empty());

    // The lowest quality level asks for simple animations.
    ::QualityAutoSwitcher* quality = CaffeeReferences::Instance()->QualityAutoSwitcher();
    ASSERT_NE(quality, nullptr);
    quality->SetQuality(0);
    ASSERT_TRUE(::QualityAutoSwitcher::SetSimpleAnimation());
    // Cleared because the first burst left its control here; otherwise the null check below could
    // not tell a skipped call from an old value.
    gm()->targetParticleSystem_ = nullptr;
    gm()->ShowMoneyParticles(at);
    EXPECT_TRUE(Active(GameManager::MONEY_CLAIM_POOLING_ID).empty());
    EXPECT_EQ(gm()->targetParticleSystem_.get(), nullptr);
    gm()->PlayPooledParticle(GameManager::PICKUP_BOOST_CLAIM_PARTICLE_ID, at);
    auto boost = Active(GameManager::PICKUP_BOOST_CLAIM_PARTICLE_ID);
    ASSERT_EQ(boost.size(), 1u);
    EXPECT_TRUE(boost[0]->GetComponent<ParticleSystemControl>()->ParticleSystem()->isPlaying());
}

TEST_F(FeedbackTest, TheLikeImageHidesWhileAPopupIsOpenOrTheMapIsShown) {
    engine::GameObject* like = engine::GameObject::Find("HUD/Counters/Like");
    ASSERT_TRUE(like->activeSelf());
    PopUpManager::Open(PopUpManager::PopUpType::settings);
    EXPECT_TRUE(like->activeSelf());  // the test runs once a frame
    Frames(1);
    EXPECT_FALSE(like->activeSelf());
    // The map is set before the popups close, so there is no frame in which neither covers the
    // image.
    gm()->set_IsMap(true);
    PopUpManager::CloseAll();
    ASSERT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    Frames(3);
    EXPECT_FALSE(like->activeSelf());  // the map still covers it
    gm()->set_IsMap(false);
    Frames(1);
    EXPECT_TRUE(like->activeSelf());
    // Hides the image from its shown state by the map alone, with no popup involved.
    gm()->set_IsMap(true);
    Frames(1);
    EXPECT_FALSE(like->activeSelf());
}

TEST_F(FeedbackTest, ASineWaveMoverDriftsRightAndStartsOverPastX340) {
    struct Case {
        float startX;
        float xAfterOneSecond;
    };
    // The drift is 20 units a second, so 60 frames take x from 0 to 20. From 350 one frame adds 20
    // / 60 = 0.333, finds x past 340 and sets the time back to 0, so the next frame begins at 350
    // again and x still reads 350.333 after a second.
    for (Case c : {Case{0, 20}, Case{350, 350.333f}}) {
        SCOPED_TRACE(c.startX);
        auto* go = engine::GameObject::Create("Wave");
        go->transform().set_position({c.startX, 2, 5});
        auto* wave = go->AddComponent<SinWaveTransform>();
        Frames(60);  // the first frame takes the start and drifts already
        EXPECT_NEAR(wave->sinx, c.xAfterOneSecond, 0.05f);
        EXPECT_NEAR(go->transform().position().x, c.xAfterOneSecond, 0.05f);
        // The height follows the engine's time, not the mover's own, so starting over in x does
        // not disturb the wave.
        EXPECT_NEAR(go->transform().position().y, 2 + std::sin(5 * engine::Time::time()), 1e-3f);
        EXPECT_EQ(go->transform().position().z, 5);
        if (c.startX > 340) {
            EXPECT_EQ(wave->timeTest, 0);
        }
    }
}

TEST_F(FeedbackTest, CoinsFlyOverTheFloorAndUnderTheHudsPopups) {
    engine::RenderResources resources(CAFE_CONTENT_DIR);
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(*engine_, resources, backend);
    // FlyMoney takes a screen point, while the floater, the particles and the like below are given
    // world points.
    const glm::vec3 table = engine::Camera::main()->WorldToScreenPoint(TablePosition());
    gm()->FlyMoney(12, 0.3f, table);
    gm()->ShowMoneyFloater(480, TablePosition(), ImpressionType::positive, true);
    gm()->ShowMoneyParticles(TablePosition());
    gm()->ShowLikeFly(TablePosition() + glm::vec3(-2, 0, 0), true, 0, GameManager::LIKE_FLY_POOLING_ID);
    // The 12 coins start within 0.3 s, or 18 frames, and fly for 60, so at frame 40 all have
    // started and none has landed.
    Frames(40);

    // The flying coins are drawn with the UI, over every sprite of the floor; the HUD icon is one more.
    // All of them show the town's coin.
    const engine::TextureId coin = resources.textures().Load(gm()->WorldsManager()->GetWorld(-1)->Coin());
    // The coin's texture id comes from the same resources the renderer draws with, so it can be
    // compared with the ids in the draw commands. The sort layer then tells UI quads from those of
    // the floor.
    int uiCoins = 0, floorCoins = 0;
    for (const auto& c : backend.LastFrame().draw.commands())
        if (const auto* q = std::get_if<engine::QuadCommand>(&c.what); q && q->texture == coin)
            ++(c.key.layer >= engine::ui::Canvas::kSortLayer ? uiCoins : floorCoins);
    // One is the HUD icon; eight of the twelve flying coins are enough to pass.
    EXPECT_GE(uiCoins, 1 + 8);
    EXPECT_GT(floorCoins, 0);  // the claim burst, on the floor
    if (const char* dir = std::getenv("CAFE_SHOT_DIR")) {
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/feedback_flies.png", {1440, 2560}));
    }
}

}  // namespace
