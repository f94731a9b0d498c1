/*
 * Runs the café scene through the CafeTest fixture and checks what GameManager does as it starts,
 * pauses, reloads and shuts down. Saved progress and remote values go in before LoadCafe, since
 * they decide which start path, town order and prices the new scene takes. Frames then moves the
 * game on, and the checks read the manager, the pop-up counters, the log and PlayerPrefs. A load
 * replaces the scene's objects, so gm() is asked again afterwards, and an engine Handle is used
 * where a test must see that an object is gone.
 */
#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeShop.h"
#include "cafe/SplineWalker.h"
#include "features/rewards/GetRewardPopUp.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/WorldsManager.h"
#include "features/tutorials/TutorialScript.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/PopUpManager.h"
#include "tests/cafe/CafeFixture.h"

using namespace Hollowbean;
using engine::PlayerPrefs;

namespace {

TEST_F(CafeTest, FinishingTheOnboardingLeavesTheFirstCafeWithATableAndOpensItAgain) {
    LoadCafe();
    // The cap of 200 frames makes an onboarding that does not end fail the assertion below instead
    // of looping forever.
    for (int i = 0; i < 200 && !GameProgress::IsTutorialFinished(); ++i) {
        CloseWelcome();
        Frames(1);
    }
    ASSERT_TRUE(GameProgress::IsTutorialFinished());
    EXPECT_EQ(GameProgress::GetSeatsLvl(0), 2);
    EXPECT_EQ(GameProgress::GetWaitressLvl(0), 1);
    EXPECT_EQ(GameProgress::GetGeneratorLvl(0), 1);
    // The café loads again once the onboarding ends, so these frames let the new game manager run
    // its start. By then the town is visited and the onboarding done, which gives Return instead
    // of FirstVisit.
    Frames(2);
    ASSERT_NE(gm(), nullptr);
    EXPECT_EQ(gm()->startPath(), GameManager::StartPath::Return);
}

TEST_F(CafeTest, FirstVisitMarksTheTownVisitedAndWelcomesThePlayer) {
    LoadCafe();
    Frames(1);
    EXPECT_EQ(gm()->startPath(), GameManager::StartPath::FirstVisit);
    EXPECT_TRUE(GameProgress::GetWorldVisitedBefore());  // before the welcome opens
    EXPECT_EQ(PopUpManager::opened(PopUpManager::PopUpType::welcome), 0);
    // The consent and age panels come first (ConsentTest covers them); answered, the welcome opens.
    for (int i = 0; i < 10 && PopUpManager::opened(PopUpManager::PopUpType::welcome) == 0; ++i) {
        CaffeeReferences::Instance()->Agreements()->AnswerShownPanel();
        Frames(1);
    }
    EXPECT_EQ(PopUpManager::opened(PopUpManager::PopUpType::welcome), 1);
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::welcome));
    // Its button starts the onboarding, whose stand-in finishes at once.
    Frames(95);
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::welcome));
    CloseWelcome();
    Frames(5);
    // The café opens again after the onboarding, and that start finds the first daily gift due.
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 1);
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::dailyReward));
    EXPECT_TRUE(GameProgress::IsTutorialFinished());
}

// A finished onboarding in a town without the visited mark still gets the welcome. The counter is
// 0 after the first frame and 1 after the second, with the TutorialScript object removed before
// either of them runs.
TEST_F(CafeTest, FirstVisitWithTheOnboardingDoneWelcomesOnTheNextFrameEvenWithoutATutorialObject) {
    GameProgress::SetTutorialFinished(true);
    LoadCafe();
    engine::Destroy(engine::FindObjectOfType<TutorialScript>()->gameObject());
    Frames(1);
    EXPECT_EQ(PopUpManager::opened(PopUpManager::PopUpType::welcome), 0);
    Frames(1);
    EXPECT_EQ(PopUpManager::opened(PopUpManager::PopUpType::welcome), 1);
}

TEST_F(CafeTest, ReturnReopensAPendingRewardWithoutWritingItAgain) {
    GameProgress::SetWorldVisitedBefore();
    GameProgress::SetTutorialFinished(true);
    GameProgress::SetRewardMoneyToClaim(500);
    GameProgress::SetRewardModeToClaim(1);
    LoadCafe();
    Frames(1);
    EXPECT_EQ(gm()->startPath(), GameManager::StartPath::Return);
    EXPECT_EQ(PopUpManager::opened(PopUpManager::PopUpType::ShowReward), 1);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(PlayerPrefs::GetInt("WasAdOpened", -1), 0);
    EXPECT_EQ(GameProgress::GetRewardMoneyToClaim(), 500);
    // No currency was set up above, so a defined one here would mean that reopening the reward had
    // written it back to the saved progress.
    EXPECT_FALSE(GameProgress::IsRewardCurrencyDefined());
}

