#pragma once
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"
#include "foundation/PopUpWidget.h"

namespace engine {
class Animator;
namespace ui {
class Text;
}
}  // namespace engine

// A menu entry; entering and leaving it does nothing yet.
class MenuOption : public engine::Component {
    ENGINE_COMPONENT(MenuOption)
  public:
    void Enter() {}
    void Exit() {}
};

// The main menu: the town's name, its stars, its profit per minute and three badges for what waits
// for the player. The menu button opens it only once the onboarding is over and never during the
// boost tutorial; its outro plays before the queue moves on.
class MenuController : public PopUpWidget {
    ENGINE_COMPONENT(MenuController)
  public:
    static constexpr float kOutroTime = 0.235f;

    engine::Handle<engine::GameObject> menuSection_;  // the widget's own object
    engine::Handle<engine::GameObject> Background_;
    engine::Handle<engine::Animator> Animator_;
    engine::Handle<engine::GameObject> starsSectionObject_;
    engine::Handle<engine::ui::Text> townNameText_;
    engine::Handle<engine::ui::Text> townProfitText_;
    std::vector<std::string> starActive_;    // sprite per star position, earned
    std::vector<std::string> starInactive_;  // sprite per star position, not earned
    engine::Handle<engine::GameObject> NotificationPrestige_;
    engine::Handle<engine::GameObject> NotificationHappyHours_;
    engine::Handle<engine::GameObject> NotificationDailyGift_;
    std::vector<engine::Handle<MenuOption>> Options_;
    int notificationsCount_ = 0;
    int seatsToHHNotification_ = 6;

    int SeatsToHHNotification() const { return seatsToHHNotification_; }

    void Show() override;
    void Hide() override;
    void Open() override;
    void Close() override;

    void CheckNotifications();
    int GetNotificationsCount();

    // The text written after the profit figure.
    static constexpr const char* kPerMinute = "/min";

  private:
    engine::Routine RecolourWhenBackgroundShows();
    engine::Routine CloseAfterOutro();
};

// The right-hand HUD panel: menu button with its badge, likes and exchange buttons, the badge of
// towns whose idle manager has run out, and five star slots with the lit ones centred.
class RightPanel : public engine::Component {
    ENGINE_COMPONENT(RightPanel)
  public:
    engine::Handle<engine::GameObject> MenuButton_;
    engine::Handle<engine::GameObject> LikesButton_;
    engine::Handle<engine::GameObject> CantorButton_;
    engine::Handle<engine::GameObject> ManagerEndSection_;
    engine::Handle<engine::GameObject> MenuNotifications_;
    std::vector<engine::Handle<engine::GameObject>> Stars_;  // slots 0..4, left to right

    static RightPanel* Instance();

    void SetMenuNotificationsCount();
    // Off and on again, so that the themed avatar on the button applies again.
    void RefreshMenuButton();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void LikesRule();
    void StarsRule();
    void RefreshManagersBadge();
    static void SetBadge(engine::GameObject* badge, int n);
    engine::Routine WaitForManagerPopup();
    engine::Routine WaitForMenuAndPrestige();
};

// Mirrors the wallet into a text as a plain number: money of the current town or gems.
class CopyValueForCounter : public engine::Component {
    ENGINE_COMPONENT(CopyValueForCounter)
  public:
    engine::Handle<engine::ui::Text> counterText_;
    bool counterType_ = true;  // true money, false gems

    void Awake() override { Copy(); }
    void Update() override { Copy(); }

  private:
    void Copy();
};

// Shows another text's text in its own.
class CopyValueText2Text : public engine::Component {
    ENGINE_COMPONENT(CopyValueText2Text)
  public:
    engine::Handle<engine::ui::Text> CopyFrom_;

    void Update() override;
};

// The count-down texts under the money and gem counters.
class LeftCountersOperations : public engine::Component {
    ENGINE_COMPONENT(LeftCountersOperations)
  public:
    engine::Handle<engine::ui::Text> moneyOperationText_;
    engine::Handle<engine::ui::Text> gemOperationText_;

    void OnEnable() override;
    // Counts `counterAmount` down to 0 in 5 % steps of it, one a frame, then hides the text.
    engine::Routine ZerosExtraCounter(float counterAmount, engine::Handle<engine::ui::Text> counterText);
};

// One-shot click animations of the HUD's buttons.
class ButtonAnimation : public engine::Component {
    ENGINE_COMPONENT(ButtonAnimation)
  public:
    engine::Handle<engine::GameObject> menuButton_;
    engine::Handle<engine::GameObject> mapButton_;
    engine::Handle<engine::GameObject> moneyCounter_;
    engine::Handle<engine::GameObject> gemsCounter_;

    void Awake() override;
    void OnDestroy() override;
    void PlayAnimation(engine::GameObject* button);
};
