/*
 * Plays the consent and age questions through the loaded cafe by invoking its buttons, then
 * compares what was stored with what the simulated advert SDK recorded. In the normal flow consent
 * comes first, then age, and only with both known do the welcome popup and InitializeSdk follow.
 * The SDK is one shared instance whose call list gives both the order of calls and the flags they
 * carried. The last test takes the other way in, where the SDK asks for consent itself.
 */
#include "engine/platform/AdvertSdk.h"
#include "engine/ui/Selectable.h"
#include "services/adverts/AdController.h"
#include "services/consent/AgeVerification.h"
#include "services/consent/Agreements.h"
#include "services/consent/GDPRPopUp.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using Sdk = engine::SimulatedAdvertSdk;
using Type = PopUpManager::PopUpType;
using cafe_test::Find;

class ConsentTest : public CafeTest {
  protected:
    static Sdk& sdk() { return Sdk::Instance(); }
    // A path with no object counts as inactive, so it can be asked about before a panel is made or
    // after it is gone.
    static bool Active(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    // Runs the button's listeners directly, without hit testing, so it says nothing about whether
    // a player could reach the button. The object and its Button have to exist.
    static void Press(const std::string& path) {
        Find(path)->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    // The index of the first call of that name from `from` on, or -1.
    static int CallIndex(const std::string& name, size_t from = 0) {
        const auto calls = sdk().calls();
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].name == name) return static_cast<int>(i);
        return -1;
    }
    // Gives up quietly after 30 frames; the caller has to assert that the object did appear.
    void WaitFor(const std::string& path) {
        for (int i = 0; i < 30 && !Active(path); ++i) Frames(1);
    }
};

constexpr const char* kAccept = "Agreements/PopUp/Accept";
constexpr const char* kAge = "Agreements/PopUp/Age";

TEST_F(ConsentTest, AFirstRunAsksConsentThenAgeBeforeTheWelcomeAndTheSdkStartsOnlyWithBothKnown) {
    LoadCafe();
    WaitFor(kAccept);
    ASSERT_TRUE(Active(kAccept));
    EXPECT_FALSE(Active(kAge));
    Frames(30);  // nothing goes on without an answer
    EXPECT_EQ(PopUpManager::opened(Type::welcome), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GDPR_CONSENT_GIVEN", 0), 0);

    Press(std::string(kAccept) + "/Window/Agree");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GDPR_CONSENT_GIVEN", 0), 1);  // stored at once
    // The answer is stored inside the press, but the flow needs a frame to move on to the age
    // panel.
    Frames(1);
    EXPECT_FALSE(Active(kAccept));
    EXPECT_TRUE(Active(kAge));
    EXPECT_TRUE(Active(std::string(kAge) + "/Window/Adult/Check"));  // the stored answer: not restricted
    Frames(30);
    EXPECT_EQ(sdk().CountCalls("InitializeSdk"), 0) << "consent alone does not start adverts";
    EXPECT_EQ(PopUpManager::opened(Type::welcome), 0);

    Press(std::string(kAge) + "/Window/Kid");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsAgeRestrictedUser", 0), 1);
    // The restricted flag reads 0 both for an adult and for a question not yet answered, so this
    // second key records that an answer was given.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsUserAgeVerified", 0), 1);
    Frames(2);
    EXPECT_FALSE(Active("Agreements/PopUp"));
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::welcome));
    Frames(30);
    const int start = CallIndex("InitializeSdk");
    // Stops here on -1, because the result is used as an index below.
    ASSERT_GE(start, 0);
    const auto calls = sdk().calls();
    EXPECT_TRUE(calls[start].consent);
    EXPECT_TRUE(calls[start].ageRestricted);
}

// Answers already stored: the flow passes both panels and opens the welcome, and this start tells
// the SDK the stored age before it starts (the SDK keeps nothing between runs).
TEST_F(ConsentTest, AnotherFirstVisitWithBothAnswersStoredSkipsThePanelsAndTellsTheSdkTheAgeAgain) {
    // The answers are stored before the cafe loads, so the flow finds them when it first looks.
    engine::PlayerPrefs::SetInt("GDPR_CONSENT_GIVEN", 1);
    engine::PlayerPrefs::SetInt("IsUserAgeVerified", 1);
    engine::PlayerPrefs::SetInt("IsAgeRestrictedUser", 1);
    LoadCafe();
    bool panelShown = false;
    for (int i = 0; i < 60; ++i) {
        // Looked at before every frame, so a panel that flashes up for a single frame is caught
        // too.
        panelShown = panelShown || Active(kAccept) || Active(kAge);
        Frames(1);
    }
    EXPECT_FALSE(panelShown);
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::welcome));
    const int age = CallIndex("SetIsAgeRestrictedUser");
    const int start = CallIndex("InitializeSdk");
    ASSERT_GE(age, 0);
    EXPECT_LT(age, start);
    EXPECT_TRUE(sdk().calls()[start].ageRestricted);
    EXPECT_TRUE(sdk().calls()[start].consent);
}

TEST_F(ConsentTest, TheAgeToggleStoresAndTellsTheSdkEachTime) {
    LoadCafe();
    Frames(2);
    auto* age = Find(kAge)->GetComponent<AgeVerification>();
    // Loading may already have told the SDK an age, so only the two calls added by the toggles are
    // counted.
    const int before = sdk().CountCalls("SetIsAgeRestrictedUser");
    age->SwitchToggle();
    EXPECT_TRUE(AgeVerification::IsAgeRestrictedUser());
    age->SwitchToggle();
    EXPECT_FALSE(AgeVerification::IsAgeRestrictedUser());
    EXPECT_EQ(sdk().CountCalls("SetIsAgeRestrictedUser"), before + 2);
    // Switching the toggle stores a choice but does not count as the answer, so the age question
    // stays open.
    EXPECT_FALSE(AgeVerification::IsUserAgeVerified());
}

// When the SDK itself asks for consent at its start, the facade shows its consent popup; accepting
// reports once, starts adverts and takes the popup away.
TEST_F(ConsentTest, TheSdksOwnConsentRequestShowsThePopupWhichGrantsOnceAndGoes) {
    Sdk::Settings s;
    s.consentDialogState = engine::AdvertSdk::ConsentDialogState::Applies;
    // Set before the cafe loads, so it is in place for any start of the SDK.
    sdk().Configure(s);
    LoadCafe();
    Frames(2);
    AdController* ads = AdController::Instance();
    // The object passed in becomes the parent of the consent popup.
    ads->Initialize(Find("Agreements"));
    Frames(30);
    ASSERT_EQ(ads->InitializationResult(), Korvel::Ads::Adverts::InitResult::consentRequired);
    auto* popup = engine::FindObjectOfType<GDPRPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform().parent(), &Find("Agreements")->transform());
    // A handle turns false once its object is destroyed, so it can still be tested when popup is
    // no longer usable.
    const engine::Handle<engine::GameObject> shown(popup->gameObject());
    Press("Agreements/GDPRPopUp(Clone)/Window/Agree");
    popup->Accept();  // a second tap in the same frame
    EXPECT_EQ(ads->InitializationResult(), Korvel::Ads::Adverts::InitResult::success);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GDPR_CONSENT_GIVEN", 0), 1);
    Frames(2);
    EXPECT_FALSE(shown);
    // A second report from the repeated tap would finish the start twice and load a second
    // rewarded ad.
    EXPECT_EQ(sdk().CountCalls("LoadRewardedAd"), 1) << "adverts finished their start once";
}

}  // namespace
