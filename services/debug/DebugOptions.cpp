/*
 * Fills the debug console with test actions and live readouts, each backed by a method of one
 * shared DebugOptions object. Intitialize builds the option list, hands it to DebugConsole and
 * registers the handler that hides the banner while the panel is up. Methods that work through a
 * controller or manager instance fetch it when called and skip that work if it is null, with
 * readouts giving false or 0. The cheats change a value first and then announce its readout by
 * name, so the console is told after the new value is in place.
 */
#include "services/debug/DebugOptions.h"

#include <memory>
#include <vector>

#include "cafe/Currency.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scenes.h"
#include "engine/platform/AdvertSdk.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "features/boosts/BoostController.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/DDebug.h"
#include "services/adverts/AdController.h"
#include "services/adverts/AdvertPopup.h"
#include "services/adverts/UserPreferences.h"
#include "services/notifications/NotificationsManager.h"

using Hollowbean::Currency;
using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Korvel::Helpers::DDebug;

namespace {
constexpr int kCheatMoney = 100000;
constexpr int kCheatGems = 10000;
constexpr int kCheatPrestige = 5000;
constexpr float kCheatFame = 200000;

// Kept in ProcessState because the banner flag has to last from the event that opens the panel to
// the one that closes it.
struct DebugStatics {
    std::shared_ptr<DebugOptions> options;
    bool wasBannerVisible = false;
};
DebugStatics& S() {
    return engine::ProcessState::Get<DebugStatics>();
}

// The fallback answers for a key that has not been stored; a stored value counts as true when it
// is not zero.
bool PrefBool(const char* key, bool fallback) {
    return engine::PlayerPrefs::GetInt(key, fallback ? 1 : 0) != 0;
}
std::string Text(bool b) {
    return b ? "true" : "false";
}

// A result of 0 can mean an empty balance or that there is no GameManager yet.
int Balance(Currency c) {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetMoneyCurrency(c) : 0;
}
}  // namespace

bool& DebugOptions::WasBannerVisible() {
    return S().wasBannerVisible;
}

