/*
 * Boots the café scene and carries its session from the first frame to the exit. Awake settles the
 * single instance, the town order and the remote prices, on which everything indexed by town
 * depends. Start then loads money, pools and tables and picks one of three paths: first visit,
 * return or reset. Update speeds up the first seating, handles the back key and keeps the leaving
 * time fresh, while the pause and quit handlers store the rest. Other components can wait for the
 * instance through WaitForGameManager.
 */
#include "cafe/GameManager.h"
#include "cafe/ChangeShopButton.h"
#include "cafe/PickupItemInput.h"

#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeCustomer.h"
#include "cafe/CoffeeDecoration.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"
#include "cafe/CoffeeTable.h"
#include "cafe/CoffeeWaitress.h"
#include "cafe/GameProgress.h"
#include "cafe/SpawnerScript.h"
#include "cafe/SplineWalker.h"
#include "cafe/UIUpgradeButton.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/boosts/BoostController.h"
#include "features/daily/CakeShop.h"
#include "features/daily/CoffeeToGo.h"
#include "features/map/Cantor.h"
#include "features/rewards/GetRewardPopUp.h"
#include "features/rewards/IdleEarnPopup.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/TownsUnlockBoundsRecords.h"
#include "features/towns/WorldsManager.h"
#include "features/tutorials/TutorialScript.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/CloudServicesManager.h"
#include "foundation/PoolController.h"
#include "foundation/PopUpManager.h"
#include "foundation/RoutineRunner.h"
#include "services/consent/Agreements.h"
#ifndef NDEBUG
#include "services/debug/DebugOptions.h"
#endif
#include "shell/AudioManager.h"
#include "shell/ChangeableAssetPlace.h"
#include "shell/OpenGame.h"
#include "shell/QualityAutoSwitcher.h"
#include "shell/ScreenAdaptation.h"

