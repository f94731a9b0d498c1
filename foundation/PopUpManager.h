#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"

class PopUpWidget;
class Prestige;
class AchievementsPopUp;
class HappyHours;
class BoostPopup;
class ManagerPopup;
class NoFundsPopUp;
class MenuController;
class DailyGift;
class CakeShopPopup;

// Owns the game's modal screens: scene objects that stay in the café scene and are shown and
// hidden by type. A queue holds the open screens; only its head is shown, the others wait in order
// of priority. While any screen is open a locking background dims the scene and the floor's taps
// are off. Every operation acts on the scene's manager (the last one created); with none in the
// scene, they do nothing and say so.
//
// The floor and the globe are reached through named events of the Evt bus, so the popups need no
// part of them: the current café registers Evt<bool> kFloorCollidersEvt (its table and boost
// colliders), the globe kGlobePinsEvt (its town pins' colliders) and the spinning globe
// kGlobeRaycastsEvt (whether its image takes taps).
class PopUpManager : public engine::Component {
    ENGINE_COMPONENT(PopUpManager)
  public:
    enum class PopUpType : int {
        happyHours = 0,
        boost = 1,
        dailyReward = 2,
        idleEarn = 3,
        idleManager = 4,
        menu = 5,
        noFunds = 6,
        prestige = 7,
        settings = 8,
        shop = 9,
        tip = 10,
        welcome = 11,
        vip = 12,
        fiveSecond = 13,
        MapCity = 14,
        ShowReward = 15,
        Achievements = 16,
        rate = 17,
        pathOfFame = 18,
        cantor = 19,
        coffeeToGo = 20,
        cakeShop = 21,
        savesNotKept = 22
    };
    static constexpr int kPopUpTypeCount = 23;
    enum class Priority : int { low = 0, medium = 1, high = 2 };

    // One screen's registry entry, copied into the queue.
    struct PopUp {
        engine::Handle<engine::GameObject> popUp;
        Priority priority = Priority::low;
        bool hideLeftCounters = false;  // hide the HUD's money and gem counters while shown
        bool operator==(const PopUp&) const = default;
    };

    static constexpr const char* kFloorCollidersEvt = "PopUps.FloorColliders";
    static constexpr const char* kGlobePinsEvt = "PopUps.GlobePinsColliders";
    static constexpr const char* kGlobeRaycastsEvt = "PopUps.GlobeRaycasts";

    // The entries, one per type, in type order.
    PopUp HappyHours_, BoostPopUp_, DailyRewardPopUp_, IdleEarnPopUp_, IdleManager_, MenuSection_,
        NoFundsPopUp_, PrestigeSection_, SettingsSection_, ShopSection_, TipPopUp_, WelcomePopUp_, VipPopUp_,
        FiveSecondPopUp_, MapCityPopUp_, RewardPopUp_, AchievementsPopUp_, RatePopUp_, PathOfFamePopUp_,
        CantorPopUp_, CoffeeToGoPopUp_, CakeShopPopUp_, SavesNotKeptPopUp_;
    engine::Handle<engine::GameObject> LockingBackground_;  // its Animator (if any) has "Show" and "Hide"
    float FadingTime_ = 0.2f;                               // the background's hide animation
    engine::Handle<engine::GameObject> LeftCounters_;
    float autoClaimTime_ = 5;

    static PopUpManager* Instance();

    static void Open(PopUpType type);
    static void Close();
    static void ClosePopUp(PopUpType type);
    static void RemoveFromQueue(PopUpType type);
    static void CloseAll();
    static void BackgroundClose();
    // The device back key: the shown screen's own handling. A screen must be open.
    static void BackButtonClose();
    static void BackgroundSetActive(bool value);
    static bool IsPopUpOpened(PopUpType type);
    static bool IsPopUpShowed(PopUpType type);
    static engine::GameObject* GetPopUpObject(PopUpType type);
    static PopUpWidget* GetPopUpWidget(PopUpType type);
    static int HowManyPopUpsOpen();
    static engine::GameObject* LeftCounters();
    // Back from the map: the counters that its screens left hidden show again, unless the shown
    // screen hides them itself.
    static void RestoreLeftCounters();
    static float AutoClaimTime();

    // The screens' own components, found on their entries' objects when the manager is created;
    // null when the scene has no such screen.
    static ::Prestige* PrestigeSection();
    static ::AchievementsPopUp* AchievementsPopUp();
    static ::HappyHours* HappyHours();
    static ::BoostPopup* BoostPopup();
    static ::ManagerPopup* ManagerPopup();  // on the idle-manager screen's object
    static ::NoFundsPopUp* NoFunds();
    static ::MenuController* MenuSection();
    static ::DailyGift* DailyReward();
    static ::CakeShopPopup* CakeShopPopup();

    // How many times `type` was asked to open in this process (shown or not).
    static int opened(PopUpType type);

    void Awake() override;
    void OnDestroy() override;

  private:
    PopUp* Entry(PopUpType type);
    void ShowEntry(const PopUp& entry);
    void HideEntry(const PopUp& entry);
    void StartPopupState();
    engine::Routine EndRoutine();

    engine::Handle<::Prestige> prestige_;
    engine::Handle<::AchievementsPopUp> achievements_;
    engine::Handle<::HappyHours> happyHours_;
    engine::Handle<::BoostPopup> boostPopup_;
    engine::Handle<::ManagerPopup> managerPopup_;
    engine::Handle<::NoFundsPopUp> noFunds_;
    engine::Handle<::MenuController> menu_;
    engine::Handle<::DailyGift> dailyGift_;
    engine::Handle<::CakeShopPopup> cakeShop_;
    std::map<PopUpType, PopUp*> popUps_;
    std::vector<PopUp> list_;  // element 0 is shown; the rest wait in non-increasing priority
};

namespace engine {
// In content: {"popUp": "Screens/PopUps/Shop", "priority": 1, "hideLeftCounters": true}.
template <>
struct FieldCodec<PopUpManager::PopUp> {
    static void read(PopUpManager::PopUp& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(PopUpManager::PopUp& d, const PopUpManager::PopUp& s, const CopyContext& ctx);
};
}  // namespace engine

// The screens and the code that opens them report to analytics; they get its names from here.
#include "foundation/AnalyticEvents.h"
