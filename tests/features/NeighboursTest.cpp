// What the features rely on from the café's other parts: the registry and the popup manager's
// screens, the five-second offer's push-backs, and the café's calls into boosts, tips and adverts.
#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeShop.h"
#include "engine/platform/Reachability.h"
#include "features/boosts/BoostController.h"
#include "features/boosts/FiveSecondSectionManager.h"
#include "features/rewards/IdleEarnPopup.h"
#include "features/rewards/TipsController.h"
#include "features/tutorials/TutorialActions.h"
#include "features/tutorials/TutorialScript.h"
#include "foundation/CaffeeReferences.h"
#include "services/adverts/AdvertPopup.h"
#include "shell/MenuHud.h"
#include "tests/cafe/CafeFixture.h"
#include "tests/cafe/GameManagerTestAccess.h"

namespace {
using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Type = PopUpManager::PopUpType;

// Each test calls Start itself, after it has stored whatever progress or consent the scene should
// load with.
class NeighboursTest : public CafeTest {
  protected:
    void Start() {
        // Stored before LoadCafe, so the scene comes up with the onboarding already finished and
        // its steps don't interfere with the tests.
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Frames(2);
        Settle(true);
    }
};

TEST_F(NeighboursTest, TheRegistryAndThePopupManagerHandOutTheScreensTheFeaturesUse) {
    Start();
    CaffeeReferences* refs = CaffeeReferences::Instance();
    EXPECT_NE(refs->UIRightPanel(), nullptr);
    EXPECT_NE(refs->FadingAction(), nullptr);
    EXPECT_NE(PopUpManager::PrestigeSection(), nullptr);
    EXPECT_NE(PopUpManager::AchievementsPopUp(), nullptr);
    EXPECT_NE(PopUpManager::HappyHours(), nullptr);
    EXPECT_NE(PopUpManager::BoostPopup(), nullptr);
    EXPECT_NE(PopUpManager::ManagerPopup(), nullptr);
    EXPECT_NE(PopUpManager::NoFunds(), nullptr);
    EXPECT_NE(PopUpManager::MenuSection(), nullptr);
    EXPECT_NE(PopUpManager::DailyReward(), nullptr);
    EXPECT_NE(PopUpManager::CakeShopPopup(), nullptr);
    // The typed getter and the lookup by type must lead to one and the same object; the cast
    // brings both pointers to the base type for the comparison.
    EXPECT_EQ(static_cast<PopUpWidget*>(PopUpManager::MenuSection()),
              PopUpManager::GetPopUpWidget(Type::menu));
}

TEST_F(NeighboursTest, EveryScreenButTheMenuPushesTheFiveSecondOfferBackWhenShownAndClosed) {
    Start();
    // The count is static and may already have moved while the scene started, so the checks are
    // made against this reading and not against zero.
    const int before = FiveSecondSectionManager::popUpsClosedOrOpened();
    PopUpManager::Open(Type::settings);
    EXPECT_EQ(FiveSecondSectionManager::popUpsClosedOrOpened(), before + 1);
    PopUpManager::GetPopUpWidget(Type::settings)->Close();
    EXPECT_EQ(FiveSecondSectionManager::popUpsClosedOrOpened(), before + 2);
    // Half a second at 60 frames a second for the closing of the settings to run out before the
    // menu opens.
    Frames(30);
    PopUpManager::Open(Type::menu);
    PopUpManager::GetPopUpWidget(Type::menu)->Close();
    Frames(30);
    // Had the menu counted like the settings, its opening and closing would have brought this to
    // before + 4.
    EXPECT_EQ(FiveSecondSectionManager::popUpsClosedOrOpened(), before + 2);
}

TEST_F(NeighboursTest, TheCafeTellsTheTipsOfPotTapsUpgradesAndTheMap) {
    Start();
    TipsController* tips = TipsController::Instance();
    ASSERT_NE(tips, nullptr);
    gm()->CurrentCoffeeShop()->BoostShop();
    // No frame runs between the tap and this check, so the two times can be compared for equality.
    EXPECT_EQ(tips->lastPotTap(), engine::DateTimeNow());
    gm()->Evt_BuyNextSeat();
    gm()->Evt_UpgradeWaitress();
    EXPECT_EQ(tips->upgradesUnset(), 2);  // pressed, bought or not
    const int breaks = tips->breaks();
    gm()->OpenMap();
    EXPECT_EQ(tips->breaks(), breaks + 1);
    // The map opens over several frames; the limit of 400 keeps a map that never opens from
    // hanging the test.
    for (int i = 0; i < 400 && !gm()->IsMap(); ++i) Frames(1);
    gm()->CloseMap();
    for (int i = 0; i < 600 && tips->restarts() == 0; ++i) Frames(1);
    EXPECT_EQ(tips->restarts(), 1);
    EXPECT_EQ(tips->lastStartedTip(), -1);
}

TEST_F(NeighboursTest, TheBoostTutorialGateReadsTheBoostController) {
    Start();
    // Compares the two readings with each other, so it holds whether or not the tutorial is
    // running.
    EXPECT_EQ(gm()->IsBoostTutorialRunning(), BoostController::Instance()->IsBoostTutorialInProgress_());
}

// The offline offer doubled for an advert: paid only when the advert grants its reward.
TEST_F(NeighboursTest, TheOfflineOfferDoubledForAnAdvertPaysOnlyOnTheReward) {
    using Result = engine::SimulatedAdvertSdk::ShowOutcome::Result;
    StoreAdvertConsent();
    Start();
    Frames(60);  // the adverts start and the first one loads
    // Offline the request fails at once; the others play.
    for (Result outcome : {Result::NeverDisplays, Result::CloseEarly, Result::Watch}) {
        // Set anew each round: an unpaid round leaves the 1000 standing, while the paid one brings
        // it to 0.
        Hollowbean::GameManagerTestAccess::SetIdleMoney(gm(), 1000);
        const int money = gm()->GetMoney();
        // This outcome comes from cutting the network, not from a scripted advert, so the request
        // itself fails.
        if (outcome == Result::NeverDisplays)
            engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        else
            ScriptRewarded(outcome);
        gm()->IdleMoneyDoubleForAd(0);
        ASSERT_NE(AdvertPopup::Instance(), nullptr);
        EXPECT_EQ(AdvertPopup::Instance()->lastSource(), "IdleMoneyDouble");
        PlayOutAdvert();
        // Back online before the next round, whose advert has to load and play.
        engine::Reachability::Reset();
        EXPECT_FALSE(AdvertPopup::Instance()->isDisplayed());
        if (outcome == Result::Watch) {
            // The idle 1000 is paid twice over, 2000 in all, and the offer is then used up.
            EXPECT_EQ(gm()->GetMoney(), money + 2000);
            EXPECT_EQ(gm()->IdleMoneyEarned(), 0);
        } else {
            // Without the reward nothing is paid and the 1000 stays on offer.
            EXPECT_EQ(gm()->GetMoney(), money);
            EXPECT_EQ(gm()->IdleMoneyEarned(), 1000);
        }
    }
}

// The onboarding's seams: its step actions hear of a purchase found affordable, and its steps of a
// customer who sat down (callback 3).
TEST_F(NeighboursTest, TheOnboardingHearsOfAffordablePurchasesAndSeatedCustomers) {
    GameProgress::SetSeatsLvl(2);
    GameProgress::SetWaitressLvl(1);
    GameProgress::SetGeneratorLvl(1);
    Start();
    auto* actions = engine::GameObject::Create("Actions")->AddComponent<TutorialActions>();
    // The shop and its bar each hold their own pointer; giving both the same component lets one
    // counter take the seat and the waitress purchases.
    gm()->CurrentCoffeeShop()->TutorialActions_ = actions;
    gm()->CurrentCoffeeShop()->CoffeeBar_->TutorialActions_ = actions;
    gm()->Evt_BuyNextSeat();  // no money: not affordable
    EXPECT_EQ(actions->upgradesDone(), 0);
    gm()->AddMoney(100000000);
    gm()->Evt_BuyNextSeat();
    gm()->Evt_UpgradeWaitress();
    EXPECT_EQ(actions->upgradesDone(), 2);

    std::vector<int> ids;
    // The listener writes to the local ids through a reference while the event is static, so it is
    // removed below under the same key of id and name.
    TutorialScript::TutorialPostCallbackEvent().Add({actions->id(), "seated"},
                                                    [&](int id) { ids.push_back(id); });
    // Waits up to 3600 frames, a minute at 60 a second, for a customer to come in and sit down.
    for (int i = 0; i < 60 * 60 && ids.empty(); ++i) Frames(1);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), 3);
    TutorialScript::TutorialPostCallbackEvent().Remove({actions->id(), "seated"});
    EXPECT_FALSE(TutorialScript::TutorialPostCallbackEvent().HasListeners());
}

}  // namespace
