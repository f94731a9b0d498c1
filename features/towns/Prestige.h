#pragma once
#include <string>

#include "foundation/PopUpWidget.h"

namespace engine {
class Animator;
namespace ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

// The star screen of the town: its progress to the next star, the stars taken, and the star itself,
// which starts the café again at the next prestige level. Its object stays active while the screen
// is hidden (Show and Hide switch only `Background_`), so the slider, the star button and the
// tutorial flag follow the experience at all times.
class Prestige : public PopUpWidget {
    ENGINE_COMPONENT(Prestige)
  public:
    // The least experience at which the prestige tutorial is offered.
    static constexpr float MIN_REQUIRED_EXP_TO_PRESTIGE = 5000;

    engine::Handle<engine::GameObject> LockingBackground;
    engine::Handle<engine::GameObject> WarningPopUp;
    engine::Handle<engine::ui::Slider> prestigeSlider_;  // 0 to 3: the levels and the way to the next
    engine::Handle<engine::ui::Text> numberOfExperience_;
    engine::Handle<engine::ui::Text> FameText_;
    engine::Handle<engine::ui::Button> getStarButton_;
    engine::Handle<engine::ui::Text> getStarText_;
    engine::Handle<engine::GameObject> Background_;
    engine::Handle<engine::ui::Image> Star1_;
    engine::Handle<engine::ui::Image> Star2_;
    engine::Handle<engine::ui::Image> Star3_;
    std::string ActiveStarImage_;
    std::string InActiveStarImage_;
    engine::Handle<engine::ui::Image> Avatar_;
    bool tutorialPrestigeCanBeDone_ = false;
    int CurrentWorldID_ = 0;
    float experience = 0;
    float requiredExperience = 0;

    // Statics kept across café loads: the town of the last star, and that one was just taken.
    static int& PrestigedTownID();
    static bool& wasPrestigeSet();
    // The town whose café opens its star screen once it stands (-1: none): the path of fame's ready
    // star takes the player there.
    static int& OpenOnArrival();

    // Fewer than 3 stars, and the town's experience reaches the next star's cost.
    bool IsUpgradeAvailable() const;
    bool TutorialPrestigeCanBeDone() const { return tutorialPrestigeCanBeDone_; }
    void set_TutorialPrestigeCanBeDone(bool value) { tutorialPrestigeCanBeDone_ = value; }

    void OpenWarningPopUp();
    // Takes the star of the screen's town: false (and a log line) when it is not due, so a star is
    // never given short of its experience or past the last level.
    bool GetStar();
    void Evt_GetStar() { GetStar(); }
    void ResetPrestigeKey();
    void CheckPrestigeTutorialOption();
    // Lays out the stars and the slider anew, from the stored values.
    void RefreshSlider();

    void Show() override;
    void Hide() override;
    void BackButtonClose() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetStars(int level);
    void CheckStarButton(float required, float shown, int level);
    void CheckTutorial(float required, float shown);
    int Level() const;
};
