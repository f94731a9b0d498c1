#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/core/EventList.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class Text;
class Button;
}  // namespace ui
}  // namespace engine

namespace Hollowbean {

// One button of an info popup. Shared by reference: the chain's actions stored in it are read
// when the button is clicked, and stay in it for the rest of the run.
class PopupButton {
  public:
    ENGINE_RECORD_BODY(PopupButton)
    enum class ButtonType { Rectangle1 = 0, ArrowInCircle = 1, AlphaZero = 2 };

    std::vector<std::string> texts{"", ""};  // before and after the icon
    std::string image;                       // icon sprite; empty collapses the icon slot
    std::vector<std::function<void()>> onClickAction;
    int id = 0;  // a ButtonType: the button template
    std::vector<std::function<void()>> onClickAddit;
    engine::EventList onClick_;
    bool IsDefaultButton = false;

    PopupButton() = default;
    PopupButton(int id, std::string textBefore, std::string image, std::string textAfter = "");
    // With an icon type (a PopUp::IconType): no picture is recorded for it.
    PopupButton(int id, std::string textBefore = "", int iconType = 0, std::string textAfter = "");

    // Makes the button object under `parent` and wires its clicks (and, for the default button,
    // the dark background's). `self` is this button's shared data.
    static engine::GameObject* Instantiate(const std::shared_ptr<PopupButton>& self,
                                           engine::GameObject* buttonTemplate, engine::Transform* parent,
                                           std::function<void()> closePopupAction,
                                           engine::ui::Button* ZaciepaListener);
};

// One popup of a chain.
class PopupInList {
  public:
    ENGINE_RECORD_BODY(PopupInList)
    std::string Name_;
    std::string ContentFormated_;
    int Type_ = 1;              // PopUp::PopupType, BigInform
    int Position_ = 1;          // PopUp::PopupPosition, center; carried along only
    std::string CustomAvatar_;  // empty: the town's avatar
    std::vector<std::shared_ptr<PopupButton>> Buttons;

    const std::string& Name() const { return Name_; }
    void set_Name(std::string v) { Name_ = std::move(v); }
    const std::string& ContentFormated() const { return ContentFormated_; }
    void set_ContentFormated(std::string v) { ContentFormated_ = std::move(v); }
    int Type() const { return Type_; }
    void set_Type(int v) { Type_ = v; }
    int Position() const { return Position_; }
    void set_Position(int v) { Position_ = v; }
    const std::string& CustomAvatar() const { return CustomAvatar_; }
};

// One chain: any button of popup k opens popup k + 1.
class PopUpSet {
  public:
    ENGINE_RECORD_BODY(PopUpSet)
    std::string name;
    std::vector<PopupInList> Popups;
};

// On a popup template.
class PopUpController : public engine::Component {
    ENGINE_COMPONENT(PopUpController)
  public:
    engine::Handle<engine::ui::Image> Avatar_;
    engine::Handle<engine::GameObject> ButtonsParent_;
    engine::Handle<engine::ui::Text> Content_;

    engine::Transform* ButtonsParent() const;
    void SetValues(const std::string& avatar, const std::string& content);
};

// On a button template: text slots before and after the icon slots.
class PopUpButtonSetter : public engine::Component {
    ENGINE_COMPONENT(PopUpButtonSetter)
  public:
    std::vector<engine::Handle<engine::ui::Text>> Texts_;
    std::vector<engine::Handle<engine::ui::Image>> Icons;

    static constexpr float kWidthPerCharacter = 48;
    void Set(const std::vector<std::string>& Texts, const std::vector<std::string>& icons);
};

// The chained info popups of a scene: the sets, the templates and the popups now open. The dark
// image and button on its own object lie behind the open popups.
class PopUp : public engine::Component {
    ENGINE_COMPONENT(PopUp)
  public:
    enum class PopupType { SmallInform = 0, BigInform = 1 };
    enum class PopupPosition { top = 0, center = 1, bottom = 2 };
    enum class IconType { None = 0, LeftArrow = 1, RightArrow = 2 };

    std::vector<PopUpSet> Pops;
    engine::Handle<engine::GameObject> Parent_;
    std::vector<std::string> IconSet_;
    std::vector<engine::Handle<engine::GameObject>> PopupTemplates_;        // by PopupType
    std::vector<engine::Handle<engine::GameObject>> PopupButtonTemplates_;  // by ButtonType
    std::vector<engine::Handle<engine::GameObject>> Popups;                 // open, oldest first

    // The registered instance (the newest created); null when there is none.
    static PopUp* thisPopup();

    std::vector<PopUpSet>& GetPops() { return Pops; }
    const std::vector<std::string>& Icons() const { return IconSet_; }

    static void Show(int id, int Popup = 0);
    static void Show(PopupType Type, PopupPosition position, const std::string& content,
                     const std::string& Avatar, const std::vector<std::shared_ptr<PopupButton>>& Buttons);
    engine::GameObject* Create(PopupType Type, PopupPosition position, const std::string& content,
                               std::string Avatar, const std::vector<std::shared_ptr<PopupButton>>& Buttons);
    void OpenNextPopup(int id, int Vj, int i);
    void ClosePopUp(engine::Handle<engine::GameObject> popup);
    void CheckVisibleDark();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Hollowbean

namespace engine {
// Buttons are shared data: content writes each as a record; a copy of the owner copies them.
template <>
struct FieldCodec<std::shared_ptr<Hollowbean::PopupButton>> {
    static void read(std::shared_ptr<Hollowbean::PopupButton>& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(std::shared_ptr<Hollowbean::PopupButton>& d,
                     const std::shared_ptr<Hollowbean::PopupButton>& s, const CopyContext& ctx);
};
}  // namespace engine
