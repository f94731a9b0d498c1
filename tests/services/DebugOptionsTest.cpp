// The debug options exist in debug builds only.
#ifndef NDEBUG
#include <string>
#include <vector>

#include "cafe/Currency.h"
#include "engine/core/Application.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "features/boosts/BoostController.h"
#include "services/adverts/AdController.h"
#include "services/adverts/AdvertPopup.h"
#include "services/adverts/UserPreferences.h"
#include "services/debug/DebugOptions.h"
#include "services/debug/RandomCodeName.h"
#include "shell/GameSettings.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using engine::DebugConsole;
using engine::PlayerPrefs;
using Hollowbean::Currency;
using Hollowbean::GameProgress;

// Starts the cafe as a returning player with consent stored, then works the debug options by name
// and compares each shown value with the service behind it.
class DebugOptionsTest : public CafeTest {
  protected:
    // Progress and consent are stored before loading, so the first-run questions and the tutorial
    // do not stand in the way. Preferences that should count from the start have to be set before
    // this call.
    void StartCafe() {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        StoreAdvertConsent();
        LoadCafe();
        Settle(true);
        Frames(60);
    }
    // Shown values are text; std::stoi throws on one that does not begin with a number, which
    // fails the test.
    static int Number(const std::string& name) { return std::stoi(DebugConsole::Value(name)); }
    static engine::SimulatedAdvertSdk& sdk() { return engine::SimulatedAdvertSdk::Instance(); }
};

TEST_F(DebugOptionsTest, ThePanelOpensFromTheSettingsAndTheBannerStepsAsideWhileItIsOpen) {
    // The preference counts as disabled when never stored, so without this 0 no banner would come
    // at all.
    PlayerPrefs::SetInt(UserPreferences::BannerDisabledKey(), 0);
    StartCafe();
    PopUpManager::Open(PopUpManager::PopUpType::settings);
    auto* settings =
        dynamic_cast<GameSettings*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::settings));
    ASSERT_NE(settings, nullptr);
    settings->OpenDebugConsole();
    EXPECT_TRUE(DebugConsole::IsPanelVisible());
    // The banner's first showing waits for the panel to close.
    AdController::Instance()->ShowBanner();
    // Longer than the 360 frames that are enough for the banner to return below, so it is the open
    // panel that holds it back, not the usual delay.
    Frames(60 * 7);
    EXPECT_FALSE(sdk().bannerVisible());
    ASSERT_TRUE(DebugConsole::Invoke("CloseDebugConsole"));
    // The delay has already run out behind the panel, so one frame after closing is enough.
    Frames(1);
    ASSERT_TRUE(sdk().bannerVisible());

    // Open over a shown banner: hidden, and back on closing (through the banner's usual delay);
    // over a hidden one: it stays hidden.
    DebugConsole::ShowPanel();
    EXPECT_FALSE(sdk().bannerVisible());
    DebugConsole::HidePanel();
    Frames(60 * 6);
    EXPECT_TRUE(sdk().bannerVisible());
    AdController::Instance()->HideBanner();
    DebugConsole::ShowPanel();
    DebugConsole::HidePanel();
    EXPECT_FALSE(sdk().bannerVisible());
}

