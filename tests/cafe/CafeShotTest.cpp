#include <cstdlib>
#include <memory>
#include <string>

#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/SpawnerScript.h"
#include "engine/platform/Random.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "features/daily/DailyGift.h"
#include "foundation/PopUpManager.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using Hollowbean::CoffeeCustomer;
using Hollowbean::GameProgress;

// The café as a player sees it, drawn; with CAFE_SHOT_DIR set, each test saves its picture there.
class CafeShotTest : public CafeTest {
  protected:
    CafeShotTest()
        : resources_(CAFE_CONTENT_DIR), backend_(resources_), renderer_(*engine_, resources_, backend_) {
        engine::Random::SeedShared(1);
    }
    void Shot(const char* name) {
        if (const char* dir = std::getenv("CAFE_SHOT_DIR")) {
            EXPECT_TRUE(backend_.SaveScreenshot(std::string(dir) + "/" + name, {1440, 2560}));
        }
    }
    static int Seated() {
        int n = 0;
        for (const auto& handle : CoffeeCustomer::CUSTOMERS())
            if (const CoffeeCustomer* c = handle.get())
                if (c->CurrentState == CoffeeCustomer::State::WaitingForCoffee ||
                    c->CurrentState == CoffeeCustomer::State::Drinking)
                    ++n;
        return n;
    }
    static int WalkingIn() {
        int n = 0;
        for (const auto& handle : CoffeeCustomer::CUSTOMERS())
            if (const CoffeeCustomer* c = handle.get())
                if (c->CurrentState == CoffeeCustomer::State::WalkingToTable) ++n;
        return n;
    }

    engine::RenderResources resources_;
    engine::HeadlessRenderBackend backend_;
    engine::SceneRenderer renderer_;
};

// A new player's first café a few seconds after the welcome and the daily gift are answered:
// customers have come in and sit at the open tables.
TEST_F(CafeShotTest, TheFirstCafeFillsItsTablesAFewSecondsAfterTheWelcome) {
    StoreAdvertConsent();  // the consent and age panels were answered: the welcome comes first
    LoadCafe();
    for (int i = 0; i < 300 && !PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::welcome); ++i) Frames(1);
    ASSERT_TRUE(PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::welcome));
    Frames(30);
    CloseWelcome();
    bool claimed = false;
    for (int i = 0; i < 600 && Seated() < 2; ++i) {
        // The daily gift follows the welcome; a new player claims it to go on.
        if (!claimed && PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::dailyReward)) {
            Frames(30);
            PopUpManager::DailyReward()->ClaimReward();
            claimed = true;
        }
        Frames(1);
    }
    EXPECT_GE(Seated(), 2);
    Frames(30);
    Shot("first_cafe.png");
}

// A returning player's café with long balances and money waiting on the tables.
TEST_F(CafeShotTest, LongBalancesAndPilesOnTheTables) {
    GameProgress::SetWorldVisitedBefore();
    GameProgress::SetTutorialFinished(true);
    GameProgress::SetSeatsLvl(8);
    LoadCafe();
    Frames(3);
    Settle();
    PopUpManager::CloseAll();
    gm()->AddMoney(12900);
    gm()->AddGems(1234);
    const auto& tables = gm()->CurrentCoffeeShop()->CoffeeTables_;
    for (size_t i = 0; i < tables.size() && i < 4; ++i)
        for (size_t k = 0; k <= i * 3; ++k) tables[i]->CustomerPaid(i == 3);
    Frames(90);
    EXPECT_EQ(cafe_test::TextAt("HUD/Counters/Left/Money/Amount")->text, "12.9k");
    EXPECT_FALSE(tables[0]->MoneyValue_->text.empty());
    Shot("cafe_piles.png");
}

}  // namespace
