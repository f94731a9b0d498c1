// Flying boosts and their effects, the boost and VIP offers, the walking VIP, the tap-charged button,
// the time gauge and the advert boost's ladder, on the shipped café with a stepped clock.
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/PickupItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/boosts/BoostController.h"
#include "features/boosts/BoostGameButton.h"
#include "features/boosts/BoostPopup.h"
#include "features/boosts/IgnoredVIP.h"
#include "features/boosts/RP_BoostsForAds.h"
#include "features/boosts/TimeSpeedUp.h"
#include "features/boosts/VipPopUp.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/PoolController.h"
#include "services/adverts/AdvertPopup.h"
#include "tests/cafe/CafeFixture.h"
#include "tests/cafe/GameManagerTestAccess.h"

namespace {
using engine::DateTime;
using engine::TimeSpan;
using Hollowbean::CoffeeTable;
using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Hollowbean::PickupItem;
using Kind = BoostController::BoostType;
using Type = PopUpManager::PopUpType;
// Handed to ScriptRewarded before an offer's advert button is used, so the outcome is waiting when
// the advert is shown.
constexpr auto Watched = engine::SimulatedAdvertSdk::ShowOutcome::Result::Watch;

class BoostsTest : public CafeTest {
  protected:
    BoostsTest() { engine::Random::SeedShared(1); }  // the floor's customers come in the same order each run
    // The config values are set through static calls and would otherwise carry over into the next
    // test.
    ~BoostsTest() override { CloudServicesManager::ClearActiveValues(); }
    // A returning player past the onboarding and the boost tutorial, in the first town; with
    // `nextEntry` the next pickup carries that position of the built-in sequence.
    void Open(int nextEntry = -1, bool boostTutorialDone = true) {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        GameProgress::SetBoostTutorialFinish(boostTutorialDone);
        GameProgress::SetSeatsLvl(10);
        StoreAdvertConsent();
        // The controller steps forward before it reads an entry, so the position before the wanted
        // one is stored: Open(1) stores 0 and the next boost comes from position 1. The default
        // stores -2, which names no entry.
        engine::PlayerPrefs::SetInt(BoostController::CURRENT_INDEX_KEY, nextEntry - 1);
        LoadCafe();
        Frames(2);
        Settle(true);
        // Comes after settling and before the long wait, so that wait runs with the seating
        // already ended.
        Hollowbean::GameManagerTestAccess::EndSeating(gm());
        Frames(150);  // past the start-up's map preload
    }
    // Asked for on each call, so a test that loads the café again gets the controller of the new
    // one.
    BoostController* boosts() const { return BoostController::Instance(); }
    // Counts 60 frames to a second. The cast cuts fractions off and the extra frame makes up for
    // it, so at least the asked time passes: 1.5 gives 91 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60) + 1); }
    // The pickup of pool 9 that flies now, if any.
    PickupItem* Flying() const {
        // A pickup that was tapped or is on its way out may still exist as an object, so both
        // flags are checked. The result is null when nothing flies.
        for (PickupItem* p : engine::FindObjectsOfType<PickupItem>())
            if (!p->used_ && !p->ending_) return p;
        return nullptr;
    }
    int Price() const { return gm()->CoffePrice(); }
    void SaveShot(const char* name) {
        const char* dir = std::getenv("CAFE_SHOT_DIR");
        // Without the variable no renderer is built and no frames are stepped, so an ordinary run
        // keeps its timing.
        if (!dir) return;
        engine::RenderResources resources(CAFE_CONTENT_DIR);
        engine::HeadlessRenderBackend backend(resources);
        engine::SceneRenderer renderer(*engine_, resources, backend);
        // The renderer was only just attached, so frames must run before the backend has a picture
        // to save.
        Frames(2);
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/" + name, {1440, 2560}));
    }
};

// ---- the remote sequence ----

TEST(BoostSequence, AMalformedSequenceFallsBackToTheBuiltInOne) {
    const std::vector<int> builtIn =
        BoostController::ParseSequence("[2,1,3,2,1,0,1,3,2,1,0,2,3,1,3,2,1,0,3,0]");
    ASSERT_EQ(builtIn.size(), 20u);
    EXPECT_EQ(builtIn[0], 2);
    // Spaces are accepted, and 9 passes although no such boost exists: range is not the parser's
    // concern but is dealt with when the entry is used.
    EXPECT_EQ(BoostController::ParseSequence("[3, 0,9]"), (std::vector<int>{3, 0, 9}));
    // Covers missing brackets, missing entries, a letter in place of a number, and a value too
    // large for an int. Since each one yields the built-in list, the loop also proves that the
    // literal above equals it.
    for (const char* bad : {"[]", "2,1", "[1,x]", "", "[,]", "[1,,2]", "[99999999999]"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(BoostController::ParseSequence(bad), builtIn);
    }
}

TEST_F(BoostsTest, TheSequenceIsReadWrappedAndItsPositionStored) {
    // Set before Open, so the sequence is already in place when the café loads.
    CloudServicesManager::SetActiveValue("BoostSequence", ConfigValue{std::string("[3,7,-1]")});
    Open(1);
    BoostController* c = boosts();
    struct Step {
        int position;
        int definition;  // an entry outside the list takes definition 1
    };
    // Open(1) stored position 0, so the first step reads position 1. Its 7 and the following -1
    // name no definition and take definition 1; the step after the last entry wraps to position 0,
    // which holds 3.
    for (Step s : {Step{1, 1}, Step{2, 1}, Step{0, 3}, Step{1, 1}}) {
        const BoostController::BoostStats& b = c->GetNextBoostFromSequence();
        EXPECT_EQ(c->SequenceIndex(), s.position);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(BoostController::CURRENT_INDEX_KEY, -9), s.position);
        EXPECT_EQ(b.BoostName_, c->BoostsStats_[s.definition].BoostName_);
    }
    // A position stored past the end of a shorter sequence starts it over.
    engine::PlayerPrefs::SetInt(BoostController::CURRENT_INDEX_KEY, 40);
    LoadCafe();
    Frames(2);
    boosts()->GetNextBoostFromSequence();
    EXPECT_EQ(boosts()->SequenceIndex(), 0);
}

// ---- a boost's whole life ----

TEST_F(BoostsTest, EachKindFliesIsTappedStartsWorksAndEnds) {
    struct Case {
        const char* name;
        int entry;  // position in the built-in sequence
        Type offer;
        Kind kind;
    };
    // The positions pick the kinds from the built-in sequence: position 1 holds definition 1
    // (profits), position 5 holds 0 (time) and position 0 holds 2 (VIP).
    for (Case c : {Case{"profits", 1, Type::boost, Kind::PROFITS},
                   Case{"time", 5, Type::boost, Kind::TIMESCALE}, Case{"vip", 0, Type::vip, Kind::VIP}}) {
        SCOPED_TRACE(c.name);
        Open(c.entry);
        BoostController* b = boosts();
        const int price = Price();
        // Stops about a second short of the spawn, and the 1.5 seconds after it cross that moment,
        // so the pickup can be neither early nor much late.
        Seconds(b->CurrentTimeBetweenBoosts() - 1);
        EXPECT_EQ(Flying(), nullptr);
        Seconds(1.5);
        PickupItem* p = Flying();
        ASSERT_NE(p, nullptr);
        // The countdown to the next pickup is held from the spawn until the offer is settled.
        EXPECT_TRUE(b->WaitingForPopUpClose());
        const glm::vec3 from = p->transform().position();
        Seconds(1);
        EXPECT_NE(p->transform().position(), from);  // it flies its road

        p->Clicked();
        // The offer opens a moment after the tap, not in the same frame.
        Seconds(0.6);
        ASSERT_TRUE(PopUpManager::IsPopUpShowed(c.offer));
        // The outcome has to be scripted before the advert is requested on the lines below.
        ScriptRewarded(Watched);
        if (c.offer == Type::boost)
            PopUpManager::BoostPopup()->BoostForAd();
        else
            static_cast<VipPopUp*>(PopUpManager::GetPopUpWidget(Type::vip))->BoostForAd();
        PlayOutAdvert();
        EXPECT_FALSE(PopUpManager::IsPopUpOpened(c.offer));
        ASSERT_EQ(b->CurrentBoost(), c.kind);
        EXPECT_FALSE(b->WaitingForPopUpClose());
        auto* bar = b->BoostBar_.get();
        EXPECT_EQ(bar->gameObject()->activeSelf(), c.kind != Kind::VIP);  // a VIP shows no bar
        switch (c.kind) {
            case Kind::PROFITS:
                EXPECT_EQ(Price(), 2 * price);
                break;
            case Kind::TIMESCALE:
                // The modifier scales durations, so twice the speed shows as 1/2.
                EXPECT_FLOAT_EQ(gm()->TimeModifier(), 0.5f);
                break;
            default: {
                // The next customer to join the queue is the VIP.
                std::set<const void*> before;
                // Remembers who is already queueing, because the boost applies to the next one to
                // join and not to those waiting.
                for (auto& q : gm()->CustomerQueue()) before.insert(q.get());
                Hollowbean::CoffeeCustomer* joined = nullptr;
                // Gives up after 30 seconds of frames, so a floor without a newcomer fails the
                // assertion instead of looping for ever.
                for (int i = 0; i < 60 * 30 && !joined; ++i) {
                    Frames(1);
                    for (auto& q : gm()->CustomerQueue())
                        if (q && !before.count(q.get())) joined = q.get();
                }
                ASSERT_NE(joined, nullptr);
                EXPECT_TRUE(joined->IsVip);
                break;
            }
        }
        // Asks for the time left, because the advert and the checks have already used part of the
        // boost.
        Seconds(b->BoostTimeLeft() + 0.1);
        EXPECT_EQ(b->CurrentBoost(), Kind::NONE);
        EXPECT_EQ(Price(), price);
        Seconds(2.5);  // the floor eases back to its own pace and the bar fades
        EXPECT_FLOAT_EQ(gm()->TimeModifier(), 1.0f);
        EXPECT_FALSE(bar->gameObject()->activeSelf());
        EXPECT_GT(b->CurrentTimeBetweenBoosts(), 30.0f);  // the cooldown from the curve
    }
}

TEST_F(BoostsTest, AVipGuestPaysGemsAtItsTable) {
    Open();
    CoffeeTable* table = gm()->CurrentCoffeeShop()->CoffeeTables_[0].get();
    const int gems = gm()->GemsAmount();
    // The flag marks the payer as a VIP. With no VipGemRate set by the test, the pay comes to five
    // gems.
    table->CustomerPaid(true);
    table->PickupMoney();
    // The gems are not checked right after the pickup but once they have had time to arrive.
    Seconds(2);
    EXPECT_EQ(gm()->GemsAmount(), gems + 5);
}

TEST_F(BoostsTest, PickupsWaitForThePopupsInTheFirstTownButNotElsewhere) {
    Open();
    BoostController* b = boosts();
    PopUpManager::Open(Type::settings);
    Frames(1);
    const float held = b->CurrentTimeBetweenBoosts();
    Seconds(3);
    EXPECT_FLOAT_EQ(b->CurrentTimeBetweenBoosts(), held);
    // CurrentWorld returns a reference, so this moves the game to another town with the settings
    // popup still open. The town is then the only thing that differs from the held case.
    GameManager::CurrentWorld() = 3;
    Seconds(1);
    EXPECT_LT(b->CurrentTimeBetweenBoosts(), held - 0.9f);
    // The town is static state, so it is put back for the tests that follow.
    GameManager::CurrentWorld() = 0;
}

TEST_F(BoostsTest, TheRoadFollowsTheScreenShape) {
    Open();
    BoostController* b = boosts();
    struct Case {
        glm::vec2 screen;
        const std::vector<engine::Handle<engine::PathSpline>>* roads;
    };
    // Width over height decides: 0.5 takes a short road, 0.65 still a medium one and 0.66 a long
    // one, which pins the last limit between 0.65 and 0.66.
    for (Case c : {Case{{1000, 2000}, &b->ShortRoads_}, Case{{1300, 2000}, &b->MediumRoads_},
                   Case{{1320, 2000}, &b->LongRoads_}}) {
        engine::Camera::SetScreenSize(c.screen);
        engine::PathSpline* road = b->GetAppropriateRoad();
        bool found = false;
        // A shape has a list of roads and any of them may be picked, so the test asks for
        // membership and not for one road.
        for (auto& r : *c.roads) found = found || r.get() == road;
        EXPECT_TRUE(found) << c.screen.x;
    }
}

// ---- overlapping effects ----

TEST_F(BoostsTest, OverlappingBoostsEndInEitherOrderAndLeaveTheFloorAsItWas) {
    Open();
    BoostController* b = boosts();
    const int price = Price();
    auto* holder = engine::GameObject::Create("Button");
    // Kept inactive while the fields are set, so the component starts up with these values and not
    // with its defaults.
    holder->SetActive(false);
    auto* button = holder->AddComponent<BoostGameButton>();
    button->IdleDuration_ = 0;
    button->DefaultBoost_.BoostType_ = BoostGameButton::BoostType::PROFITS;
    button->DefaultBoost_.BoostAmount_ = 2;
    // Equal minimum and maximum leave nothing to chance in the drawn duration.
    button->DefaultBoost_.BoostDurationMin_ = button->DefaultBoost_.BoostDurationMax_ = 5;
    holder->SetActive(true);
    ASSERT_FLOAT_EQ(b->BoostsStats_[3].BoostAmount_, 3);
    // Six taps fill the charge and the second after them lets the boost start, so part of its five
    // seconds is gone on return. The assertion inside leaves only the lambda, not the test.
    auto charge = [&] {
        for (int i = 0; i < 6; ++i) button->Evt_ButtonDown();
        Seconds(1);
        ASSERT_TRUE(button->HasBoost());
    };
    // The button's boost ends first, then the flying one; then the other way round.
    b->BoostsStats_[3].BoostDurationMin_ = b->BoostsStats_[3].BoostDurationMax_ = 10;
    b->StartBoost(3);
    charge();
    // The two factors multiply: at a price of 10 this is 60, then 30 when the button's boost ends,
    // then 10 again.
    EXPECT_EQ(Price(), 3 * 2 * price) << gm()->ProfitModifier();
    // About six seconds in, the button's five are over while the flying boost still has about four
    // of its ten left.
    Seconds(5);
    EXPECT_FALSE(button->HasBoost());
    EXPECT_EQ(Price(), 3 * price) << gm()->ProfitModifier();
    Seconds(5);
    EXPECT_EQ(Price(), price);

    // Now the flying boost lasts two seconds and starts after the button's, so it ends first and
    // leaves the factor of 2 standing.
    b->BoostsStats_[3].BoostDurationMin_ = b->BoostsStats_[3].BoostDurationMax_ = 2;
    charge();
    b->StartBoost(3);
    Seconds(2.2);
    EXPECT_FALSE(b->HasBoost());
    EXPECT_EQ(Price(), 2 * price);
    Seconds(4);
    EXPECT_EQ(Price(), price);

    // Time: the pot's rush ending while a time boost runs keeps the boost's speed.
    b->BoostsStats_[0].BoostDurationMin_ = b->BoostsStats_[0].BoostDurationMax_ = 5;
    b->StartBoost(0);
    gm()->AddTimeBoost(1);
    gm()->AddTimeBoost(-1);
    gm()->SlowDownAfterTapping();
    Seconds(1);
    // Still 1/2: taking the rush away removes only the rush's share, and slowing down must not
    // reset the running boost.
    EXPECT_FLOAT_EQ(gm()->TimeModifier(), 0.5f);
    // With the second before it this passes the five second boost; the further 2.5 seconds let the
    // pace ease back to 1.
    Seconds(4.5);
    Seconds(2.5);
    EXPECT_FLOAT_EQ(gm()->TimeModifier(), 1.0f);
    holder->SetActive(false);
}

TEST_F(BoostsTest, ANewFlyingBoostReplacesTheRunningOne) {
    Open();
    BoostController* b = boosts();
    b->StartBoost(0);  // speed x2
    b->StartBoost(3);  // profits x3
    EXPECT_EQ(b->CurrentBoost(), Kind::PROFITS);
    // The first boost's share is taken back when the second starts, so a replaced boost leaves no
    // speed behind.
    EXPECT_FLOAT_EQ(gm()->TimeMultiplier(), 0.0f);
    EXPECT_FLOAT_EQ(gm()->ProfitModifier(), 3.0f);
    // Out-of-range ids start the default boost.
    for (int id : {7, -1}) {
        b->StartBoost(id);
        EXPECT_EQ(b->lastStartedIndex(), BoostController::DEFAULT_BOOST);
    }
}

TEST_F(BoostsTest, TheTimeGaugeSpeedsTheGameAndGivesTheSpeedBackWhenDry) {
    Open();
    auto* gauge = engine::GameObject::Create("Gauge")->AddComponent<TimeSpeedUp>();
    for (int i = 0; i < 7; ++i) gauge->Evt_InputSpeed();  // 140: clamped to 120
    Frames(1);
    EXPECT_FLOAT_EQ(gauge->currentAmount_, 120);
    gauge->currentAmount_ = 110;
    Frames(1);
    // At 110 the scale is 1 + 1.1 * 3.5 = 4.85, so 100 on the gauge stands for an extra 3.5.
    EXPECT_NEAR(engine::Time::timeScale(), 1 + 1.1f * 3.5f, 1e-4);
    for (int i = 0; i < 60 * 30 && gauge->currentAmount_ > 0; ++i) Frames(1);
    // One more frame after the gauge runs dry, so that the time scale has been handed back before
    // it is read.
    Frames(1);
    EXPECT_EQ(gauge->currentAmount_, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// ---- the offer screen ----

TEST_F(BoostsTest, TheOfferIsBoughtForAnAdvertOrForGemsAndRefusedWhenShort) {
    Open();
    BoostController* b = boosts();
    BoostPopup* popup = PopUpManager::BoostPopup();
    struct Case {
        const char* name;
        bool advert;
        int gems;
        bool started;
    };
    // The offer costs five gems: five buy it and leave none, while four are refused and stay with
    // the player.
    for (Case c : {Case{"advert", true, 0, true}, Case{"enough gems", false, 5, true},
                   Case{"one gem short", false, 4, false}}) {
        SCOPED_TRACE(c.name);
        // Emptying the balance first makes AddGems set the exact amount for the case.
        ASSERT_TRUE(gm()->SpendGems(gm()->GemsAmount()));
        gm()->AddGems(c.gems);
        // The counter runs on across the cases, so each one looks at the difference.
        const int started = b->boostsStarted();
        gm()->PickupBoost(b->BoostsStats_[1]);
        Frames(1);
        if (c.advert) {
            ScriptRewarded(Watched);
            popup->BoostForAd();
            EXPECT_EQ(AdvertPopup::Instance()->lastSource(), "BoostForAd");
            PlayOutAdvert();
        } else {
            popup->BoostForGems();
        }
        Frames(1);
        EXPECT_EQ(b->boostsStarted() - started, c.started ? 1 : 0);
        // A started boost leaves 0 either way: the advert case began with no gems, and the gem
        // case spent its five.
        EXPECT_EQ(gm()->GemsAmount(), c.started || c.advert ? 0 : c.gems);
        EXPECT_EQ(LogHas("Not enough gems!"), !c.started);
        // Clears whatever the case left open, such as the offer after a refusal, before the next
        // one begins.
        PopUpManager::CloseAll();
        Seconds(0.5);
    }
}

TEST_F(BoostsTest, ButtonSequencesFollowPurchasesAndCloses) {
    Open();
    BoostPopup* popup = PopUpManager::BoostPopup();
    // A single element, so one close is enough to run past the end of the sequence.
    popup->SequenceGems = {BoostPopup::SequenceElement::AD};
    // Presents the offer anew and returns which buttons are visible, the advert's first and the
    // gems' second.
    auto show = [&] {
        gm()->PickupBoost(boosts()->BoostsStats_[1]);
        Frames(1);
        return std::pair{popup->BoostForAdButton->activeSelf(), popup->BoostForGemsButton->activeSelf()};
    };
    gm()->AddGems(100);
    EXPECT_EQ(show(), std::pair(true, true));
    popup->BoostForGems();
    Seconds(0.5);
    EXPECT_EQ(show(), std::pair(true, false));  // after gems: the advert only
    popup->Close();
    Seconds(0.5);
    EXPECT_EQ(show(), std::pair(true, true));  // the close used up the one-element sequence
    // The screen making way for the no-funds screen leaves the sequence alone.
    ScriptRewarded(Watched);
    popup->BoostForAd();
    PlayOutAdvert();
    EXPECT_EQ(show(), std::pair(false, true));  // after an advert: gems only
    // With no gems left the purchase fails and the no-funds screen takes the offer's place.
    ASSERT_TRUE(gm()->SpendGems(gm()->GemsAmount()));
    popup->BoostForGems();
    Seconds(0.5);
    EXPECT_TRUE(PopUpManager::IsPopUpOpened(Type::noFunds));
    EXPECT_EQ(popup->currentSequence(), BoostPopup::SequenceType::SEQUENCE_AD);
    // Still at the start of the advert sequence: the displacement counted neither as a purchase
    // nor as a close.
    EXPECT_EQ(popup->sequenceIndex(), 0);
}

TEST_F(BoostsTest, AnEmptyButtonSequenceOffersBothButtons) {
    Open();
    auto* holder = engine::GameObject::Create("Offer");
    holder->SetActive(false);
    auto* popup = holder->AddComponent<BoostPopup>();
    // Emptied while the holder is inactive; switching it on is what replaces the empty list with
    // BOTH and logs the problem.
    popup->SequenceAd.clear();
    holder->SetActive(true);
    EXPECT_EQ(popup->SequenceAd, (std::vector{BoostPopup::SequenceElement::BOTH}));
    EXPECT_TRUE(LogHas("empty button sequence"));
}

// ---- the VIP walker ----

TEST_F(BoostsTest, DecliningTheVipOfferSendsTheWalkerWhoseTapOffersItAgain) {
    Open();
    IgnoredVIP* vip = IgnoredVIP::THIS();
    ASSERT_NE(vip, nullptr);
    BoostController* b = boosts();
    // Hands over the VIP definition directly, which opens the offer without waiting for a flight.
    gm()->PickupBoost(b->BoostsStats_[2]);
    Frames(1);
    PopUpManager::GetPopUpWidget(Type::vip)->Close();
    // The walker appears between these two waits, roughly half a second after the decline, and
    // starts moving a little later.
    Seconds(0.4);
    EXPECT_FALSE(vip->Spawned());
    Seconds(0.2);
    EXPECT_TRUE(vip->Spawned());
    Seconds(0.6);
    EXPECT_TRUE(vip->IsMoving());
    if (std::getenv("CAFE_SHOT_DIR")) {
        Seconds(3);
        SaveShot("boost_vip_walker.png");
    }
    // Two quick taps open the offer once.
    IgnoredVIP::Click();
    IgnoredVIP::Click();
    Seconds(0.6);
    // One opening from the pickup and one from the two taps together.
    EXPECT_EQ(PopUpManager::opened(Type::vip), 2);
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::vip));
    // The walker reaches the far side with the offer still up: the countdown stays held.
    b->TutorialSettings();  // any outstanding pickup holds the countdown
    Seconds(0.1);
    b->StartCountingCooldown();
    Seconds(0.1);
    for (int i = 0; i < 60 * 20 && vip->Spawned(); ++i) Frames(1);
    EXPECT_FALSE(vip->Spawned());
    // A decline now sends it again; leaving with nothing queued releases the countdown.
    PopUpManager::GetPopUpWidget(Type::vip)->Close();
    Seconds(1.2);
    ASSERT_TRUE(vip->Spawned());
    // Noted before the walker leaves; the count must be higher once it is gone, which shows that
    // the countdown was started again.
    const int released = b->cooldownsStarted();
    for (int i = 0; i < 60 * 20 && vip->Spawned(); ++i) Frames(1);
    EXPECT_GT(b->cooldownsStarted(), released);
}

TEST_F(BoostsTest, TheVipOfferShowsTheTownsPortraitAndTheGemsAVipPays) {
    // Not a whole number, so the popup must show the fraction instead of rounding it.
    CloudServicesManager::SetActiveValue("VipGemRate", ConfigValue{2.5});
    Open();
    PopUpManager::Open(Type::vip);
    Frames(1);
    auto* popup = static_cast<VipPopUp*>(PopUpManager::GetPopUpWidget(Type::vip));
    EXPECT_EQ(popup->GemsAmount_->text, "2.5");
    // Looks for the file name anywhere in the sprite's path, so the folder does not matter.
    EXPECT_NE(popup->VIPAvatar_->sprite.find("vip.svg"), std::string::npos);
}

// ---- the tap-charged button ----

TEST_F(BoostsTest, TheTapButtonsChancesSplitAsItsTableSays) {
    auto* holder = engine::GameObject::Create("Button");
    holder->SetActive(false);
    BoostGameButton& button = *holder->AddComponent<BoostGameButton>();
    // The entries take 30 and 50 of 100 points, and the 20 left over fall to the default boost.
    button.BoostsStats_.resize(2);
    button.BoostsStats_[0].BoostChancePercentage_ = 30;
    button.BoostsStats_[0].BoostName_ = "a";
    button.BoostsStats_[1].BoostChancePercentage_ = 50;
    button.BoostsStats_[1].BoostName_ = "b";
    button.DefaultBoost_.BoostName_ = "default";
    holder->SetActive(true);
    // The entries follow one another along the scale: rolls below 30 give a, the next 50 points
    // give b, and what lies above gives the default.
    EXPECT_EQ(button.Draw(30).BoostName_, "b");  // exactly 30 takes the second entry
    EXPECT_EQ(button.Draw(100).BoostName_, "default");
    // A seeded generator of its own gives the same rolls in each run. Over 20000 draws the widest
    // standard deviation is about 0.0035, so the 0.015 allowed is more than four of them.
    engine::Random r(7);
    std::map<std::string, int> n;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++n[button.Draw(r.Range(0.0f, 100.0f)).BoostName_];
    EXPECT_NEAR(n["a"] / double(draws), 0.30, 0.015);
    EXPECT_NEAR(n["b"] / double(draws), 0.50, 0.015);
    EXPECT_NEAR(n["default"] / double(draws), 0.20, 0.015);
}

TEST_F(BoostsTest, TheTapButtonChargesBoostsAndIdlesAgain) {
    Open();
    auto* holder = engine::GameObject::Create("Button");
    holder->SetActive(false);
    auto* button = holder->AddComponent<BoostGameButton>();
    button->IdleDuration_ = 1;
    button->BoostsStats_ = {{}, {}};
    // 60 and 50 add up to 110. Start-up reports the total, and the button still has to work
    // through its whole cycle afterwards.
    button->BoostsStats_[0].BoostChancePercentage_ = 60;
    button->BoostsStats_[1].BoostChancePercentage_ = 50;
    holder->SetActive(true);
    EXPECT_TRUE(LogHas("Percentage wrong! (110)"));
    EXPECT_EQ(button->state(), BoostGameButton::workingState::IDLE);
    Seconds(1.1);
    EXPECT_EQ(button->state(), BoostGameButton::workingState::CHARGE);
    button->Evt_ButtonDown();
    Seconds(5);
    EXPECT_EQ(button->charge(), 0);  // it drains while nobody taps
    // Five taps within one frame leave no time to drain between them and are enough to set off a
    // boost.
    for (int i = 0; i < 5; ++i) button->Evt_ButtonDown();
    Seconds(1);
    EXPECT_EQ(button->state(), BoostGameButton::workingState::BOOSTING);
    // Reads the time left at this point, since the boost began during the second before.
    Seconds(button->boostTime() + 0.1);
    EXPECT_EQ(button->state(), BoostGameButton::workingState::IDLE);
    holder->SetActive(false);
}

// ---- the boost tutorial ----

TEST_F(BoostsTest, TheBoostTutorialRunsItsPickupAndHoldsTheMapMeanwhile) {
    Open(-1, /*boostTutorialDone=*/false);
    BoostController* b = boosts();
    Seconds(1);
    ASSERT_TRUE(b->IsBoostTutorialWorks());  // it starts itself once the seats allow
    EXPECT_TRUE(gm()->IsBoostTutorialRunning());
    // The request is ignored while the tutorial runs, so the map is still closed a second later.
    gm()->OpenMap();
    Seconds(1);
    EXPECT_FALSE(gm()->IsMap());
    PickupItem* p = b->tutorialPickup();
    ASSERT_NE(p, nullptr);
    p->Clicked();
    Frames(2);
    ASSERT_TRUE(PopUpManager::IsPopUpShowed(Type::boost));
    // The tutorial offers definition 1, the profit boost, and does not take it from the stored
    // sequence position.
    EXPECT_EQ(b->CurrentBoostFromSequence().BoostName_, b->BoostsStats_[1].BoostName_);
    // Closing without buying is enough to complete the tutorial.
    PopUpManager::BoostPopup()->Close();
    Frames(1);
    EXPECT_TRUE(GameProgress::IsBoostTutorialFinish());
    EXPECT_FALSE(gm()->IsBoostTutorialRunning());
}

// ---- the advert boost's ladder ----

class LadderTest : public BoostsTest {
  protected:
    RP_BoostsForAds* ladder() const { return RP_BoostsForAds::THIS(); }
    // Stores the end as a moment on the clock, not as a length; a negative span puts it in the
    // past.
    void StoreEnd(TimeSpan fromNow, int town = 0) {
        GameProgress::SaveTimeStampForEndBoostForAd(engine::DateTimeNow() + fromNow, town);
    }
};

TEST_F(LadderTest, AStoredEndStartsTheBoostAndTheCountdownEndsIt) {
    StoreEnd(TimeSpan::FromSeconds(90));
    Open();
    // The settling took a few seconds; what is left counts down to nothing with the factor back at 1.
    EXPECT_EQ(RP_BoostsForAds::BOOST_FOR_AD_MULTIPLIER(), 2);
    // BOOST_TIME counts in minutes: the 90 seconds stored are 1.5, less what Open used up.
    EXPECT_GT(RP_BoostsForAds::BOOST_TIME(), 1.0f);
    EXPECT_LT(RP_BoostsForAds::BOOST_TIME(), 1.5f);
    Seconds(90);
    EXPECT_EQ(RP_BoostsForAds::BOOST_TIME(), 0.0f);
    EXPECT_EQ(RP_BoostsForAds::BOOST_FOR_AD_MULTIPLIER(), 1);
    EXPECT_FALSE(ladder()->DecreaseTimeActive());
}

TEST_F(LadderTest, ABoostWithLessThanASecondLeftEndsWithItsFactorAtOne) {
    StoreEnd(TimeSpan::FromSeconds(0.5));
    GameProgress::SetWorldVisitedBefore();
    GameProgress::SetTutorialFinished(true);
    // Loads by hand with two frames after it, because the waits in Open would run far past the
    // half second that matters here.
    LoadCafe();
    Frames(2);
    EXPECT_EQ(RP_BoostsForAds::BOOST_TIME(), 0.0f);
    EXPECT_EQ(RP_BoostsForAds::BOOST_FOR_AD_MULTIPLIER(), 1);
}

TEST_F(LadderTest, StepsAddMinutesUntilTheFourthAndTheLastPaysAndLocks) {
    Open();
    RP_BoostsForAds* l = ladder();
    // The ladder's settings are overwritten so that the sums below do not depend on the shipped
    // values.
    l->maxStep = 7;
    l->stepTime = 5;
    l->gemsReward = 10;
    const int gems = gm()->GemsAmount();
    RP_BoostsForAds::set_BOOST_TIME(3);
    l->IncreaseStepAndActivateBoost();  // the countdown has taken its first second of the three minutes
    // 3 + 5 = 8 minutes; the tolerance of 0.02 minutes is 1.2 seconds and covers the second
    // already counted down.
    EXPECT_NEAR(RP_BoostsForAds::BOOST_TIME(), 8, 0.02);
    EXPECT_NEAR((GameProgress::GetTimeStampForEndBoostForAd(0) - engine::DateTimeNow()).TotalMinutes(), 8,
                0.02);
    for (int step = 2; step <= 7; ++step) {
        SCOPED_TRACE(step);
        const float before = RP_BoostsForAds::BOOST_TIME();
        l->IncreaseStepAndActivateBoost();
        // Steps 2 to 4 add five minutes each, which takes the 8 to about 23; steps 5 to 7 add
        // none.
        EXPECT_NEAR(RP_BoostsForAds::BOOST_TIME() - before, step <= 4 ? 5 : 0, 1e-4);
        EXPECT_EQ(GameProgress::GetBoostForAdSteps(), step);
        // The reward comes once, with the last step: the difference is 0 through step 6 and 10 at
        // step 7.
        EXPECT_EQ(gm()->GemsAmount() - gems, step == 7 ? 10 : 0);
    }
    l->IncreaseStepAndActivateBoost();  // locked: no eighth step
    EXPECT_EQ(GameProgress::GetBoostForAdSteps(), 7);
    // The ladder is locked for a day from the last step. Exact equality holds because no frame
    // runs in between.
    EXPECT_EQ(GameProgress::GetBoostForAdTime(), engine::DateTimeNow().AddDays(1));
}

TEST_F(LadderTest, TimeAwayCountsAsBoostedOnlyWhileTheBoostRan) {
    Open();
    const double hour = 3600;
    struct Case {
        const char* name;
        double endFromNowSeconds;  // the stored end, against now
        double boosted;
    };
    // The absence covers the last 60 minutes. An end 40 minutes ago leaves the first 20 boosted,
    // or 1200 seconds; an end two hours ago leaves none; an end still to come covers all 3600.
    for (Case c : {Case{"ended 20 minutes into an hour away", -40 * 60, 20 * 60},
                   Case{"ended before the absence", -2 * hour, 0}, Case{"still running", 10 * 60, hour},
                   Case{"none stored", 0, 0}}) {
        SCOPED_TRACE(c.name);
        StoreEnd(TimeSpan::FromSeconds(c.endFromNowSeconds));
        // An offset of 0 stands for no stored end, so the stamp just written is replaced by the
        // zero date.
        if (c.endFromNowSeconds == 0) GameProgress::SaveTimeStampForEndBoostForAd(DateTime::Zero(), 0);
        EXPECT_NEAR(RP_BoostsForAds::BoostedSecondsOfAbsence(hour, 0), c.boosted, 1e-6);
    }
    // In coffees: 40 plain and 20 doubled minutes at 10 s a coffee, against 60 plain ones.
    StoreEnd(TimeSpan::FromSeconds(-40 * 60));
    // 3600 seconds at 10 a coffee make 360, without the boost.
    EXPECT_EQ(gm()->CalculateEarnings(hour, 10, 1, 1, 0, false), 360);
    const double constant = CloudServicesManager::GetConfigValue("IdleEarnConstantMultiply").DoubleValue();
    // 2400 plain seconds make 240 coffees and 1200 doubled ones another 240, so 480, multiplied by
    // the configured constant and cut to a whole number.
    EXPECT_EQ(gm()->CalculateEarnings(hour, 10, 1, 1, 0, true), static_cast<int>(std::trunc(constant * 480)));
}

TEST_F(LadderTest, AClockSetBackNeitherLengthensTheBoostNorDoesASpedUpGameShortenIt) {
    StoreEnd(TimeSpan::FromMinutes(10));
    Open();
    const float left = RP_BoostsForAds::BOOST_TIME();
    EXPECT_NEAR(left, 10, 0.1);
    // Played on at four times the speed for 60 real seconds: one minute is used, not four.
    engine::Time::set_timeScale(4);
    // 60 real seconds at this scale are 240 game seconds, so a countdown on game time would lose
    // four minutes.
    Seconds(60);
    engine::Time::set_timeScale(1);
    EXPECT_NEAR(RP_BoostsForAds::BOOST_TIME(), left - 1, 0.05);
    // The clock goes an hour back and the café opens again (this clock stood still meanwhile):
    // ten minutes at most, not 70.
    GameProgress::SaveTimeStampForCafeExit(engine::DateTimeNow());
    clock_->Advance(TimeSpan::FromHours(-1));
    LoadCafe();
    Frames(2);
    // The stored end is now about 70 minutes ahead, so taking the difference alone would break
    // this limit.
    EXPECT_LE(RP_BoostsForAds::BOOST_TIME(), 10.0f);
    // A step taken now counts from the minutes left, not from the stored end.
    ladder()->stepTime = 5;
    ladder()->IncreaseStepAndActivateBoost();
    // At most 10 minutes left plus the 5 of the step; counted from the stored end it would be
    // about 75.
    EXPECT_LE((GameProgress::GetTimeStampForEndBoostForAd(0) - engine::DateTimeNow()).TotalMinutes(), 15.0);
}

// ---- screenshots (with CAFE_SHOT_DIR) ----

TEST_F(BoostsTest, PicturesOfAFlightTheOfferAndTheBar) {
    if (!std::getenv("CAFE_SHOT_DIR")) GTEST_SKIP() << "CAFE_SHOT_DIR not set";
    // Position 1 is a profit boost, whose offer is the boost popup used below.
    Open(1);
    // Waits at most 40 seconds of frames for the pickup, and the assertion after it stops the test
    // if none came.
    for (int i = 0; i < 60 * 40 && !Flying(); ++i) Frames(1);
    ASSERT_NE(Flying(), nullptr);
    Seconds(3.5);
    SaveShot("boost_in_flight.png");
    Flying()->Clicked();
    Seconds(0.8);
    SaveShot("boost_offer.png");
    ScriptRewarded(Watched);
    PopUpManager::BoostPopup()->BoostForAd();
    PlayOutAdvert();
    SaveShot("boost_bar.png");
}

}  // namespace