TEST_F(DebugOptionsTest, EachCheatAddsAndItsShownValueFollows) {
    StartCafe();
    // AddPrestige works on the cafe experience of the current world. A known start of 100 gives
    // 100 + 5000 = 5100 at the end, and the refresh brings this direct change into the shown
    // values.
    GameProgress::SetCafeExperience(100, Hollowbean::GameManager::CurrentWorld());
    DebugConsole::Refresh();
    const struct {
        const char* action;
        const char* value;
        int added;
    } cases[] = {
        {"AddDollars", "Dollars", 100000}, {"AddYens", "Yens", 100000},       {"AddPounds", "Pounds", 100000},
        {"AddYuan", "Yuan", 100000},       {"AddRuble", "Ruble", 100000},     {"AddLira", "Lira", 100000},
        {"AddGems", "Gems", 10000},        {"AddPrestige", "Prestige", 5000}, {"AddFame", "Fame", 200000},
    };
    // None of the options adds euros, so this balance shows that no cheat pays into the wrong
    // currency.
    const int euros = gm()->GetMoneyCurrency(Currency::Euro);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Comparing with the value just before the call keeps the check independent of what the
        // player starts with.
        const int before = Number(c.value);
        ASSERT_TRUE(DebugConsole::Invoke(c.action));
        EXPECT_EQ(Number(c.value), before + c.added);  // told, not polled
    }
    EXPECT_EQ(gm()->GetMoneyCurrency(Currency::Euro), euros);
    EXPECT_EQ(GameProgress::GetCafeExperience(Hollowbean::GameManager::CurrentWorld()), 5100);
}

TEST_F(DebugOptionsTest, BoostsStartOnlyOnTheCafeFloorAndThenClose) {
    StartCafe();
    BoostController* boosts = BoostController::Instance();
    ASSERT_NE(boosts, nullptr);
    gm()->OpenMap();
    Frames(60 * 3);
    ASSERT_TRUE(gm()->IsMap());
    DebugConsole::ShowPanel();
    // On the map the option starts nothing and leaves the panel open; the cases below show both
    // the other way round.
    DebugConsole::Invoke("StartTimeBoost");
    EXPECT_EQ(boosts->boostsStarted(), 0);
    EXPECT_TRUE(DebugConsole::IsPanelVisible());
    gm()->CloseMap();
    Frames(60 * 3);
    ASSERT_FALSE(gm()->IsMap());

    const struct {
        const char* option;
        int definition;  // 0: any of 1 to 3
    } cases[] = {
        {"StartTimeBoost", 1}, {"StartVIPBoost", 2}, {"StartProfitsBoost", 3}, {"StartRandomBoost", 0}};
    int started = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // A started boost closes the panel, so it has to be opened again for each option.
        DebugConsole::ShowPanel();
        ASSERT_TRUE(DebugConsole::Invoke(c.option));
        // The count runs on over the cases, 1 to 4, so each option has to start exactly one boost.
        EXPECT_EQ(boosts->boostsStarted(), ++started);
        // The controller itself starts definition 1 for one its list does not have.
        const int kept = c.definition < int(boosts->BoostsStats_.size()) ? c.definition : 1;
        // With three entries in the list, indices 0 to 2, definition 3 is out of range and 1 is
        // expected; with four it stays 3. The random option has no fixed result, so only its range
        // is checked.
        if (c.definition)
            EXPECT_EQ(boosts->lastStartedIndex(), kept);
        else
            EXPECT_TRUE(boosts->lastStartedIndex() >= 1 && boosts->lastStartedIndex() <= 3);
        EXPECT_FALSE(DebugConsole::IsPanelVisible());
    }
}

