/*
 * Swaps the café floor for the world map and back, builds the list of towns, and moves the player
 * to another town's café. Opening and closing each have a gate, which decides whether the switch
 * may start, and an actions method, which does the work either at once or behind the clouds.
 * isMapLoading_ blocks both gates while the clouds move, and mapPreloaded_ marks that the map has
 * been closed once, after which the cloud transition is used. Choosing a town leads through an
 * optional gem purchase to a scene load, where the old café's progress must be saved before the
 * current town changes.
 */
#include <string>

#include "cafe/ChangeShopButton.h"
#include "cafe/CoffeeShop.h"
#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/boosts/BoostController.h"
#include "features/map/Cantor.h"
#include "features/map/GlobeController.h"
#include "features/map/GlobePin.h"
#include "features/map/MapCityPopup.h"
#include "features/map/spinningGlobe.h"
#include "features/rewards/TipsController.h"
#include "features/towns/Achievement.h"
#include "features/towns/GameStatistics.h"
#include "features/towns/WorldsManager.h"
#include "foundation/AnalyticEvents.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/PopUpManager.h"
#include "shell/AudioManager.h"
#include "shell/LoadingManager.h"
#include "shell/NoFundsPopUp.h"
#include "shell/ScreenAdaptation.h"

namespace Hollowbean {

namespace {

GlobeController* Globe() {
    auto* refs = CaffeeReferences::Instance();
    return refs ? refs->GlobeController() : nullptr;
}

// Runs `whileCovered` behind the clouds, or at once in a scene without the overlays.
void BehindClouds(float show, float idle, float hide, std::function<void()> whileCovered,
                  std::function<void()> after = {}) {
    // With the overlay the work runs later, from callbacks; without it both functions have run by
    // the time this returns. Callers must not rely on either timing.
    if (auto* loading = LoadingManager::Instance()) {
        loading->Load(LoadingManager::LoadingScreenType::Clouds, show, idle, hide, std::move(whileCovered),
                      std::move(after));
        return;
    }
    engine::Log::Error("The clouds overlay is missing; the map switches without it");
    whileCovered();
    if (after) after();
}

// Opens or closes the map behind the clouds; no other switch starts until they have parted.
void SwitchBehindClouds(GameManager* gm, void (GameManager::*actions)()) {
    // Raised before the clouds start, so a second tap in the meantime is refused. The closing
    // callback lowers it, and without the overlay that happens before this call ends.
    gm->set_IsMapLoading(true);
    // The callbacks may outlive the manager, so they reach it through a handle and do nothing once
    // it is gone.
    engine::Handle<GameManager> self(gm);
    BehindClouds(
        1, 1, 0.8f,
        [self, actions] {
            if (GameManager* g = self.get()) (g->*actions)();
        },
        [self] {
            if (GameManager* g = self.get()) g->set_IsMapLoading(false);
        });
}

void SetActive(const engine::Handle<engine::GameObject>& o, bool value) {
    if (auto* g = o.get()) g->SetActive(value);
}

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void GameManager::SetFloorColliders(bool state) {
    if (CoffeeShop* shop = CurrentCoffeeShop()) {
        shop->SetTableColliders(state);
        shop->SetBoostsColliders(state);
    }
}

// Changes only the heights; x and z stay. The globe is moved through its parent, which leaves its
// own local position alone.
void GameManager::PlaceCameraAndGlobe(float cameraY, float globeParentY) {
    if (engine::Camera* camera = MainCamera_.get()) {
        glm::vec3 p = camera->transform().localPosition();
        p.y = cameraY;
        camera->transform().set_localPosition(p);
    }
    engine::GameObject* globe = mapGlobe_.get();
    if (engine::Transform* parent = globe ? globe->transform().parent() : nullptr) {
        glm::vec3 p = parent->localPosition();
        p.y = globeParentY;
        parent->set_localPosition(p);
    }
}

// ---- opening ----

void GameManager::OpenMap() {
    const ::BoostController* boosts = ::BoostController::Instance();
    const bool boostTutorial = boosts && boosts->IsBoostTutorialInProgress_();
    // Until the map has been closed once, only a running switch refuses it, so it can open during
    // the tutorial. Afterwards the tutorial must be finished and no boost tutorial in progress.
    const bool accepted = !isMapLoading_ && (!mapPreloaded_ || (IsTutorialFinished() && !boostTutorial));
    if (accepted) {
        // The floor stops taking taps before the clouds start, not when the map appears, so
        // nothing on it can be pressed during the transition. AfterCloseMap turns it on again.
        SetFloorColliders(false);
        if (::BoostController* b = ::BoostController::Instance()) b->set_VignetteActive(false);
        if (TipsController* tips = TipsController::Instance()) tips->BreakTips();
        if (CoffeeShop* shop = CurrentCoffeeShop()) {
            shop->SetVipCollider(false);
            shop->SetCheckTapHand(true);
        }
        if (mapPreloaded_) {
            SwitchBehindClouds(this, &GameManager::OpenMapActions);
        } else {
            OpenMapActions();
        }
    }
    // Done even when the opening was refused.
    if (GlobeController* globe = Globe()) globe->SetWaterMaterial();
}

void GameManager::OpenMapActions() {
    isMap_ = true;
    // The map has a title of its own where the café shows its town's name.
    if (TownName_) TownName_->gameObject()->SetActive(false);
    // The cog belongs to the café: on the map it would sit over the globe and the next-town button.
    SetActive(SettingsButton_, false);
    PlaceCameraAndGlobe(kCameraYOnMap, kGlobeParentYOnMap);
    SetActive(mapGlobe_, true);
    SetActive(MapUI_, true);
    if (engine::GameObject* ui = MapUI_.get())
        if (auto* animator = ui->GetComponent<engine::Animator>()) animator->Play("ShowMapUI");
    // The list is rebuilt on each opening, because prices, money, unlocked towns and profits may
    // have changed since the last one.
    ReloadMapData();
    if (engine::Camera* camera = MainCamera_.get()) {
        const glm::vec2 screen = engine::Camera::ScreenSize();
        // The curve is read at height over width, so a screen of 1080 by 1920 looks up about 1.78.
        camera->orthographicSize = CameraSizeForMap_.Evaluate(screen.y / screen.x);
    }
    S().AssetsToChange.clear();
    if (CoffeeShop* shop = CurrentCoffeeShop()) shop->SetCheckTapHand(false);
}

// ---- closing ----

void GameManager::CloseMap() {
    const ::Cantor* cantor = CaffeeReferences::Instance() ? CaffeeReferences::Instance()->Cantor() : nullptr;
    // An open Cantor keeps the map from closing, as does a switch that is still under way.
    if (!isMap_ || isMapLoading_ || (cantor && cantor->IsActive())) return;
    if (!mapPreloaded_) {
        // The first close skips the clouds and sets the flag that makes later openings and
        // closings use them.
        mapPreloaded_ = true;
        CloseMapActions();
    } else if (!PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::MapCity)) {
        SwitchBehindClouds(this, &GameManager::CloseMapActions);
    } else {
        // With the city card open only the card will close, so no clouds are needed.
        CloseMapActions();
    }
}

void GameManager::CloseMapActions() {
    // Tested here again because this method may run behind the clouds, later than the test in
    // CloseMap. In this branch isMap_ stays true, and a second close is needed to leave the map.
    if (PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::MapCity)) {
        // Only the city card closes; the map stays.
        PopUpManager::ClosePopUp(PopUpManager::PopUpType::MapCity);
        if (auto* refs = CaffeeReferences::Instance())
            if (::spinningGlobe* spinning = refs->SpinningGlobe()) spinning->ZoomOut();
        return;
    }
    PlaceCameraAndGlobe(kCameraYInCafe, kGlobeParentYInCafe);
    isMap_ = false;
    if (IsTutorialFinished())
        if (::BoostController* b = ::BoostController::Instance()) b->set_VignetteActive(true);
    PopUpManager::RestoreLeftCounters();
    if (TownName_) TownName_->gameObject()->SetActive(true);
    SetActive(SettingsButton_, true);
    SetActive(MapUI_, false);
    SetActive(mapGlobe_, false);
    ResetMapData();
    if (engine::Camera* camera = MainCamera_.get()) camera->orthographicSize = kCameraSizeInCafe;
    // During the onboarding the floor's colliders stay as the onboarding sets them.
    if (IsTutorialFinished()) StartCoroutine(AfterCloseMap());
}