void DebugOptions::Intitialize() {
    using Option = engine::DebugConsole::Option;
    using Kind = engine::DebugConsole::Kind;
    // The callbacks below hold their own copies of this pointer, so the object lives as long as an
    // option that calls it. Running Intitialize again makes a new object and a new list.
    auto self = std::make_shared<DebugOptions>();
    S().options = self;
    std::vector<Option> list;
    // The inner callback copies self and fn, since it runs long after this function and its locals
    // are gone. The slots after the kind go by position: action, text reader, toggle getter,
    // toggle setter. Empty braces mark the ones an option does not use.
    auto action = [&](const char* category, const char* name, void (DebugOptions::*fn)()) {
        list.push_back({category, name, Kind::Action, [self, fn] { (self.get()->*fn)(); }, {}, {}, {}});
    };
    auto readBool = [&](const char* category, const char* name, bool (DebugOptions::*fn)() const) {
        list.push_back(
            {category, name, Kind::ReadOnly, {}, [self, fn] { return Text((self.get()->*fn)()); }, {}, {}});
    };
    // Takes a const int method and turns its result into text at each read, so the console gets
    // the current value, not the one from registration.
    auto readInt = [&](const char* category, const char* name, int (DebugOptions::*fn)() const) {
        list.push_back({category,
                        name,
                        Kind::ReadOnly,
                        {},
                        [self, fn] { return std::to_string((self.get()->*fn)()); },
                        {},
                        {}});
    };
    action("Adverts", "ShowInterstitialAd", &DebugOptions::ShowInterstitialAd);
    action("Adverts", "ShowRewardedAd", &DebugOptions::ShowRewardedAd);
    action("Adverts", "TryToLoadInterstitialAd", &DebugOptions::TryToLoadInterstitialAd);
    action("Adverts", "ShowMediationDebugger", &DebugOptions::ShowMediationDebugger);
    readBool("Adverts", "IsInterstitialAdReady", &DebugOptions::IsInterstitialAdReady);
    readBool("Adverts", "IsRewardedAdReady", &DebugOptions::IsRewardedAdReady);
    action("Adverts", "ShowNoInternetConnectionPopUp", &DebugOptions::ShowNoInternetConnectionPopUp);
    action("Adverts", "HideNoInternetConnectionPopUp", &DebugOptions::HideNoInternetConnectionPopUp);
    action("Adverts", "ShowBanner", &DebugOptions::ShowBanner);
    action("Adverts", "HideBanner", &DebugOptions::HideBanner);
    // Written out in full because it is the one option that needs both a getter and a setter. The
    // explicit bool call picks the writing overload of BannerDisabled.
    list.push_back({"Adverts",
                    "BannerDisabled",
                    Kind::Toggle,
                    {},
                    {},
                    [self] { return self->BannerDisabled(); },
                    [self](bool v) { self->BannerDisabled(v); }});
    readBool("Consent", "UserConsent", &DebugOptions::UserConsent);
    readBool("Consent", "IsAgeRestrictedUser", &DebugOptions::IsAgeRestrictedUser);
    readBool("Consent", "IsUserAgeVerified", &DebugOptions::IsUserAgeVerified);
    action("Consent", "CheckAgeRestriction", &DebugOptions::CheckAgeRestriction);
    action("Notifications", "SendPushNotifications", &DebugOptions::SendPushNotifications);
    action("Cheats", "AddDollars", &DebugOptions::AddDollars);
    // The name given here has to match the string AddDollars passes to OnPropertyChanged. The same
    // pairing holds for the other cheat readouts below.
    readInt("Cheats", "Dollars", &DebugOptions::Dollars);
    action("Cheats", "AddYens", &DebugOptions::AddYens);
    readInt("Cheats", "Yens", &DebugOptions::Yens);
    action("Cheats", "AddPounds", &DebugOptions::AddPounds);
    readInt("Cheats", "Pounds", &DebugOptions::Pounds);
    action("Cheats", "AddYuan", &DebugOptions::AddYuan);
    readInt("Cheats", "Yuan", &DebugOptions::Yuan);
    action("Cheats", "AddRuble", &DebugOptions::AddRuble);
    readInt("Cheats", "Ruble", &DebugOptions::Ruble);
    action("Cheats", "AddLira", &DebugOptions::AddLira);
    readInt("Cheats", "Lira", &DebugOptions::Lira);
    action("Cheats", "AddGems", &DebugOptions::AddGems);
    readInt("Cheats", "Gems", &DebugOptions::Gems);
    action("Cheats", "AddPrestige", &DebugOptions::AddPrestige);
    readInt("Cheats", "Prestige", &DebugOptions::Prestige);
    action("Cheats", "AddFame", &DebugOptions::AddFame);
    readInt("Cheats", "Fame", &DebugOptions::Fame);
    action("Boosts", "StartTimeBoost", &DebugOptions::StartTimeBoost);
    action("Boosts", "StartVIPBoost", &DebugOptions::StartVIPBoost);
    action("Boosts", "StartProfitsBoost", &DebugOptions::StartProfitsBoost);
    action("Boosts", "StartRandomBoost", &DebugOptions::StartRandomBoost);
    action("Console", "CloseDebugConsole", &DebugOptions::CloseDebugConsole);
    // The list is moved away here, so further options must be added above this line.
    engine::DebugConsole::SetOptions(std::move(list));
    engine::DebugConsole::AddVisibilityListener("DebugOptions", &DebugOptions::OnPanelVisibilityChanged);
}

// Remembers the banner's state on opening and puts it back on closing. A banner on screen sets the
// flag to true and is hidden, then shown again when the panel goes; one that was already hidden
// stays hidden. Without an AdController the flag keeps its earlier value.
void DebugOptions::OnPanelVisibilityChanged(bool visible) {
    AdController* ads = AdController::Instance();
    if (!ads) return;
    if (visible) {
        // Has to be read before HideBanner below, or the flag would record the hidden state this
        // handler itself causes.
        WasBannerVisible() = !ads->IsBannerHidden();
        ads->HideBanner();
    } else if (WasBannerVisible()) {
        ads->ShowBanner();
    } else {
        ads->HideBanner();
    }
}