TEST_F(DebugOptionsTest, TheAdvertConsentAndPushOptionsReachTheirServices) {
    StartCafe();
    Frames(60);
    DebugConsole::Invoke("ShowMediationDebugger");
    EXPECT_EQ(sdk().CountCalls("ShowMediationDebugger"), 1);
    ASSERT_NE(AdvertPopup::Instance(), nullptr);
    DebugConsole::Invoke("ShowRewardedAd");
    // The source name tells which option made the request, so the two advert options cannot be
    // mistaken for each other.
    EXPECT_EQ(AdvertPopup::Instance()->lastSource(), "TestRewarded");
    DebugConsole::Invoke("ShowInterstitialAd");
    EXPECT_EQ(AdvertPopup::Instance()->lastSource(), "TestInterstitial");
    // Readiness can change without the console being told, so the shown value is brought up to
    // date before it is compared.
    DebugConsole::Refresh();
    EXPECT_EQ(DebugConsole::Value("IsInterstitialAdReady"),
              AdController::Instance()->IsInterstitialAvailable() ? "true" : "false");

    // The banner switch is the stored preference, true when never stored.
    EXPECT_EQ(DebugConsole::Value("BannerDisabled"), "true");
    DebugConsole::SetToggle("BannerDisabled", false);
    // Read with a default of 1, so a 0 can only come from a value that was really stored.
    EXPECT_EQ(PlayerPrefs::GetInt(UserPreferences::BannerDisabledKey(), 1), 0);

    for (const bool restricted : {false, true}) {
        // Written straight to the preferences, past the console, hence the refresh before the
        // shown value is read.
        PlayerPrefs::SetInt(UserPreferences::IsAgeRestrictedUserKey(), restricted);
        DebugConsole::Refresh();
        EXPECT_EQ(DebugConsole::Value("IsAgeRestrictedUser"), restricted ? "true" : "false");
        DebugConsole::Invoke("CheckAgeRestriction");
        // Neither text contains the other, so the line logged in the first pass cannot satisfy the
        // second.
        EXPECT_TRUE(LogHas(restricted ? "User is age restricted (younger than 16)"
                                      : "User is not age restricted (16 or older than 16)"));
    }

    // Nothing may be waiting beforehand, or the check after the call would prove nothing.
    ASSERT_TRUE(engine::LocalNotifications::Pending().empty());
    DebugConsole::Invoke("SendPushNotifications");
    EXPECT_FALSE(engine::LocalNotifications::Pending().empty());
}

TEST_F(DebugOptionsTest, TheCodeNameIsDrawnOncePerBuildAndKept) {
    StartCafe();
    PopUpManager::Open(PopUpManager::PopUpType::settings);  // the label is made with its screen
    const std::string& build = engine::Application::buildGUID();
    ASSERT_FALSE(build.empty());
    // The build's identifier is itself the preference key, so another build finds no stored name
    // under its own.
    const std::string name = PlayerPrefs::GetString(build);
    // The name ends with the first ten characters of the identifier in brackets: a build
    // "0123456789abcdef" would give " (0123456789)".
    ASSERT_NE(name.find(" (" + build.substr(0, 10) + ")"), std::string::npos) << name;
    const auto words = RandomCodeName::BuildAdjectives(), names = RandomCodeName::BuildNouns();
    // The sizes are fixed here, 70 × 63 = 4410 pairs, so a word added or removed has to be matched
    // in these two lines.
    EXPECT_EQ(words.size(), 70u);
    EXPECT_EQ(names.size(), 63u);
    // Everything before the first space, so an adjective made of two words would not be found in
    // the list.
    const std::string adjective = name.substr(0, name.find(' '));
    EXPECT_NE(std::find(words.begin(), words.end(), adjective), words.end());
    auto* label = cafe_test::Find("Screens/PopUps/Settings/Panel/CodeName");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::ui::Text>()->text, name);

    // Another run of the same build shows the same name, even with another seed.
    engine::Random::SeedShared(99);
    LoadCafe();
    Settle(true);
    PopUpManager::Open(PopUpManager::PopUpType::settings);
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetString(build), name);
    EXPECT_EQ(cafe_test::TextAt("Screens/PopUps/Settings/Panel/CodeName")->text, name);
    // With CAFE_SHOT_DIR set, the settings screen with its code name as a tester sees it.
    if (const char* dir = std::getenv("CAFE_SHOT_DIR")) {
        // The backend is built on the resources and the renderer on both, so they are declared in
        // this order and destroyed in reverse.
        engine::RenderResources resources(CAFE_CONTENT_DIR);
        engine::HeadlessRenderBackend backend(resources);
        engine::SceneRenderer renderer(*engine_, resources, backend);
        Frames(30);
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/settings-code-name.png", {1440, 2560}));
    }

    // Without its word lists the name falls back to a fixed one of the same form.
    RandomCodeName bare;
    EXPECT_EQ(bare.BuildCodeName(), "Dzielny Bolek (nieznany)");
}

}  // namespace
#endif