// Gives the floor back its input after the map has closed, once the delay is over and the clouds
// have parted.
engine::Routine GameManager::AfterCloseMap() {
    co_await engine::WaitForSeconds(2.8f);
    co_await engine::WaitUntil([this] { return !isMapLoading_; });
    // With a popup open the colliders stay off, so that taps do not reach the tables beneath it.
    // The tips and the VIP collider come back regardless.
    if (PopUpManager::HowManyPopUpsOpen() == 0) SetFloorColliders(true);
    if (TipsController* tips = TipsController::Instance()) tips->StartUpdate(-1);
    if (CoffeeShop* shop = CurrentCoffeeShop()) {
        shop->SetVipCollider(true);
        shop->SetCheckTapHand(true);
    }
}

// ---- the town list ----

void GameManager::ReloadMapData() {
    ResetMapData();
    LoadMapData(TownsCount());
}

void GameManager::ResetMapData() {
    engine::GameObject* list = TownList_.get();
    if (!list) return;
    const auto& children = list->transform().children();
    // Runs from the end, since detaching an entry shortens the list; going forward would skip
    // every second one.
    for (int i = static_cast<int>(children.size()) - 1; i >= 0; --i) {
        engine::GameObject* child = children[i]->gameObject();
        // Taken off the list at once, so that a rebuild in the same frame starts from an empty list.
        child->SetActive(false);
        child->transform().SetParent(nullptr);
        engine::Destroy(child);
    }
}