TEST_F(CafeTest, ReturnWithNothingPendingOpensNoReward) {
    GameProgress::SetWorldVisitedBefore();
    GameProgress::SetTutorialFinished(true);
    LoadCafe();
    Frames(2);
    EXPECT_EQ(PopUpManager::opened(PopUpManager::PopUpType::ShowReward), 0);
}

TEST_F(CafeTest, UnfinishedOnboardingInAVisitedTownResetsAndReloadsInTheFirstTown) {
    // Comes first because the visited mark and the seats level below go to the current town's
    // keys. SetPrestigeLevel names its town itself: level 1 for town 2.
    GameProgress::set_CurrentCafe(2);
    GameProgress::SetWorldVisitedBefore();
    GameProgress::SetSeatsLvl(5);
    GameProgress::SetPrestigeLevel(1, 2);
    LoadCafe();
    engine::Handle<GameManager> first(gm());
    Frames(1);
    EXPECT_TRUE(LogHas("café start: reset of town 0"));
    EXPECT_TRUE(LogHas("reset"));
    // Seats were stored as 5 for town 2, so the 0 shows that the reset reaches beyond town 0,
    // where the café restarts.
    EXPECT_EQ(GameProgress::GetSeatsLvl(2), 0);
    EXPECT_EQ(GameProgress::GetPrestigeLevel(2), 1);  // stars survive a reset
    EXPECT_FALSE(first);                              // the scene was reloaded at the end of the frame
    ASSERT_NE(gm(), nullptr);
    EXPECT_EQ(GameProgress::CurrentCafe(), 0);
    Frames(1);
    EXPECT_EQ(gm()->startPath(), GameManager::StartPath::FirstVisit);
}

TEST_F(CafeTest, PauseSavesFameAndTheTimeOfLeavingOnlyOnceTheOnboardingIsDone) {
    LoadCafe();
    Frames(1);
    GameProgress::SetTutorialFinished(false);
    GameManager::fameExp() = 321;
    GameStatistics::Set(Achievement::Type::ServedCustomers, 7);
    // Deleting the key leaves the pause as the one thing that can put the value back.
    PlayerPrefs::DeleteKey("ServedCustomers");
    engine_->SendPause(true);
    EXPECT_FLOAT_EQ(GameProgress::GetCafeFame(), 321);
    EXPECT_TRUE(GameProgress::GetTimeStampForCafeExit().IsZero());
    EXPECT_EQ(PlayerPrefs::GetString("ServedCustomers"), "7");  // the statistics are saved
    EXPECT_EQ(CustomAnalytics::sent(CustomAnalytics::EventType::ExitGame), 1);

    GameProgress::SetTutorialFinished(true);
    GameProgress::set_CurrentCafe(0);
    // 9 is a marker that differs from the current town 0, so reading 0 after the resume shows that
    // LastCity was written again.
    PlayerPrefs::SetInt("LastCity", 9);
    engine_->SendPause(false);  // resuming stamps nothing but still saves the town
    EXPECT_TRUE(GameProgress::GetTimeStampForCafeExit().IsZero());
    EXPECT_EQ(GameProgress::GetLastCity(), 0);
    engine_->SendPause(true);
    const auto left = GameProgress::GetTimeStampForCafeExit();
    EXPECT_EQ(left, engine::DateTimeNow());
    EXPECT_EQ(GameProgress::GetManagerEndFullTime(0), left.AddMinutes(60));

    // Quitting stamps nothing new.
    clock_->AdvanceSeconds(600);
    // The clock has moved ten minutes and the fame has changed, so the checks after Shutdown
    // separate what quitting saves, the 400, from what it leaves alone, the earlier exit time.
    GameManager::fameExp() = 400;
    engine_->Shutdown();
    EXPECT_EQ(GameProgress::GetTimeStampForCafeExit(), left);
    EXPECT_FLOAT_EQ(GameProgress::GetCafeFame(), 400);
}

TEST_F(CafeTest, ASecondGameManagerRemovesItsOwnObject) {
    LoadCafe();
    GameManager* first = gm();
    // Instantiate copies the whole object, GameManager component included, so for a moment there
    // are two. The later one gives way and gm() keeps returning the first.
    engine::GameObject* copy = engine::Instantiate(first->gameObject());
    engine::Handle<engine::GameObject> h(copy);
    Frames(1);
    EXPECT_EQ(gm(), first);
    EXPECT_FALSE(h);
}

