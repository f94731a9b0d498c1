#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "foundation/PopUpWidget.h"

namespace engine {
class Animation;
namespace ui {
class ScrollRect;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class PathOfFameManagerScript;

// The path of fame: the likes of the whole game along a track of the seven town cards in play
// order, the fame multiplier of the stars, and the badge of towns ready to be claimed. Its object
// stays active while the screen is hidden (Show and Hide switch only `Background_`), so it follows
// the likes at all times and stores them when the café scene goes.
class PathOfFame : public PopUpWidget {
    ENGINE_COMPONENT(PathOfFame)
  public:
    static constexpr int PATH_OF_FAME_SLIDER_VALUE_MAX_VALUE = 35000;  // seven towns of 5000 units
    static constexpr float kTownSpan = 5000;
    static constexpr int nextCity = 2000000000;  // the threshold placed after the last town

    engine::Handle<engine::GameObject> Background_;
    engine::Handle<engine::GameObject> LockingBackground_;
    engine::Handle<engine::GameObject> ClosePopUpButton_;
    engine::Handle<engine::GameObject> CloseMapPopUpButton_;
    engine::Handle<engine::ui::Slider> PathOfFameSlider_;
    engine::Handle<engine::ui::Slider> PathOfFameMultiplierSlider_;
    engine::Handle<engine::ui::ScrollRect> POFScrollBar_;
    engine::AnimationCurve ScrollBarCurveToStart_ = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    engine::Handle<engine::ui::Text> ScoreText_;
    engine::Handle<engine::ui::Text> StarMultiplierText_;
    engine::Handle<engine::GameObject> StarActive_;
    engine::Handle<engine::GameObject> StarInactive_;
    std::string PadlockClosed_, PadlockOpen_, PadlockChecked_;
    engine::Handle<engine::Animation> EarnLikeAnimation_;
    engine::Handle<engine::GameObject> ArrowToStart_;
    engine::Handle<engine::GameObject> ArrowToEnd_;
    engine::Handle<engine::GameObject> NotificationPOF_;
    engine::Handle<engine::ui::Text> NotificationCounter_;
    std::vector<engine::Handle<PathOfFameManagerScript>> managerList;  // entry i: the card of town index i
    engine::Handle<engine::GameObject> MapCityPopUp_;
    engine::Handle<engine::GameObject> ManagerGO_;

    // Set while the city card is open: the theme colours then follow the card's town.
    static bool& isPOFStarted_();

    float Fame() const { return fame_; }
    void set_Fame(float value) { fame_ = value; }
    bool EnterViaTutorial() const { return IsEnterViaTutorial_; }
    bool IsAfterIntro() const { return isAfterIntro_; }
    int CountNotificationPOF() const { return static_cast<int>(countNotificationPOF_); }
    const std::vector<float>& ManagerFameAmount() const { return managerFameAmount; }

    engine::GameObject* BackGround() const { return Background_.get(); }
    engine::GameObject* MapCityPopUp() const { return MapCityPopUp_.get(); }
    engine::GameObject* CloseButton() const { return ClosePopUpButton_.get(); }
    engine::GameObject* CloseMapPopUpButton() const { return CloseMapPopUpButton_.get(); }
    engine::GameObject* LockingBackground() const { return LockingBackground_.get(); }
    engine::GameObject* StarActive() const { return StarActive_.get(); }
    engine::GameObject* StarInactive() const { return StarInactive_.get(); }
    engine::ui::ScrollRect* ScrollRect() const;
    engine::GameObject* ManagerGO() const { return ManagerGO_.get(); }
    const std::string& PadlockClosed() const { return PadlockClosed_; }
    const std::string& PadlockOpen() const { return PadlockOpen_; }
    const std::string& PadlockChecked() const { return PadlockChecked_; }

    // Where likes `f` stand on the track, in track units, for thresholds `a` (town indexes 0 to 6,
    // then the one after the last town); `ready` is told each card whose likes have just passed it.
    static float TrackPosition(float f, const std::vector<float>& a, int* readyCard = nullptr);

    void Open() override;
    void Show() override;
    void Hide() override;

    void DisplayLikes();
    bool IsTutorialReady() const;
    void SetEnterViaTutorial() { IsEnterViaTutorial_ = true; }
    void SelectCityToTransferViaTutorial();
    engine::GameObject* GetCityObjectForTutorial() const;
    void CloseMapPopUp();
    void SetArrowsInteractable(bool state);
    void CheckPathOfFameNotifications();
    void CheckPathOfFameCitesToUnlock();
    void Rewind();
    int CalculateStarsFromAllCities() const;
    float CalculateStarsMultiplier() const;
    void SetFameStars();
    void CheckAnalyticEventsLikes();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowStarMultiplier();
    void NotificationsSetup();
    engine::Routine NotificationsLoop();
    engine::Routine LikesBucketLoop();
    engine::Routine OpeningScroll(float delay, bool viaTutorial);
    engine::Routine RewindRoutine();

    float fame_ = 0;
    float countNotificationPOF_ = 0;
    bool isAfterIntro_ = false;
    bool IsEnterViaTutorial_ = false;
    bool isPathOfFameDataLoaded_ = false;
    std::vector<float> managerFameAmount;
};