// Asks for a look ahead, not an absence (withIdle is false), so the figure follows the boost in
// force and leaves out the remote idle multiplier.
int GameManager::MapTownProfit(int town) const {
    return CalculateProfit(ProfitPerMin() * 60, false, town);
}

// Makes one entry per town from the template. It only adds, so the list must be emptied first, as
// ReloadMapData does.
void GameManager::LoadMapData(int TownCount) {
    if (TownCount < 1) return;
    engine::GameObject* list = TownList_.get();
    engine::GameObject* templ = TownPositionTemplate_.get();
    if (!list || !templ || !worldsManager_) {
        engine::Log::Error("The town list needs its list object, its entry template and the towns catalogue");
        return;
    }
    GlobeController* globe = Globe();
    for (int i = 0; i < TownCount; ++i) {
        World* world = worldsManager_->GetWorld(i);
        WorldData* data = worldsManager_->GetWorldData(i, -1);
        // A town without data is passed over, but i still counts it, so the entries after it keep
        // their true town index.
        if (!world || !data) continue;
        engine::GameObject* entry = engine::Instantiate(templ, &list->transform());
        entry->SetActive(true);
        const auto buttons = entry->GetComponentsInChildren<engine::ui::Button>(true);
        engine::ui::Text* name = entry->GetComponentInChildren<engine::ui::Text>(true);
        // All entries come from the same template, so if one lacks its parts the others would too,
        // and the build stops here.
        if (buttons.size() < 3 || !name) {
            engine::Log::Error("A town list entry needs three buttons and a name text");
            engine::Destroy(entry);
            return;
        }
        auto label = [](engine::ui::Button* b) {
            return b->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
        };
        auto show = [](engine::ui::Button* b, bool on) { b->gameObject()->SetActive(on); };
        auto write = [&](engine::ui::Button* b, const std::string& text) {
            if (engine::ui::Text* t = label(b)) t->text = text;
        };
        // The roles follow the order of the buttons in the template: enter, locked, buy.
        // Reordering them there would swap what they do.
        engine::ui::Button* enter = buttons[0];
        engine::ui::Button* locked = buttons[1];
        engine::ui::Button* buy = buttons[2];
        const int price = data->WorldPrice();
        const int gemPrice = data->WorldPriceGems();
        const int money = GetMoney(i);
        const int gems = GemsAmount();
        GlobePin* pin = globe ? globe->PinOfWorld(static_cast<int>(world->WorldID())) : nullptr;
        const std::string townName = world->WorldName();

        // Tested before the unlocked state, so a town still in progress shows as locked even if it
        // is marked unlocked.
        if (world->IsTownWorkInProgress()) {
            show(buy, false);
            write(locked, std::to_string(price));
            show(locked, true);
            show(enter, false);
            name->color = kGrey;
            name->text = townName + "*";
            if (pin) pin->isPinActive = false;
        } else if (GameProgress::GetIsUnlockedLevelOnIndex(i)) {
            if (pin) pin->isPinActive = true;
            show(buy, false);
            show(locked, false);
            show(enter, true);
            write(enter, std::to_string(MapTownProfit(i)) + " ");
            name->color = engine::Color::White();
            name->text = townName;
        } else {
            // Locked only when both currencies fall short. At a price of 500 coins or 20 gems, a
            // player with 100 coins and 25 gems sees the buy button.
            if (money < price && gems < gemPrice) {
                show(buy, false);
                write(locked, std::to_string(price));
                show(locked, true);
            } else {
                write(buy, std::to_string(price));
                show(buy, true);
                show(locked, false);
            }
            show(enter, false);
            if (pin) pin->isPinActive = false;
            name->color = kGrey;
            name->text = townName;
        }
        // Each town earns and is bought in its own currency: its coin goes beside the figures.
        if (!world->Coin2d().empty())
            for (engine::ui::Button* b : {enter, buy})
                if (engine::Transform* icon = b->transform().Find("Icon"))
                    if (auto* image = icon->gameObject()->GetComponent<engine::ui::Image>())
                        image->sprite = world->Coin2d();
        // Each branch above leaves one of the three showing, so this must come after them; the
        // first active button gets the listener. A tap only picks the town, and the purchase
        // happens in ChooseTown.
        for (engine::ui::Button* b : buttons)
            if (b->gameObject()->activeSelf()) {
                engine::Handle<GameManager> self(this);
                b->onClick.AddListener({id(), "town"}, [self, i] {
                    if (self) self->PickTown(i);
                });
                break;
            }
        if (pin) pin->SetValuesOfTown(townName, gems >= gemPrice, money >= price, price, gemPrice);
    }
}

