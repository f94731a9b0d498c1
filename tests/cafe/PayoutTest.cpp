/*
 * Follows money from a customer's payment to the saved balance. A payment adds the boosted price
 * to the table's pile, PickupMoney empties the pile, and the wallet is then credited in chunks, so
 * the tests read the pile at once but run frames before they read the final balance. The fixture
 * writes a returning player's progress first and loads the café after it.
 */
#include <filesystem>

#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "features/boosts/RP_BoostsForAds.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/WorldsManager.h"
#include "foundation/CloudServicesManager.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;

namespace {

class PayoutTest : public CafeTest {
  protected:
    // A returning player whose first café has `seats` seats open.
    void LoadReturning(int seats = 2) {
        // Written before the load, so that LoadCafe starts from this progress. A failed ASSERT in
        // here leaves only this helper, not the test that called it.
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        GameProgress::SetSeatsLvl(seats);
        GameProgress::SetWaitressLvl(1);
        GameProgress::SetGeneratorLvl(1);
        LoadCafe();
        Frames(1);
        ASSERT_NE(gm(), nullptr);
    }
    // Past the opening fast-forward, so that game time runs at its normal rate.
    void SettleTimeScale() {
        // Gives up after 400 frames, so a scale that never returns to 1 fails the assertion below
        // instead of hanging the run.
        for (int i = 0; i < 400 && engine::Time::timeScale() != 1; ++i) Frames(1);
        ASSERT_EQ(engine::Time::timeScale(), 1);
    }
    CoffeeTable* Table(int i) const { return gm()->CurrentCoffeeShop()->CoffeeTables_[i].get(); }
    WorldData* Data() const { return gm()->WorldsManager()->GetWorldData(-1, -1); }
    int StackCount(CoffeeTable* t) const {
        int n = 0;
        for (auto& s : t->MoneyStacks_) n += s->enabled() ? 1 : 0;
        return n;
    }
    bool GemsShown(CoffeeTable* t) const {
        return t->GemsAnimator_->gameObject()
            ->GetComponentsInChildren<engine::SpriteRenderer>(true)
            .front()
            ->enabled();
    }
};

TEST_F(PayoutTest, TheCoffeePriceRoundsTheBoostedProductHalvesToEven) {
    LoadReturning();
    // 7 x 1.5 x 2 is exactly 21. The halves separate the rounding rules: 2.5 must give 2, where
    // rounding half up gives 3, and 3.5 must give 4, where truncation gives 3. The last case also
    // leaves both factors at 1.
    struct Case {
        int price;
        float boost;
        int advert;
        int expected;
    } cases[] = {{7, 1.5f, 2, 21}, {5, 0.5f, 1, 2}, {7, 0.5f, 1, 4}, {7, 1, 1, 7}};
    for (const Case& c : cases) {
        Data()->set_RemoteCoffePrice(c.price);
        gm()->SetProfitsBoost(c.boost);
        RP_BoostsForAds::BOOST_FOR_AD_MULTIPLIER() = c.advert;
        EXPECT_EQ(gm()->CurrentCoffeeShop()->CoffeePrice(), c.price);
        EXPECT_EQ(gm()->CoffePrice(), c.expected) << c.price << " x " << c.boost << " x " << c.advert;
    }
}

TEST_F(PayoutTest, APaymentGrowsThePileAndEarnsExperienceAndFame) {
    LoadReturning();
    Data()->set_RemoteCoffePrice(7);
    CoffeeTable* t = Table(0);
    EXPECT_EQ(t->MoneyValue_->text, "");
    EXPECT_EQ(StackCount(t), 0);
    EXPECT_FALSE(GemsShown(t));
    const int exp = GameProgress::GetCafeExperience(0);
    const float fame = GameManager::fameExp();
    int prestigeRaised = 0, fameRaised = 0;
    // The listeners hold references to these locals while the events are static, so they have to
    // be removed before the test returns.
    GameManager::OnPrestigeValuesChange().AddListener({gm()->id(), "test"}, [&] { ++prestigeRaised; });
    GameManager::OnFameValuesChange().AddListener({gm()->id(), "test"}, [&] { ++fameRaised; });

    t->CustomerPaid(false);
    t->CustomerPaid(false);
    EXPECT_EQ(t->MoneyAmount(), 14);
    EXPECT_EQ(t->transactionNumber(), 2);
    EXPECT_EQ(t->MoneyValue_->text, "14");
    // Its outline is copies of the label around it: each shows the same amount.
    int outlines = 0;
    for (engine::Transform* child : t->MoneyValue_->transform().children())
        if (auto* copy = child->gameObject()->GetComponent<engine::TextLabel>()) {
            EXPECT_EQ(copy->text, "14");
            ++outlines;
        }
    EXPECT_EQ(outlines, 8);
    EXPECT_EQ(StackCount(t), 2);
    // The animator gets 2, as many as there are payments and stacks, and not the 14 coins.
    EXPECT_FLOAT_EQ(t->MoneyAnimator_->GetFloat("amount"), 2);
    EXPECT_TRUE(t->MoneyAnimator_->IsTriggerSet("Happy"));
    EXPECT_EQ(gm()->GetMoney(), 0);  // nothing reaches the wallet before a collection
    EXPECT_EQ(GameProgress::GetCafeExperience(0), exp + 2);
    EXPECT_FLOAT_EQ(GameManager::fameExp(), fame + 2 * GameManager::fameMultiplier());
    EXPECT_EQ(prestigeRaised, 2);
    EXPECT_EQ(fameRaised, 2);
    EXPECT_FLOAT_EQ(GameStatistics::Get(Achievement::Type::ServedCustomers), 2);
    EXPECT_EQ(gm()->CustomersServed(), 2);

    EXPECT_EQ(gm()->GetPrestigeExperienceLevelCost(),
              gm()->WorldsManager()->GetPrestigeExperienceCost(GameProgress::GetPrestigeLevel(0)));
    GameManager::OnPrestigeValuesChange().RemoveAllListeners();
    GameManager::OnFameValuesChange().RemoveAllListeners();
}

TEST_F(PayoutTest, AVipPaysMoneyAndGemsWithoutExperienceAndItsGlowLastsUntilTheCollection) {
    LoadReturning();
    SettleTimeScale();
    Data()->set_RemoteCoffePrice(7);
    const int vipGems = static_cast<int>(CloudServicesManager::GetConfigValue("VipGemRate").DoubleValue());
    // The 140 expected below is 7 x 20, so another multiplier stops the test here. The gem count
    // is read from the configuration and may vary.
    ASSERT_EQ(CloudServicesManager::GetConfigValue("VipMoneyMultiplier").DoubleValue(), 20);
    CoffeeTable* t = Table(0);
    const int exp = GameProgress::GetCafeExperience(0);
    const float fame = GameManager::fameExp();

    t->CustomerPaid(true);
    EXPECT_EQ(t->MoneyAmount(), 140);
    EXPECT_EQ(t->GemsAmount(), vipGems);
    EXPECT_TRUE(GemsShown(t));
    EXPECT_EQ(GameProgress::GetCafeExperience(0), exp);
    EXPECT_FLOAT_EQ(GameManager::fameExp(), fame);
    EXPECT_TRUE(t->IsVip());
    ASSERT_TRUE(t->vipEffect_->activeSelf());
    EXPECT_TRUE(t->vipEffect_->GetComponent<engine::ParticleSystem>()->isPlaying());

    int claimed = 0;
    t->OnMoneyClaimed_.AddListener({gm()->id(), "test"}, [&] { ++claimed; });
    // The pile and the gems are cleared within the call and the gems reach the wallet at once,
    // while the money needs the frames run further down.
    EXPECT_TRUE(t->PickupMoney());
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(t->MoneyAmount(), 0);
    EXPECT_EQ(t->GemsAmount(), 0);
    EXPECT_EQ(t->MoneyValue_->text, "");
    EXPECT_EQ(StackCount(t), 0);
    EXPECT_FALSE(GemsShown(t));
    EXPECT_FALSE(t->IsVip());
    EXPECT_FALSE(t->vipEffect_->GetComponent<engine::ParticleSystem>()->isEmitting());
    EXPECT_EQ(gm()->GemsAmount(), vipGems);
    Frames(30);
    EXPECT_EQ(gm()->GetMoney(), 140);
    // The collection itself earns one step of each, even for VIP money only.
    EXPECT_EQ(GameProgress::GetCafeExperience(0), exp + 1);
    EXPECT_FLOAT_EQ(GameManager::fameExp(), fame + GameManager::fameMultiplier());
}

// A pickup depends on money in the pile: with 3 gems and no money it returns false and leaves the
// gems on the table.
TEST_F(PayoutTest, GemsAloneCannotBeCollected) {
    LoadReturning();
    CoffeeTable* t = Table(0);
    t->AddGems(3);
    EXPECT_TRUE(GemsShown(t));
    const int exp = GameProgress::GetCafeExperience(0);
    EXPECT_FALSE(t->PickupMoney());
    EXPECT_EQ(t->GemsAmount(), 3);
    EXPECT_EQ(gm()->GemsAmount(), 0);
    EXPECT_EQ(GameProgress::GetCafeExperience(0), exp);
    EXPECT_TRUE(GemsShown(t));
}

// The pay-out credits the wallet in coin chunks: one at once, the next after 0.01 s, then 0.02, 0.015,
// 0.0133... s apart, and the remainder after the last wait.
TEST_F(PayoutTest, ACollectionIsCreditedInChunksByTheCoinCurveAndNothingIsLost) {
    LoadReturning();
    SettleTimeScale();
    // Whole-number division: 1 / 3 gives empty chunks and leaves 1 for the end, 100 / 15 gives 6
    // with 10 left, and 1000 / 15 gives 66 with 10 left.
    struct Case {
        int amount, chunks, per;
    } cases[] = {{1, 3, 0}, {100, 15, 6}, {1000, 15, 66}};
    for (const Case& c : cases) {
        const int start = gm()->GetMoney();
        std::vector<std::pair<double, int>> credits;  // game time since the collection, balance
        const double t0 = engine::Time::time();
        gm()->TablePaid(c.amount, glm::vec3(0), 0);
        // The first chunk is paid inside TablePaid, before a frame has run, so it is recorded here
        // with time 0. For an amount of 1 that chunk is 0 and leaves no entry.
        int last = gm()->GetMoney();
        if (last != start) credits.emplace_back(0, last - start);
        // 400 frames of 0.0005 s cover 0.2 s. Fifteen waits add up to about 0.183 s, or about 0.19
        // s if each ends a frame late.
        for (int f = 0; f < 400; ++f) {
            engine_->RunFrame(0.0005);
            if (gm()->GetMoney() != last) {
                last = gm()->GetMoney();
                credits.emplace_back(engine::Time::time() - t0, last - start);
            }
        }
        EXPECT_EQ(gm()->GetMoney() - start, c.amount) << c.amount;
        // The waits after each chunk; each wait ends on the first frame past it, so gaps are compared.
        std::vector<double> waits;
        for (int i = 0; i < c.chunks; ++i) waits.push_back(i == 0 ? 0.01 : 0.01 / i + 0.01);
        if (c.per == 0) {
            ASSERT_EQ(credits.size(), 1u);
            // 0.01 + 0.02 + 0.015, with room for three waits that each end up to one 0.0005-s
            // frame late.
            EXPECT_NEAR(credits[0].first, 0.045, 0.002);  // after the three waits
            continue;
        }
        // Fifteen equal chunks and the remainder make 16 entries. The loop below reads up to index
        // 15, so a wrong size has to stop the test.
        ASSERT_EQ(credits.size(), static_cast<size_t>(c.chunks + 1)) << c.amount;
        EXPECT_EQ(credits[0].first, 0);  // the first chunk comes with the tap
        for (int k = 0; k < c.chunks; ++k) {
            EXPECT_NEAR(credits[k + 1].first - credits[k].first, waits[k], 0.0006)
                << c.amount << " wait " << k;
            // Balances are cumulative: 6, 12, up to 90 for 100 coins. The remainder's entry is
            // covered by the total checked above.
            EXPECT_EQ(credits[k].second, c.per * (k + 1));
        }
        EXPECT_EQ(c.amount - c.per * c.chunks, 10);
    }
}

// Ten game minutes of the first café with a tap on every table every few seconds: the wallet gets
// exactly what the customers paid, and a new start on the same data folder begins with it.
TEST_F(PayoutTest, TenMinutesOfCollectingEndWithTheBalanceCustomersPaidAndItSurvivesARestart) {
    const auto dir = std::filesystem::temp_directory_path() / ("payout-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The file is opened before any progress is written, so that LoadReturning's values go into
    // this folder.
    ASSERT_TRUE(engine::PlayerPrefs::OpenFile(dir.string()));
    engine::PlayerPrefs::AttachTo(*engine_);
    LoadReturning(6);
    const int start = gm()->GetMoney();
    const int price = gm()->CoffePrice();
    long long collected = 0;
    int collections = 0;
    const double step = 0.25;
    for (int f = 0; f < static_cast<int>(600 / step); ++f) {
        engine_->RunFrame(step);
        if (f % 12 != 11) continue;  // every three seconds
        for (auto& h : gm()->CurrentCoffeeShop()->CoffeeTables_) {
            CoffeeTable* t = h.get();
            // Read first, because a successful pickup sets the pile to 0.
            const int pile = t->MoneyAmount();
            if (t->PickupMoney()) {
                collected += pile;
                ++collections;
            } else {
                EXPECT_EQ(pile, 0);
            }
        }
    }
    for (int f = 0; f < 20; ++f) engine_->RunFrame(step);  // the last pay-outs finish
    long long waiting = 0;
    for (auto& h : gm()->CurrentCoffeeShop()->CoffeeTables_) waiting += h->MoneyAmount();
    const int served = static_cast<int>(GameStatistics::Get(Achievement::Type::ServedCustomers));
    EXPECT_GT(collections, 20);
    // Each payment is either collected or still on a table, so both sums together must match
    // customers served times price. This needs one unchanged price for the whole run.
    EXPECT_EQ(collected + waiting, static_cast<long long>(served) * price);
    EXPECT_EQ(gm()->GetMoney() - start, collected);
    const int balance = gm()->GetMoney();

    engine::PlayerPrefs::Save();
    engine_->RunFrame(step);
    // The engine goes and the preferences leave the folder before it is opened again, so the
    // balance has to come back from what was saved.
    engine_.reset();
    engine::PlayerPrefs::UseInMemory();
    ASSERT_TRUE(engine::PlayerPrefs::OpenFile(dir.string()));
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
    engine::PlayerPrefs::AttachTo(*engine_);
    // LoadCafe and not LoadReturning, which would write fresh progress over the saved one.
    LoadCafe();
    Frames(1);
    EXPECT_EQ(gm()->GetMoney(), balance);
    engine_.reset();
    engine::PlayerPrefs::UseInMemory();
    std::filesystem::remove_all(dir);
}

}  // namespace
