/*
 * Builds the info popups of a scene from templates, wires their buttons and leads from one popup
 * of a set to the next. The static Show calls go to the registered PopUp, whose Create fills the
 * popup and has PopupButton::Instantiate make and wire its buttons. The stored close actions take
 * a popup off the open list, and an extra action opens the next popup of the set. A set has to be
 * started at popup 0, since that is where the extra actions are added. The open list decides the
 * dark image and, while PopUpManager has no screen, the floor colliders event too.
 */
#include "foundation/PopUp.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cafe/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/Evt.h"
#include "foundation/PopUpManager.h"

namespace Hollowbean {

// The lists filled at run time are left out of these descriptions: a button's onClickAction and
// onClickAddit come from Instantiate and Show, and the open Popups of a PopUp from Create.
ENGINE_DESCRIBE_RECORD(PopupButton, ENGINE_FIELD(texts), ENGINE_FIELD(image), ENGINE_FIELD(id),
                       ENGINE_FIELD(onClick_), ENGINE_FIELD(IsDefaultButton))
ENGINE_DESCRIBE_RECORD(PopupInList, ENGINE_FIELD(Name_), ENGINE_FIELD(ContentFormated_), ENGINE_FIELD(Type_),
                       ENGINE_FIELD(Position_), ENGINE_FIELD(CustomAvatar_), ENGINE_FIELD(Buttons))
ENGINE_DESCRIBE_RECORD(PopUpSet, ENGINE_FIELD(name), ENGINE_FIELD(Popups))
ENGINE_DESCRIBE(PopUpController, engine::Component, ENGINE_FIELD(Avatar_), ENGINE_FIELD(ButtonsParent_),
                ENGINE_FIELD(Content_))
ENGINE_DESCRIBE(PopUpButtonSetter, engine::Component, ENGINE_FIELD(Texts_), ENGINE_FIELD(Icons))
ENGINE_DESCRIBE(PopUp, engine::Component, ENGINE_FIELD(Pops), ENGINE_FIELD(Parent_), ENGINE_FIELD(IconSet_),
                ENGINE_FIELD(PopupTemplates_), ENGINE_FIELD(PopupButtonTemplates_))

namespace {

// Kept in the process state rather than in a scene object, so the static calls find the current
// PopUp without a reference to it.
struct PopUpStatics {
    engine::Handle<PopUp> thisPopup;
};
engine::Handle<PopUp>& Registered() {
    return engine::ProcessState::Get<PopUpStatics>().thisPopup;
}

// Counts the characters of a UTF-8 text by leaving out continuation bytes, which have the form
// 10xxxxxx. "Café" has five bytes, the last two being 0xC3 and 0xA9; 0xA9 & 0xC0 is 0x80 and is
// skipped, so the result is 4.
size_t CodePoints(const std::string& s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Empty entries are skipped, because calling an empty std::function throws.
void RunAll(const std::vector<std::function<void()>>& actions) {
    for (const auto& a : actions)
        if (a) a();
}

// The extra action k of a button as its list holds it now. The list is replaced by an empty one once
// its open-next action is used, so a later listener of the same click may find nothing there.
void RunExtra(const std::weak_ptr<PopupButton>& data, size_t k) {
    const auto button = data.lock();
    // With two extras wired, the first one opens the next popup and empties the list; the second
    // then arrives with k = 1 against size 0 and stops here, so the next popup opens once.
    if (!button || k >= button->onClickAddit.size()) return;
    const auto action = button->onClickAddit[k];  // a copy: the action may replace the list
    if (action) action();
}

}  // namespace

PopupButton::PopupButton(int id, std::string textBefore, std::string image, std::string textAfter)
    : texts{std::move(textBefore), std::move(textAfter)}, image(std::move(image)), id(id) {}

// The icon type is ignored and image stays empty, so the button's icon slot is collapsed when it
// is built.
PopupButton::PopupButton(int id, std::string textBefore, int, std::string textAfter)
    : texts{std::move(textBefore), std::move(textAfter)}, id(id) {}

// Copies the template, fills it from the shared data and adds the click listeners. Missing data, a
// missing template or a template without its two components is fatal. ZaciepaListener may be null;
// the background is then left alone.
engine::GameObject* PopupButton::Instantiate(const std::shared_ptr<PopupButton>& self,
                                             engine::GameObject* buttonTemplate, engine::Transform* parent,
                                             std::function<void()> closePopupAction,
                                             engine::ui::Button* ZaciepaListener) {
    if (!self || !buttonTemplate)
        engine::Fatal("PopupButton::Instantiate needs its data and a button template");
    engine::GameObject* go = engine::Instantiate(buttonTemplate, parent, false);
    // Appended before the copy below is taken, so the listeners of this button include the close
    // action of the popup being built.
    self->onClickAction.push_back(std::move(closePopupAction));
    auto* setter = go->GetComponent<PopUpButtonSetter>();
    auto* button = go->GetComponent<engine::ui::Button>();
    if (!setter || !button)
        engine::Fatal("the popup button template " + buttonTemplate->name() +
                      " needs a PopUpButtonSetter and a Button");
    setter->Set(self->texts, {self->image});

    // The close actions as they are now; the extra ones as the list holds them at click time.
    const std::vector<std::function<void()>> actions = self->onClickAction;
    // Weak, so the listeners don't keep the button data alive. Once it is gone, a click still runs
    // the copied close actions and skips the rest.
    const std::weak_ptr<PopupButton> data = self;
    // The number of extra listeners is fixed here, so the extra actions must be in the list before
    // the popup is built. Show(id, 0) adds them ahead of its call to Create.
    const size_t extras = self->onClickAddit.size();
    if (self->IsDefaultButton && ZaciepaListener) {
        // The popups of one PopUp share this background button. Without the clearing, a tap would
        // also run what an earlier default button had wired; as it is, the default button wired
        // last owns the tap.
        ZaciepaListener->onClick.RemoveAllListeners();
        const engine::ObjectId owner = ZaciepaListener->gameObject()->id();
        ZaciepaListener->onClick.AddListener({owner, "close"}, [actions] { RunAll(actions); });
        ZaciepaListener->onClick.AddListener({owner, "onClick"}, [data] {
            if (auto b = data.lock()) b->onClick_.Invoke();
        });
        for (size_t k = 0; k < extras; ++k)
            ZaciepaListener->onClick.AddListener({owner, "addit" + std::to_string(k)},
                                                 [data, k] { RunExtra(data, k); });
    }
    const engine::ObjectId owner = go->id();
    button->onClick.AddListener({owner, "close"}, [actions] { RunAll(actions); });
    // Added ahead of onClick_ here, but after it on the background. A change that depends on the
    // order has to look at both places.
    for (size_t k = 0; k < extras; ++k)
        button->onClick.AddListener({owner, "addit" + std::to_string(k)}, [data, k] { RunExtra(data, k); });
    button->onClick.AddListener({owner, "onClick"}, [data] {
        if (auto b = data.lock()) b->onClick_.Invoke();
    });
    return go;
}

engine::Transform* PopUpController::ButtonsParent() const {
    return ButtonsParent_ ? &ButtonsParent_->transform() : nullptr;
}

void PopUpController::SetValues(const std::string& avatar, const std::string& content) {
    if (engine::ui::Image* image = Avatar_.get()) {
        image->sprite = avatar;
        image->set_enabled(!avatar.empty());  // no face at all: no blank square either
    }
    if (engine::ui::Text* text = Content_.get()) text->text = content;
}

// Fills the slots by position. Texts stop at the shorter of the two lists, so surplus slots keep
// the template's text and surplus texts are dropped; the icon loop visits all slots, so those
// without a picture can be collapsed.
void PopUpButtonSetter::Set(const std::vector<std::string>& Texts, const std::vector<std::string>& icons) {
    const size_t n = std::min(Texts.size(), Texts_.size());
    for (size_t i = 0; i < n; ++i) {
        engine::ui::Text* slot = Texts_[i].get();
        if (!slot) continue;
        // The slot is sized from its text, so that what follows it can sit close: "Café" gets 4 *
        // 48 = 192. An empty text gets width 0.
        if (auto* rt = slot->gameObject()->GetComponent<engine::ui::RectTransform>())
            rt->SetInsetAndSizeFromParentEdge(engine::ui::RectTransform::Edge::Left, 0,
                                              kWidthPerCharacter * static_cast<float>(CodePoints(Texts[i])));
        slot->text = Texts[i];
    }
    for (size_t i = 0; i < Icons.size(); ++i) {
        engine::ui::Image* slot = Icons[i].get();
        if (!slot) continue;
        // Instantiate passes a single icon, so any slot after the first goes to the branch that
        // sets its width to 0, as does the first when the image name is empty.
        if (i < icons.size() && !icons[i].empty()) {
            slot->sprite = icons[i];
        } else if (auto* rt = slot->gameObject()->GetComponent<engine::ui::RectTransform>()) {
            rt->SetInsetAndSizeFromParentEdge(engine::ui::RectTransform::Edge::Left, 0, 0);
        }
    }
}

PopUp* PopUp::thisPopup() {
    return Registered().get();
}

// The newest PopUp takes over the registration, even if an older one still exists.
void PopUp::Awake() {
    Registered() = this;
}

// A newer PopUp may have registered before this one is destroyed; clearing without the test would
// unregister the newer one.
void PopUp::OnDestroy() {
    if (Registered().get() == this) Registered().reset();
}

// A scene without a PopUp is logged and the call ignored, but an index outside the sets or their
// popups is fatal, so the lookups below are in range.
void PopUp::Show(int id, int Popup) {
    PopUp* p = thisPopup();
    if (!p) {
        engine::Log::Error("PopUp::Show(" + std::to_string(id) + ", " + std::to_string(Popup) +
                           "): there is no PopUp in the scene");
        return;
    }
    if (id < 0 || id >= static_cast<int>(p->Pops.size()) || Popup < 0 ||
        Popup >= static_cast<int>(p->Pops[id].Popups.size()))
        engine::Fatal("PopUp::Show: no popup " + std::to_string(Popup) + " in set " + std::to_string(id));
    PopUpSet& set = p->Pops[id];
    // Starting a set wires the buttons of all its popups at once. OpenNextPopup comes back here
    // with an index of 1 or more, so moving along the chain adds nothing a second time.
    if (Popup == 0) {
        // The actions capture a handle and indices rather than pointers: a button's data can
        // outlast this PopUp, and the handle then gives null and the click opens nothing.
        const engine::Handle<PopUp> self(p);
        for (size_t j = 0; j < set.Popups.size(); ++j)
            for (size_t i = 0; i < set.Popups[j].Buttons.size(); ++i)
                if (const auto& b = set.Popups[j].Buttons[i])
                    b->onClickAddit.push_back([self, id, j, i] {
                        if (PopUp* owner = self.get())
                            owner->OpenNextPopup(id, static_cast<int>(j), static_cast<int>(i));
                    });
    }
    const PopupInList& entry = set.Popups[Popup];
    // The stored type number is cast without a check; Create tests its range before using it.
    Show(static_cast<PopupType>(entry.Type()), static_cast<PopupPosition>(entry.Position()),
         entry.ContentFormated(), entry.CustomAvatar(), entry.Buttons);
}

void PopUp::Show(PopupType Type, PopupPosition position, const std::string& content,
                 const std::string& Avatar, const std::vector<std::shared_ptr<PopupButton>>& Buttons) {
    PopUp* p = thisPopup();
    if (!p) {
        engine::Log::Error("PopUp::Show: there is no PopUp in the scene");
        return;
    }
    p->Create(Type, position, content, Avatar, Buttons);
}

// Builds one popup, adds it to the open list and returns its object. The position has no effect
// here. Null buttons are skipped, while a missing popup template, button template or
// PopUpController is fatal.
engine::GameObject* PopUp::Create(PopupType Type, PopupPosition, const std::string& content,
                                  std::string Avatar,
                                  const std::vector<std::shared_ptr<PopupButton>>& Buttons) {
    const int type = static_cast<int>(Type);
    if (type < 0 || type >= static_cast<int>(PopupTemplates_.size()) || !PopupTemplates_[type])
        engine::Fatal("PopUp::Create: no popup template for type " + std::to_string(type));
    engine::GameObject* popup =
        engine::Instantiate(PopupTemplates_[type].get(), Parent_ ? &Parent_->transform() : nullptr, false);
    auto* controller = popup->GetComponent<PopUpController>();
    if (!controller)
        engine::Fatal("the popup template " + PopupTemplates_[type]->name() + " has no PopUpController");

    if (Avatar.empty()) {
        // The town's face; a scene without a café has none, and the avatar stays empty.
        const GameManager* gm = GameManager::Instance();
        const World* world = gm && gm->WorldsManager() ? gm->WorldsManager()->GetWorld(-1) : nullptr;
        // An avatar passed by the caller wins; this choice applies to an empty one. SmallInform
        // takes the small picture and any other type the big one.
        if (world) Avatar = Type == PopupType::SmallInform ? world->SmallAvatar() : world->BigAvatar();
    }
    controller->SetValues(Avatar, content);

    const engine::Handle<engine::GameObject> handle(popup);
    const engine::Handle<PopUp> self(this);
    // May be null, in which case the default button is wired without a background tap.
    auto* background = gameObject()->GetComponent<engine::ui::Button>();
    for (const auto& button : Buttons) {
        if (!button) continue;
        if (button->id < 0 || button->id >= static_cast<int>(PopupButtonTemplates_.size()) ||
            !PopupButtonTemplates_[button->id])
            engine::Fatal("PopUp::Create: no button template for button type " + std::to_string(button->id));
        PopupButton::Instantiate(
            button, PopupButtonTemplates_[button->id].get(), controller->ButtonsParent(),
            [self, handle] {
                if (PopUp* owner = self.get()) owner->ClosePopUp(handle);
            },
            background);
    }
    // Has to come before CheckVisibleDark, which reads this list: with the first popup it goes
    // from empty to one entry, and the dark image is switched on.
    Popups.push_back(handle);
    CheckVisibleDark();
    if (auto* anim = popup->GetComponent<engine::Animation>())
        anim->Play("showPopup");
    else
        engine::Log::Error("the popup template " + PopupTemplates_[type]->name() +
                           " has no Animation (\"showPopup\")");
    return popup;
}

// The indices are those captured by Show and are used unchecked. In a set of three, a button of
// popup 0 opens popup 1; for popup 2 the test is 3 < 3, so nothing opens and the chain ends.
void PopUp::OpenNextPopup(int id, int Vj, int i) {
    PopUpSet& set = Pops[id];
    if (Vj + 1 < static_cast<int>(set.Popups.size())) Show(id, Vj + 1);
    // Used up: wired again only when the set is shown from its first popup.
    if (auto& b = set.Popups[Vj].Buttons[i]) b->onClickAddit = {};
}

// Either part may find nothing to do. A button shown before still holds its earlier close actions,
// which arrive here with old handles: one not on the list erases nothing, and a null one destroys
// nothing.
void PopUp::ClosePopUp(engine::Handle<engine::GameObject> popup) {
    if (auto it = std::find(Popups.begin(), Popups.end(), popup); it != Popups.end()) Popups.erase(it);
    if (popup) engine::Destroy(popup.get());
    CheckVisibleDark();
}

void PopUp::CheckVisibleDark() {
    const bool open = !Popups.empty();
    // Screens of PopUpManager need the floor blocked as well. While one is in its queue the event
    // is held back, so closing an info popup doesn't enable the floor beneath that screen.
    if (::PopUpManager::HowManyPopUpsOpen() == 0)
        Evt<bool>::Dispatch(::PopUpManager::kFloorCollidersEvt, !open);
    if (auto* dark = gameObject()->GetComponent<engine::ui::Image>()) dark->set_enabled(open);
}

}  // namespace Hollowbean

namespace engine {

// A JSON null gives an empty pointer, which Show and Create skip. Otherwise a new object is made,
// so other holders of the old pointer keep their data unchanged.
void FieldCodec<std::shared_ptr<Hollowbean::PopupButton>>::read(std::shared_ptr<Hollowbean::PopupButton>& v,
                                                                const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_null()) return v.reset();
    v = std::make_shared<Hollowbean::PopupButton>();
    FieldCodec<Hollowbean::PopupButton>::read(*v, j, ctx);
}

// Makes a separate button instead of sharing the pointer. Two owners sharing one would also share
// its action lists, and a click in one would use up the chain action of the other.
void FieldCodec<std::shared_ptr<Hollowbean::PopupButton>>::copy(
    std::shared_ptr<Hollowbean::PopupButton>& d, const std::shared_ptr<Hollowbean::PopupButton>& s,
    const CopyContext& ctx) {
    if (!s) return d.reset();
    d = std::make_shared<Hollowbean::PopupButton>();
    FieldCodec<Hollowbean::PopupButton>::copy(*d, *s, ctx);
}

}  // namespace engine