namespace Hollowbean {

// Methods are listed here under their own names. Start also passes "OpenMap" and "CloseMap" to
// Invoke as strings, so a rename has to be carried into those calls too.
ENGINE_DESCRIBE(GameManager, engine::Component, ENGINE_FIELD(AudioManagerTemplate_), ENGINE_FIELD(Tutorial_),
                ENGINE_FIELD(IdleMoneyPopup_), ENGINE_FIELD(MainCamera_), ENGINE_FIELD(TownName_),
                ENGINE_FIELD(isMap_), ENGINE_FIELD(CurrentSpawner_), ENGINE_FIELD(CurrentCoffeeShop_),
                ENGINE_FIELD(CoffeeGenerator_), ENGINE_FIELD(CoffeeBar_), ENGINE_FIELD(MoneyAmount_),
                ENGINE_FIELD(GemsAmount_), ENGINE_FIELD(AddMoneyDurationTime_),
                ENGINE_FIELD(SpendMoneyDurationTime_), ENGINE_FIELD(TablleMoneyToCoinsCurve_),
                ENGINE_FIELD(MoneyIconAnimator_), ENGINE_FIELD(GemsIconAnimator_), ENGINE_FIELD(LikeButton_),
                ENGINE_FIELD(BarImage_), ENGINE_FIELD(SeatPurchase_), ENGINE_FIELD(WaitressUpgrade_),
                ENGINE_FIELD(GeneratorUpgrade_), ENGINE_FIELD(ManagerUpgrade_),
                ENGINE_FIELD(UpgradeAnimator_), ENGINE_FIELD(minSecsToIdle_),
                ENGINE_FIELD(IdleMoneyToCoinsCurve_), ENGINE_FIELD(PickupInput_),
                ENGINE_FIELD(BoostController_), ENGINE_FIELD(CameraSizeForMap_), ENGINE_FIELD(mapGlobe_),
                ENGINE_FIELD(MapUI_), ENGINE_FIELD(TownList_), ENGINE_FIELD(TownPositionTemplate_),
                ENGINE_FIELD(ChangeShopButtonNext_), ENGINE_FIELD(ChangeShopButtonPrevious_),
                ENGINE_METHOD(Evt_UpgradeWaitress), ENGINE_METHOD(Evt_UpgradeGenerator),
                ENGINE_METHOD(Evt_UpgradeTapBoost), ENGINE_METHOD(Evt_UpgradeManager),
                ENGINE_METHOD(Evt_BuyNextSeat), ENGINE_METHOD(OpenMap), ENGINE_METHOD(CloseMap),
                ENGINE_METHOD(ChooseTown), ENGINE_METHOD(PickTown), ENGINE_METHOD(Evt_WelcomePopupClosed),
                ENGINE_METHOD(ResetProgress), ENGINE_METHOD(BackButtonClose))

namespace {
const char* CurrencyName(int c) {
    // Indexed by the numeric value of Currency, so the order must match the enum: 4 gives "Gem". A
    // value outside 0 to 7 gives "?".
    static const char* names[] = {"Dollar", "Yen", "Pound", "Yuan", "Gem", "Ruble", "Lira", "Euro"};
    return c >= 0 && c < 8 ? names[c] : "?";
}
}  // namespace

GameManager::Statics& GameManager::S() {
    return engine::ProcessState::Get<Statics>();
}

Hollowbean::WorldsManager* GameManager::WorldsManager() const {
    return worldsManager_.get();
}
Hollowbean::AudioManager* GameManager::AudioManager() const {
    return audioManager_.get();
}

void GameManager::SetAudioManager(Hollowbean::AudioManager* manager) {
    audioManager_ = manager;
}

bool GameManager::IsTutorialFinished() const {
    return GameProgress::IsTutorialFinished();
}
bool GameManager::IsPrestigeTutorialFinished() const {
    return GameProgress::IsPrestigeTutorialFinished();
}
bool GameManager::IsBoostTutorialRunning() const {
    const ::BoostController* boosts = ::BoostController::Instance();
    // Without a boost controller no boost tutorial counts as running.
    return boosts && boosts->IsBoostTutorialInProgress_();
}
void GameManager::set_IsTutorialStarted(bool value) {
    isTutorialStarted_ = value;
    // The machine receives the opposite value: a started tutorial switches its pot and boost off,
    // a finished one switches them on.
    if (Hollowbean::CoffeeGenerator* machine = CoffeeGenerator_.get())
        machine->SwitchActivePotAndBoost(!value);
}

void GameManager::SetUIVisible(bool state) {
    if (Hollowbean::CoffeeGenerator* machine = CoffeeGenerator_.get())
        machine->gameObject()->SetActive(state);
    // The buttons are held by handle and any of them may be missing, so each one is tested before
    // use.
    for (const auto* button : {&ManagerUpgrade_, &GeneratorUpgrade_, &WaitressUpgrade_, &SeatPurchase_})
        if (UIUpgradeButton* b = button->get()) b->SetVisibleAndEnable(state);
}

// ---- creation ----

void GameManager::Awake() {
    CloudServicesManager::EndTimeForLoadRemoteConfig();
    // Looked up on the manager's own object. It may be missing, which is why the later steps test
    // it before use.
    worldsManager_ = gameObject()->GetComponent<Hollowbean::WorldsManager>();
#ifndef NDEBUG
    DebugOptions::Intitialize();
#endif
    if (!Instance()) {
        S().Instance = this;
    } else {
        engine::Destroy(gameObject());  // the first instance stays; the remaining steps still run
    }

    // The town order first, so that old balances migrate into the slots the wallet reads back.
    const std::string order = CloudServicesManager::GetConfigValue("WorldOrder").StringValue();
    WorldsOrder_ = TownsUnlockBounds{};
    // FromJsonText returns an error text, empty on success. A text that parses but lists no towns
    // is refused as well, since the game cannot run on an empty order.
    if (!engine::FromJsonText(order, WorldsOrder_).empty() || WorldsOrder_.Values.empty()) {
        engine::Log::Error("WorldOrder could not be read, the built-in town order is used: " + order);
        // The built-in order is read into the same object, so the sort below does not care where
        // the order came from.
        engine::FromJsonText(CloudServicesManager::Defaults().at("WorldOrder").StringValue(), WorldsOrder_);
    }
    if (worldsManager_ && worldsManager_->AllWorlds()) {
        // Sorting comes before any access by town index, because the index of a town is its place
        // in this order.
        worldsManager_->AllWorlds()->SortWorlds(WorldsOrder_);
        // A remote order shorter than the stored town's index: the first town plays, the stored
        // town's progress stays under its index for an order that lists it again.
        const int towns = static_cast<int>(worldsManager_->Worlds().size());
        // Valid indices run from 0 to towns - 1, so with 4 towns a stored 4 already falls back to
        // town 0.
        if (GameProgress::CurrentCafe() >= towns) {
            engine::Log::Error("town " + std::to_string(GameProgress::CurrentCafe()) +
                               " is not in the play order of " + std::to_string(towns) +
                               " towns; town 0 is used");
            GameProgress::set_CurrentCafe(0);
        }
    }
    CheckOldVersion();

    if (CloudServicesManager::GetConfigValue("CoffeePriceFromRemote").BooleanValue() && worldsManager_) {
        CoffeePrices prices;
        const std::string text = CloudServicesManager::GetConfigValue("CoffeePrices").StringValue();
        // A text that cannot be read is logged and changes nothing: every town keeps the price it
        // has.
        if (!engine::FromJsonText(text, prices).empty()) {
            engine::Log::Error("CoffeePrices could not be read: " + text);
        } else {
            const int towns = static_cast<int>(worldsManager_->AllWorlds()->WorldsInfo().size());
            // Both loops stop at the shorter of the remote list and the game's own. With 3 remote
            // towns and 5 in the game, towns 0 to 2 get new prices and the other two keep theirs;
            // surplus remote entries are ignored.
            for (int i = 0; i < static_cast<int>(prices.World.size()) && i < towns; ++i) {
                const int levels = static_cast<int>(worldsManager_->GetPrestigeElement(i).WorldData().size());
                for (int p = 0; p < static_cast<int>(prices.World[i].Prestige.size()) && p < levels; ++p)
                    worldsManager_->GetWorldData(i, p)->set_RemoteCoffePrice(prices.World[i].Prestige[p]);
            }
        }
    }

    OpenGame::HideElements();
    // The multiplier is set before it is read back two lines below; in the other order the session
    // would start with the earlier value.
    GameProgress::SetCafeFameMultiplier();
    // From here on the fame is held in memory. The pause and quit handlers write it back.
    fameExp() = GameProgress::GetCafeFame();
    fameMultiplier() = GameProgress::GetCafeFameMultiplier();
}

// Moves balances stored by currency number into slots numbered by town. For each currency c the
// value under "MoneyAmounts" plus c goes to the slot of town t, which Cantor supplies. The log
// line is written for all eight currencies, with 0 where no old balance exists.
void GameManager::CheckOldVersion() {
    for (int c = 0; c < 8; ++c) {
        const int t = Cantor::CurrencyToWorldId(static_cast<Currency>(c));
        const std::string oldKey = "MoneyAmounts" + std::to_string(c);
        engine::Log::Info(std::to_string(engine::PlayerPrefs::GetInt(oldKey, 0)) + " from " +
                          CurrencyName(c) + "    ==> " + std::to_string(t));
        // The key is tested rather than the amount, so a stored zero is moved too. Deleting the
        // key afterwards makes the move happen once; otherwise the next start would overwrite the
        // current balance with the old one.
        if (engine::PlayerPrefs::HasKey(oldKey)) {
            engine::PlayerPrefs::SetInt(GameProgress::MoneyAmounts + std::to_string(t),
                                        engine::PlayerPrefs::GetInt(oldKey));
            engine::PlayerPrefs::DeleteKey(oldKey);
        }
    }
}

// ---- first frame ----

void GameManager::Start() {
    // 1. Keep the screen awake: the desktop never sleeps a window that is in use.
    GameStatistics::Load();
    if (AudioManagerTemplate_) {
        engine::Instantiate(AudioManagerTemplate_.get());
        // Instantiate's result is not kept. audioManager_ is filled through SetAudioManager, so it
        // is tested again here before the settings are applied.
        if (audioManager_) audioManager_->SetGameSettings();
    }
    // Awake has already replaced a stored town that is outside the play order, so this index is
    // valid for the steps below.
    CurrentWorld() = GameProgress::CurrentCafe();
    if (auto* cake = CakeShop::Instance()) {
        cake->CalculateTimeForPrize();
        cake->SetTextureCakeShop();
    }
    if (auto* ctg = CoffeeToGo::Instance()) ctg->SetTexturesCTG();
    LoadWorldBasedUIVisuals();
    // Runs before the start path is chosen, so the idle earnings and pending rewards of a
    // returning player meet a loaded wallet.
    LoadGame();
    if (IdleMoneyPopup_) IdleMoneyPopup_->gameObject()->SetActive(false);

    // Both flags are read before the branches, which change them: the first marks the town as
    // visited and the last deletes the progress.
    const bool visited = GameProgress::GetWorldVisitedBefore();
    const bool finished = GameProgress::IsTutorialFinished();
    if (!visited) {
        startPath_ = StartPath::FirstVisit;
        if (!isMap_) {
            if (finished)
                StartCoroutine(WaitForTutorialThenWelcome());
            else
                StartCoroutine(ShowAgreementsBeforeWelcome());
        }
        GameProgress::SetWorldVisitedBefore();
    } else if (finished || !Tutorial_) {
        // A visited town counts as a return when the onboarding is finished, or when the scene has
        // no tutorial to finish. Visited, unfinished and with a tutorial present leads to the
        // reset below.
        startPath_ = StartPath::Return;
        if (!isMap_) engine::PlayerPrefs::SetInt("WasAdOpened", 0);
        CheckForIdle();
        const int money = GameProgress::GetRewardMoneyToClaim();
        const int gems = GameProgress::GetRewardGemsToClaim();
        // Either amount is enough, so a reward of gems alone is still handed out.
        if (money > 0 || gems > 0) {
            // A reward saved with its own currency goes through the overload that takes one;
            // otherwise the currency is left out of the call.
            const int mode = GameProgress::GetRewardModeToClaim();
            if (GameProgress::IsRewardCurrencyDefined())
                GetRewardPopUp::GiveReward(money, static_cast<int>(GameProgress::GetRewardCurrency()), gems,
                                           mode, true);
            else
                GetRewardPopUp::GiveReward(money, gems, mode, true);
        }
    } else {
        // A visited town whose onboarding was left unfinished: start over. The reload comes at the end
        // of the frame, so the steps below still run once. The first town, because the progress of
        // every other town (its unlock among it) has just been deleted.
        startPath_ = StartPath::Reset;
        GameProgress::ResetProgress();
        GameProgress::set_CurrentCafe(0);
        CurrentWorld() = 0;
        engine::Time::set_timeScale(1);
        LoadScene(SceneType::Caffeteria);
    }

    // Indexed by the numeric value of StartPath, so a new path needs its text at the matching
    // place.
    static const char* paths[] = {"none", "first visit", "return", "reset"};
    engine::Log::Info(std::string("café start: ") + paths[static_cast<int>(startPath_)] + " of town " +
                      std::to_string(CurrentWorld()));
    Hollowbean::AudioManager::PlayMusic(Hollowbean::AudioClips::BackgroundMusic());
    if (TownName_ && worldsManager_) {
        // Through its term, so that the name follows a change of language (and takes its font).
        const World* town = worldsManager_->GetWorld(-1);
        auto* localized = TownName_->gameObject()->GetComponent<engine::LocalizedText>();
        if (localized && !town->WorldNameTerm().empty())
            localized->SetTerm(town->WorldNameTerm());
        else
            TownName_->text = town->WorldName();
    }
    // Set together with the routine below. While it is true, Update gives every customer a walk of
    // 0.01 seconds; the routine clears it when its wait is over.
    setCustomersOnSeet_ = true;
    StartCoroutine(SetCustomersOnSits(3));
    if (MainCamera_) MainCamera_->orthographicSize = 13.6f;
    if (isMap_) Invoke("OpenMap", 0.5f);
    ChangeableAssetPlace::UpdateAll(CurrentWorld());
    if (isMap_) OpenMap();
    if (worldsManager_) {
        WorldData* data = worldsManager_->GetWorldData(-1, -1);
        // Keeps the last valid index rather than the count: 6 upgrades give 5, and an empty list
        // gives -1.
        seatsUpgradesLength_ = static_cast<int>(data->SeatsUpgrades().size()) - 1;
        tapBoostsUpgradesLength_ = static_cast<int>(data->TapBoostUpgrades().size()) - 1;
    }
    Invoke("OpenMap", 0.2f);
    Invoke("CloseMap", 0.5f);
    GameSettings::UpdateLanguageFonts();
    GameSettings::RefreshAllGameFonts(false);
    ScaleThisForBaner::UpdateBanner();
    // The frame-rate check, once, 4 s into the café.
    if (CaffeeReferences* refs = CaffeeReferences::Instance(); refs && refs->QualityAutoSwitcher())
        RoutineRunner::Start(refs->QualityAutoSwitcher()->StartSoon());
}

void GameManager::LoadWorldBasedUIVisuals() {
    if (!worldsManager_ || !BarImage_) return;
    const std::string& bar = worldsManager_->GetWorld(-1)->BarSprite();
    // A town without a bar sprite keeps the image set in the scene.
    if (!bar.empty()) BarImage_->sprite = bar;
}

void GameManager::LoadGame() {
    InitMoney();
    // The pools must be complete before the tables and the saved waitresses are loaded from them.
    CoffeeShop* shop = CurrentCoffeeShop();
    // The shop's own pool controller comes first, and the scene is searched only when the shop or
    // its controller is missing. Without either, loading goes on with no pools started.
    Korvel::Pooling::PoolController* pools = shop ? shop->PoolingController() : nullptr;
    if (!pools) pools = engine::FindObjectOfType<Korvel::Pooling::PoolController>();
    if (pools) pools->StartPools();
    SetNextWorldButtonPrice();
    if (shop) shop->LoadTables();
    if (CoffeeBar* bar = CoffeeBar_.get()) bar->SetupSavedUpgrades();
}

engine::Routine GameManager::SetCustomersOnSits(float seconds) {
    // Game time runs at double speed during the seating, so the 3 seconds passed by Start last
    // about 1.5 real seconds.
    engine::Time::set_timeScale(2);
    co_await engine::WaitForSeconds(seconds);
    engine::Time::set_timeScale(1);
    // Cleared before the normal walking time is restored; if it stayed set, the next Update would
    // put 0.01 back.
    setCustomersOnSeet_ = false;
    const CoffeeShop* shop = CurrentCoffeeShop();
    SetCustomerWalkingTime(shop ? shop->CustomerDuration() : 5.0f);
}

// Writes the time to the customer and also to its spline walker, so that a walker already in place
// follows the change. Entries whose customer is gone are skipped.
void GameManager::SetCustomerWalkingTime(float seconds) {
    for (const auto& handle : CoffeeCustomer::CUSTOMERS()) {
        CoffeeCustomer* customer = handle.get();
        if (!customer) continue;
        customer->set_WalkingInTime(seconds);
        if (SplineWalker* walker = customer->SplineWalker_.get()) walker->duration = seconds;
    }
}

engine::Routine GameManager::ShowAgreementsBeforeWelcome() {
    // The references may not exist yet when Start launches this routine, and the next line uses
    // them without a test.
    co_await engine::WaitUntil([] { return CaffeeReferences::Instance() != nullptr; });
    // When there are agreements to show, the welcome popup is not opened from here; it opens
    // directly only without them.
    if (auto* agreements = CaffeeReferences::Instance()->Agreements())
        StartCoroutine(agreements->ShowAgreements());
    else
        PopUpManager::Open(PopUpManager::PopUpType::welcome);
}

engine::Routine GameManager::WaitForTutorialThenWelcome() {
    // The welcome opens on the next frame; it does not wait for a tutorial object, which a scene
    // may not have (waiting for it would never end).
    co_await engine::NextFrame();
    PopUpManager::Open(PopUpManager::PopUpType::welcome);
}

void GameManager::Evt_WelcomePopupClosed() {
    TutorialAfterWelcomePopUp();
}

void GameManager::TutorialAfterWelcomePopUp() {
    // A scene without a tutorial simply goes on once the welcome is closed.
    if (Tutorial_) Tutorial_->StartTutorial();
}

void GameManager::ResetProgress() {
    GameProgress::ResetProgress();
}

// ---- every frame ----

void GameManager::Update() {
    // The start-up seating: customers who walk in now are at their seats on the next frame.
    if (setCustomersOnSeet_) SetCustomerWalkingTime(0.01f);
    // The modifier climbs by 1/120 a frame, so from 0 it takes 120 frames to reach 1, about 2
    // seconds at 60 frames a second. It counts frames, not time. The clamp stops it at exactly 1,
    // and the frame after that clears the flag.
    if (slowDown_) {
        if (timeModifier_ < 1)
            timeModifier_ = std::clamp(timeModifier_ + 0.008333334f, timeModifier_, 1.0f);
        else
            slowDown_ = false;
    }
    if (engine::Input::backKeyDown()) BackButtonClose();
    KeepLeavingCurrent();
}

// Keeps the last town and the leaving time current during play, so a process that ends without a
// pause or quit call still leaves a recent record.
void GameManager::KeepLeavingCurrent() {
    GameProgress::SetLastCity(GameProgress::CurrentCafe());
    // Until the onboarding is finished no leaving time is written, the same rule as in
    // OnApplicationPause.
    if (!GameProgress::IsTutorialFinished()) return;
    const engine::DateTime now = engine::DateTimeNow();
    // Once a second is close enough, and keeps the store from committing every frame.
    const double since = (now - leavingWritten_).TotalSeconds();
    // A negative difference means the clock was set back. Writing at once then matters: after a
    // step back of an hour the difference is -3600, and without the lower bound nothing would be
    // written until the clock had caught up.
    if (since >= 0 && since < 1) return;
    leavingWritten_ = now;
    SetIdleEarningDateTime(false);
}

void GameManager::BackButtonClose() {
    // One press closes one layer: an open popup takes it first, and the map closes only when no
    // popup is left.
    if (PopUpManager::HowManyPopUpsOpen() > 0)
        PopUpManager::BackButtonClose();
    else if (isMap_)
        CloseMap();
}

// ---- pause, resume, quit ----

void GameManager::OnApplicationPause(bool pause) {
    // The fame is stored on pausing and on resuming alike.
    GameProgress::SetCafeFame(fameExp());
    // The leaving time and the statistics are written only on the way out, so resuming does not
    // stamp a new leaving time here.
    if (pause) {
        if (GameProgress::IsTutorialFinished()) SetIdleEarningDateTime();
        GameStatistics::Save();
    }
    GameProgress::SetLastCity(GameProgress::CurrentCafe());
    CustomAnalytics::SendEvent(CustomAnalytics::EventType::ExitGame);
}

// No leaving time is written here; the last one from KeepLeavingCurrent is normally no more than
// about a second old.
void GameManager::OnApplicationQuit() {
    GameProgress::SetLastCity(GameProgress::CurrentCafe());
    GameStatistics::Save();
    CustomAnalytics::SendEvent(CustomAnalytics::EventType::ExitGame);
    GameProgress::SetCafeFame(fameExp());
}

// ---- scenes and waiting ----

engine::Routine GameManager::WaitForGM(std::function<void()> callback) {
    // The condition is static and captures nothing, so it can be checked before any manager
    // exists.
    co_await engine::WaitUntil([] { return Instance() != nullptr; });
    if (callback) callback();
}

void GameManager::WaitForGameManager(engine::Component* objToCallFrom,
                                     std::function<void()> OnGameManagerLoaded) {
    // The routine runs on the calling component, because the manager it waits for cannot host it
    // yet. With a null caller nothing is started and the callback is dropped.
    if (objToCallFrom) objToCallFrom->StartCoroutine(WaitForGM(std::move(OnGameManagerLoaded)));
}

void GameManager::LoadScene(SceneType type) {
    // The enum values are the build indices themselves, so Caffeteria loads scene 1. Reordering
    // the scenes in the build means changing SceneType as well.
    engine::SceneManager::LoadScene(static_cast<int>(type));
}

std::shared_ptr<engine::AsyncOperation> GameManager::LoadSceneAsync(SceneType type) {
    // The caller gets the running operation back and can follow the load through it.
    return engine::SceneManager::LoadSceneAsync(static_cast<int>(type));
}

}  // namespace Hollowbean