TEST_F(CafeTest, SeatingFastForwardRunsAtDoubleSpeedForThreeGameSeconds) {
    GameProgress::SetTutorialFinished(true);  // a return visit: nothing reloads the café meanwhile
    GameProgress::SetWorldVisitedBefore();
    LoadCafe();
    Frames(1);
    EXPECT_TRUE(gm()->SetCustomersOnSeet());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    Frames(88);  // 1.47 s of real time
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
    // A frame is 1/60 s, so at double speed three game seconds take 90 frames. One frame plus 88
    // gives 2.97 s, still inside the seating; four more give 3.1 s, and the speed is back to
    // normal.
    Frames(4);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(gm()->SetCustomersOnSeet());
}

// Customers who walk in during the start-up seating are at their seats within two frames; once it
// is over, the walks take the shop's time again.
TEST_F(CafeTest, TheSeatingPutsCustomersOnTheirSeatsAtOnceThenWalksResumeTheirPace) {
    GameProgress::SetTutorialFinished(true);
    GameProgress::SetWorldVisitedBefore();
    GameProgress::SetSeatsLvl(6);
    LoadCafe();
    Frames(2);
    ASSERT_TRUE(gm()->SetCustomersOnSeet());
    using State = CoffeeCustomer::State;
    for (int i = 0; i < 3; ++i) gm()->SpawnNewCustomer();
    // Without queued customers the loop below would check nothing and still pass.
    ASSERT_GE(gm()->OrderAmount(), 3);
    Frames(2);
    for (const auto& c : gm()->CustomerQueue()) EXPECT_NE(c->CurrentState, State::WalkingToTable);
    for (int i = 0; i < 120 && gm()->SetCustomersOnSeet(); ++i) Frames(1);
    ASSERT_FALSE(gm()->SetCustomersOnSeet());
    const float walk = gm()->CurrentCoffeeShop()->CustomerDuration();
    for (const auto& handle : CoffeeCustomer::CUSTOMERS())
        if (CoffeeCustomer* c = handle.get()) {
            EXPECT_FLOAT_EQ(c->WalkingInTime(), walk);
            EXPECT_FLOAT_EQ(c->SplineWalker_->duration, walk);
        }
    const int before = gm()->OrderAmount();
    gm()->SpawnNewCustomer();
    ASSERT_EQ(gm()->OrderAmount(), before + 1);
    // Ten frames are a sixth of a second. During the seating two frames were enough to reach a
    // seat; now the customer is still on the way.
    Frames(10);
    EXPECT_EQ(gm()->CustomerQueue().back()->CurrentState, State::WalkingToTable);
}

TEST_F(CafeTest, MapIsPreloadedShortlyAfterTheStart) {
    LoadCafe();
    Frames(1);
    EXPECT_FALSE(gm()->MapPreloaded());
    Frames(20);  // past 0.2 s of game time (at double speed)
    EXPECT_TRUE(gm()->MapPreloaded());
    Frames(20);
    EXPECT_FALSE(gm()->IsMap());
}