void DebugOptions::OnPropertyChanged(const std::string& name) {
    engine::DebugConsole::PropertyChanged(name);
}

// ---- adverts ----

void DebugOptions::ShowInterstitialAd() {
    // Goes through AdvertPopup rather than calling the controller directly; the controller is
    // looked up merely to confirm it exists.
    if (AdController::Instance())
        AdvertPopup::Request(AdvertPopup::Type::interstitial, "TestInterstitial", {});
}
void DebugOptions::ShowRewardedAd() {
    if (AdController::Instance()) AdvertPopup::Request(AdvertPopup::Type::rewarded, "TestRewarded", {});
}
void DebugOptions::TryToLoadInterstitialAd() {
    if (AdController* ads = AdController::Instance()) ads->LoadInterstitial();
}
void DebugOptions::ShowMediationDebugger() {
    engine::AdvertSdk::Current().ShowMediationDebugger();
}
bool DebugOptions::IsInterstitialAdReady() const {
    AdController* ads = AdController::Instance();
    return ads && ads->IsInterstitialAvailable();
}
bool DebugOptions::IsRewardedAdReady() const {
    const AdController* ads = AdController::Instance();
    return ads && ads->IsRewardedLoaded();
}
void DebugOptions::ShowNoInternetConnectionPopUp() {
    DDebug::LogWarning("The no-internet popup is not available yet", "Debug");
}
void DebugOptions::HideNoInternetConnectionPopUp() {
    DDebug::LogWarning("The no-internet popup is not available yet", "Debug");
}
void DebugOptions::ShowBanner() {
    if (AdController* ads = AdController::Instance()) ads->ShowBanner();
}
void DebugOptions::HideBanner() {
    if (AdController* ads = AdController::Instance()) ads->HideBanner();
}
bool DebugOptions::BannerDisabled() const {
    // The fallback is true, so the banner reads as disabled until a value has been stored, unlike
    // the consent and age flags below, which start as false.
    return PrefBool(UserPreferences::BannerDisabledKey(), true);
}
void DebugOptions::BannerDisabled(bool value) {
    // Changes the stored preference alone; no call to AdController is made here to show or hide a
    // banner.
    engine::PlayerPrefs::SetInt(UserPreferences::BannerDisabledKey(), value ? 1 : 0);
}
bool DebugOptions::UserConsent() const {
    // Reads the stored key itself, so it answers even when there is no AdController, which is what
    // the consent flow asks.
    return PrefBool(UserPreferences::UserConsentKey(), false);
}
// Shares its key with AgeVerification, so an answer given on the age panel shows up here.
bool DebugOptions::IsAgeRestrictedUser() const {
    return PrefBool(UserPreferences::IsAgeRestrictedUserKey(), false);
}
bool DebugOptions::IsUserAgeVerified() const {
    return PrefBool(UserPreferences::IsUserAgeVerifiedKey(), false);
}
void DebugOptions::CheckAgeRestriction() {
    // A player who has not answered yet gets the second message, because the missing key reads as
    // false.
    if (IsAgeRestrictedUser())
        DDebug::Log("User is age restricted (younger than 16)");
    else
        DDebug::Log("User is not age restricted (16 or older than 16)");
}
void DebugOptions::SendPushNotifications() {
    CaffeeReferences* refs = CaffeeReferences::Instance();
    // Either a missing CaffeeReferences or a missing manager ends in a null pointer here, and
    // nothing is sent.
    if (::NotificationsManager* n = refs ? refs->NotificationsManager() : nullptr) n->SendNotifications();
}
void DebugOptions::CloseDebugConsole() {
    engine::DebugConsole::HidePanel();
}

// ---- cheats ----