// Answers 0 without a catalogue, so the range checks in PickTown and ChooseTown also protect their
// use of worldsManager_.
int GameManager::TownsCount() const {
    return worldsManager_ && worldsManager_->AllWorlds() ? static_cast<int>(worldsManager_->Worlds().size())
                                                         : 0;
}

void GameManager::PickTown(int TownIndex) {
    if (TownIndex < 0 || TownIndex >= TownsCount()) return;
    // Stored before the pin shows its information, and kept even when the town has no pin.
    MapCityPopup::PickedTown() = TownIndex;
    World* world = worldsManager_->GetWorld(TownIndex);
    GlobeController* globe = Globe();
    if (GlobePin* pin = world && globe ? globe->PinOfWorld(static_cast<int>(world->WorldID())) : nullptr)
        pin->ShowCityInformation(false);
}

// ---- choosing and switching ----

void GameManager::ChooseTown(int index) {
    if (index < 0 || index >= TownsCount()) return;
    if (GameProgress::GetIsUnlockedLevelOnIndex(index)) {
        ChangeCity(index);
        return;
    }
    const int price = worldsManager_->GetWorldData(index, -1)->WorldPriceGems();
    if (GemsAmount() < price) {
        PopUpManager::Open(PopUpManager::PopUpType::noFunds);
        // The popup is told only the missing part: with 30 gems and a price of 50 it gets 20.
        if (auto* popup =
                dynamic_cast<NoFundsPopUp*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::noFunds)))
            popup->SetContent(NoFundsPopUp::ResourceType::GEMS, price - GemsAmount());
        return;
    }
    GameStatistics::Set(Achievement::Type::BoughtCafeterias,
                        GameStatistics::Get(Achievement::Type::BoughtCafeterias) + 1);
    if (ChangeShopButton* next = ChangeShopButtonNext_.get()) next->EnableButton();
    SpendGems(price);
    const std::vector<AnalyticsParameter> params{{"WorldId", static_cast<long long>(index)},
                                                 {"type", std::string("gem")}};
    AnalyticEvents::SendNiceEvent(AnalyticEvents::EventType::UnlockedTown, "", &params);
    ShowSubtractionAfterUnlockingCity(index);
}

void GameManager::ShowSubtractionAfterUnlockingCity(int index) {
    // Recorded before the clouds start and not in the callback, so a town that has been paid for
    // stays unlocked even if the scene never loads.
    GameProgress::SetUnlockedLevel(true, 1, index);
    engine::Handle<GameManager> self(this);
    BehindClouds(1, 3, 0.8f, [self, index] {
        if (self) self->OpenTown(index);
    });
}

void GameManager::ChangeCity(int index) {
    engine::Handle<GameManager> self(this);
    BehindClouds(1, 3, 0.8f, [self, index] {
        if (self) self->OpenTown(index);
    });
}

void GameManager::OpenTown(int index) {
    LoadCaffeteriaScene(index);
}

void GameManager::LoadCaffeteriaScene(int dValue) {
    // Must come before set_CurrentCafe: the manager's end time is read and written under the café
    // that is current at that moment, which has to be the one being left.
    SetIdleEarningDateTime();
    // The new café reads the likes back when it is made; those earned since the last pause would
    // otherwise be lost with this one.
    GameProgress::SetCafeFame(fameExp());
    // Checked before the current town is changed, so a failure leaves the player in the old café
    // with its progress saved.
    if (!engine::SceneManager::CanLoad(static_cast<int>(SceneType::Caffeteria))) {
        engine::Log::Error("There are no more scenes!");
        return;
    }
    // This value counts from one, the café index from zero: town 2 stores 3 here and 2 on the next
    // line.
    GameProgress::set_CurrentFinishedOnScene(dValue + 1);
    GameProgress::set_CurrentCafe(dValue);
    // The next café registers its own banner elements.
    ScaleThisForBaner::ResetData();
    LoadScene(SceneType::Caffeteria);
    // Whatever slowed or stopped time in the old café must not carry over into the new one.
    engine::Time::set_timeScale(1);
    // The running world index has to match the café saved above, because earnings, prices and
    // experience are looked up by it.
    CurrentWorld() = dValue;
    Hollowbean::AudioManager::StopBoostDurationSound();
}

}  // namespace Hollowbean