TEST_F(CafeTest, WaitForGameManagerCallsBackOnceItIsLive) {
    auto* waiter = engine::GameObject::Create("waiter")->AddComponent<TutorialScript>();
    int calls = 0;
    GameManager::WaitForGameManager(waiter, [&] { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 0);
    // The waiter has to outlive LoadCafe, which replaces the scene, or its pending wait would go
    // with it. It is made a root object first and then kept across loads.
    waiter->gameObject()->transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(waiter->gameObject());
    LoadCafe();
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(CafeTest, LikesSurviveATownSwitch) {
    GameProgress::SetTutorialFinished(true);
    LoadCafe();
    Frames(1);
    GameManager::fameExp() = 777;
    GameManager::LoadScene(SceneType::Caffeteria);
    Frames(1);
    EXPECT_FLOAT_EQ(GameManager::fameExp(), 777);
}

TEST_F(CafeTest, TownsFollowTheRemotePlayOrder) {
    LoadCafe();
    WorldsManager* wm = gm()->WorldsManager();
    ASSERT_EQ(wm->Worlds().size(), 7u);
    EXPECT_EQ(wm->GetWorld(0)->WorldName(), "Rome");
    EXPECT_EQ(wm->WorldToWorldId(World::worldNumber::NewYork), 6);
    // Economy slots stay in authored order: slot 0 is the first town's whatever the order.
    EXPECT_EQ(wm->GetWorldData(0, 0)->GetFame(0), 0);
    EXPECT_EQ(wm->GetWorldData(1, 0)->GetFame(1), 1700);

    // A town's id is its position in the play order. From [1,9,2] the 9 drops out and the rest
    // close up, so 2 lands at index 1; a town that is not listed gets id -1.
    CloudServicesManager::SetActiveValue("WorldOrder", ConfigValue{std::string(R"({"Values":[1,9,2]})")});
    LoadCafe();
    wm = gm()->WorldsManager();
    ASSERT_EQ(wm->Worlds().size(), 2u);  // 9 names no town and is skipped
    EXPECT_EQ(wm->GetWorld(1)->WorldName(), "Tokyo");
    EXPECT_EQ(wm->WorldToWorldId(World::worldNumber::Paris), -1);
    EXPECT_TRUE(LogHas("town \"Paris\"not found"));
}

TEST_F(CafeTest, RemoteCoffeePricesReplaceTheAuthoredOnesOnlyWhenSwitchedOn) {
    CloudServicesManager::SetActiveValue("CoffeePrices",
                                         ConfigValue{std::string(R"({"World":[{"Prestige":[0,-1]}]})")});
    LoadCafe();
    WorldData* d = gm()->WorldsManager()->GetWorldData(0, 0);
    const int authored = d->CoffePrice();
    // The authored price must be above 0 for the later 0 to prove a replacement.
    EXPECT_GT(authored, 0);
    CloudServicesManager::SetActiveValue("CoffeePriceFromRemote", ConfigValue{true});
    // d is read again after this second load, so the test relies on WorldData objects outliving
    // the scene that handed them out.
    LoadCafe();
    EXPECT_EQ(d->CoffePrice(), 0);  // 0 is a price
    EXPECT_EQ(gm()->WorldsManager()->GetWorldData(0, 1)->RemoteCoffePrice(), -1);
}

TEST_F(CafeTest, LevelTablesHaveOneLengthInEveryTownAndAtLeastTwoEntries) {
    LoadCafe();
    WorldsManager* wm = gm()->WorldsManager();
    const WorldData* first = wm->GetWorldData(0, 0);
    for (int t = 0; t < 7; ++t)
        for (int p = 0; p < 4; ++p) {
            const WorldData* d = wm->GetWorldData(t, p);
            EXPECT_EQ(d->SeatsUpgrades().size(), first->SeatsUpgrades().size());
            EXPECT_EQ(d->WaitressUpgrades().size(), first->WaitressUpgrades().size());
            EXPECT_EQ(d->ManagerUpgrades().size(), first->ManagerUpgrades().size());
            EXPECT_EQ(d->GeneratorUpgrades().size(), first->GeneratorUpgrades().size());
            EXPECT_EQ(d->TapBoostUpgrades().size(), first->TapBoostUpgrades().size());
            EXPECT_GE(d->TapBoostUpgrades().size(), 2u);
            EXPECT_GE(d->SeatsUpgrades().size(), 2u);
        }
    // Next costs: -1 past the end, truncated prices inside.
    const int seats = static_cast<int>(first->SeatsUpgrades().size());
    // GetNextSeatCost takes no town, so the town it reads has to be chosen first. Level n reads
    // entry n: the last valid argument is size minus 1, and size itself gives -1.
    GameManager::CurrentWorld() = 0;
    EXPECT_EQ(wm->GetNextSeatCost(seats), -1);
    EXPECT_EQ(wm->GetNextSeatCost(seats - 1), first->SeatsUpgrades().back());
    EXPECT_EQ(wm->GetNextGeneratorCost(static_cast<int>(first->GeneratorUpgrades().size())), -1);
    EXPECT_EQ(wm->GetPrestigeExperienceCost(4), -1);
}

}  // namespace

#include "foundation/CaffeeReferences.h"

namespace {

TEST_F(CafeTest, TheRegistryOfTheNewSceneReplacesTheOldOneAndASecondInOneSceneGoes) {
    LoadCafe();
    CaffeeReferences* first = CaffeeReferences::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->Cantor(), nullptr);
    EXPECT_NE(first->PopUpManager(), nullptr);
    engine::Handle<engine::GameObject> extra(engine::Instantiate(first->gameObject()));
    Frames(1);
    EXPECT_EQ(CaffeeReferences::Instance(), first);
    EXPECT_FALSE(extra);
    // Across a scene load the newer registry wins: the old one is destroyed and the new scene's
    // takes over.
    engine::Handle<CaffeeReferences> old(first);
    LoadCafe();
    EXPECT_FALSE(old);
    EXPECT_NE(CaffeeReferences::Instance(), nullptr);
}

}  // namespace
