#include "engine/ui/Selectable.h"
#include "services/adverts/AdButtonBlocker.h"
#include "services/adverts/AdController.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using Sdk = engine::SimulatedAdvertSdk;
using cafe_test::Find;

constexpr const char* kButton = "Screens/PopUps/IdleEarn/Panel/Double";

// The welcome-back screen's watch-advert button, over the scripted SDK.
class AdButtonBlockerTest : public CafeTest {
  protected:
    static engine::ui::Button* button() { return Find(kButton)->GetComponent<engine::ui::Button>(); }
    static bool spinner() { return Find(std::string(kButton) + "/Spinner")->activeSelf(); }
    static void SlowLoad(double seconds) {
        Sdk::LoadOutcome load;
        load.delay = seconds;
        Sdk::Instance().QueueLoad(Sdk::Kind::Rewarded, load);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(AdButtonBlockerTest, TheButtonWaitsWithASpinnerUntilItsAdvertIsReadyAndAgainAfterEachUse) {
    Hollowbean::GameProgress::SetWorldVisitedBefore();
    Hollowbean::GameProgress::SetTutorialFinished(true);
    StoreAdvertConsent();
    SlowLoad(3);
    LoadCafe();
    Frames(1);  // the café's first frame hides the screen as it starts
    PopUpManager::Open(PopUpManager::PopUpType::idleEarn);
    Frames(2);
    EXPECT_FALSE(button()->interactable);
    EXPECT_TRUE(spinner());
    Seconds(2);
    EXPECT_FALSE(button()->interactable) << "the advert is still loading";
    Seconds(2);
    EXPECT_TRUE(button()->interactable);
    EXPECT_FALSE(spinner());

    // The advert used elsewhere: blocked at once, free again once the next one has loaded.
    SlowLoad(3);
    AdController::Instance()->ShowRewarded("Other", {}, {}, {}, {});
    Frames(2);
    EXPECT_FALSE(button()->interactable);
    EXPECT_TRUE(spinner());
    Seconds(6);
    EXPECT_FALSE(button()->interactable) << "shown, then the next load";
    Seconds(4);
    EXPECT_TRUE(button()->interactable);

    // Shown again while an advert is ready: ready at its first check.
    engine::GameObject* go = Find(kButton);
    go->SetActive(false);
    button()->interactable = false;
    go->SetActive(true);
    Frames(1);
    EXPECT_TRUE(button()->interactable);
    EXPECT_FALSE(spinner());
}

}  // namespace