namespace {
// Adds the same 100000 units whatever the currency. Without a GameManager nothing is added, yet
// the callers still announce the readout, which then shows 0.
void AddMoney(Currency c) {
    if (GameManager* gm = GameManager::Instance()) gm->AddMoney(kCheatMoney, c);
}
}  // namespace

void DebugOptions::AddDollars() {
    AddMoney(Currency::Dollar);
    OnPropertyChanged("Dollars");
}
void DebugOptions::AddYens() {
    AddMoney(Currency::Yen);
    OnPropertyChanged("Yens");
}
void DebugOptions::AddPounds() {
    AddMoney(Currency::Pound);
    OnPropertyChanged("Pounds");
}
void DebugOptions::AddYuan() {
    AddMoney(Currency::Yuan);
    OnPropertyChanged("Yuan");
}
void DebugOptions::AddRuble() {
    AddMoney(Currency::Ruble);
    OnPropertyChanged("Ruble");
}
void DebugOptions::AddLira() {
    AddMoney(Currency::Lira);
    OnPropertyChanged("Lira");
}
void DebugOptions::AddGems() {
    if (GameManager* gm = GameManager::Instance()) gm->AddGems(kCheatGems);
    OnPropertyChanged("Gems");
}
void DebugOptions::AddPrestige() {
    // The town is read once, so the value is taken from and written back to the same one. An
    // experience of 1200 becomes 6200.
    const int town = GameManager::CurrentWorld();
    GameProgress::SetCafeExperience(GameProgress::GetCafeExperience(town) + kCheatPrestige, town);
    OnPropertyChanged("Prestige");
}
void DebugOptions::AddFame() {
    // The accessor gives a reference, so this raises the live value in place; the next line then
    // saves that new total. A fame of 1500 becomes 201500 in both.
    GameManager::fameExp() += kCheatFame;
    GameProgress::SetCafeFame(GameManager::fameExp());
    OnPropertyChanged("Fame");
}
int DebugOptions::Dollars() const {
    return Balance(Currency::Dollar);
}
int DebugOptions::Yens() const {
    return Balance(Currency::Yen);
}
int DebugOptions::Pounds() const {
    return Balance(Currency::Pound);
}
int DebugOptions::Yuan() const {
    return Balance(Currency::Yuan);
}
int DebugOptions::Ruble() const {
    return Balance(Currency::Ruble);
}
int DebugOptions::Lira() const {
    return Balance(Currency::Lira);
}
int DebugOptions::Gems() const {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GemsAmount() : 0;
}
int DebugOptions::Prestige() const {
    return GameProgress::GetCafeExperience(GameManager::CurrentWorld());
}
int DebugOptions::Fame() const {
    // The cast drops any fraction, so 1500.75 would be shown as 1500.
    return static_cast<int>(GameManager::fameExp());
}

// ---- boosts ----

void DebugOptions::StartBoost(int definition) {
    const GameManager* gm = GameManager::Instance();
    BoostController* boosts = BoostController::Instance();
    // A boost starts only inside the cafe scene, off the map, with both objects present. The null
    // test on gm must come before IsMap. When a condition fails the panel stays open, and it is
    // hidden only after a boost has been handed to the controller.
    if (!gm || gm->IsMap() || engine::SceneManager::GetActiveScene().name != "Caffeteria" || !boosts) return;
    boosts->StartBoost(definition);
    engine::DebugConsole::HidePanel();
}
void DebugOptions::StartTimeBoost() {
    // The numbers 1, 2 and 3 used by these actions are passed on unchanged as the controller's
    // boost definition.
    StartBoost(1);
}
void DebugOptions::StartVIPBoost() {
    StartBoost(2);
}
void DebugOptions::StartProfitsBoost() {
    StartBoost(3);
}
void DebugOptions::StartRandomBoost() {
    // The draw is made before StartBoost checks anything, so the shared generator advances even
    // when the boost is then refused.
    StartBoost(engine::Random::Shared().Range(1, 4));
}
