/*
 * Opens, fills and closes a drop-down's list and keeps the chosen index within the options. A
 * click leads to Show, which builds a blocker and a filled copy of the template under the root
 * canvas and ties every toggle to Choose. Choose passes its index to set_value and then calls
 * Hide, which destroys both objects. The handles list_ and blocker_ are the whole open state, and
 * Show sets them only once the list is complete. Apart from ClearOptions, which resets it to 0,
 * value_ is changed here through SetValueWithoutNotify, so it is clamped and the caption follows.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

#define UI_FIELD_AS(name, member) ::engine::MakeField<Self>(name, &Self::member)

ENGINE_DESCRIBE_RECORD(OptionData, ENGINE_FIELD(text))
ENGINE_DESCRIBE(Dropdown, Selectable, UI_FIELD_AS("template", template_), ENGINE_FIELD(captionText),
                ENGINE_FIELD(itemText), ENGINE_FIELD(options), ENGINE_FIELD(onValueChanged),
                UI_FIELD_AS("value", value_))

namespace {
// The names from `from` (excluded) down to `to`, "a/b/c"; empty when `to` is not below `from`.
bool PathBelow(const Transform* from, const Transform* to, std::string& path) {
    // With `to` two levels down the path grows from "Label" to "Item/Label" before `from` is met.
    // When both are the same transform the result is true with an empty path. Rely on the path
    // only after a true return.
    path.clear();
    for (const Transform* t = to; t; t = t->parent()) {
        if (t == from) return true;
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    }
    return false;
}
}  // namespace

void Dropdown::SetValueWithoutNotify(int v) {
    const int n = static_cast<int>(options.size());
    // The empty case is separate because std::clamp needs its lower bound not above the upper one,
    // and n - 1 would be -1.
    value_ = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    RefreshShownValue();
}

void Dropdown::set_value(int v) {
    const int before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping: with three options and value 2, set_value(9) ends at 2 again and
    // nothing fires.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back(OptionData{t});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // `options` is public and may have shrunk since value_ was set, so the index is clamped again
    // before it is used. The caption is optional.
    if (Text* caption = captionText.get())
        caption->text =
            options.empty() ? std::string() : options[std::clamp<size_t>(value_, 0, options.size() - 1)].text;
}

void Dropdown::OnEnable() {
    // The value field may come from saved data without passing the setter. This brings it into
    // range and fills the caption without firing the event.
    SetValueWithoutNotify(value_);
}
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list and blocker hang under the canvas, not under this object, so they would stay on
    // screen if they were not removed here.
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    RectTransform* tmpl = template_.get();
    Canvas* canvas = Canvas::RootOf(gameObject());
    if (!tmpl || !canvas) {
        Log::Error("dropdown '" + gameObject()->name() + "' needs a template and a canvas to open");
        return;
    }
    std::string itemPath;
    Text* label = itemText.get();
    // The path is taken inside the template but also finds the label in the copy, since it leaves
    // out the root's own name.
    if (!label || !PathBelow(&tmpl->transform(), &label->transform(), itemPath)) {
        Log::Error("dropdown '" + gameObject()->name() + "': its item text is not inside its template");
        return;
    }
    Transform& root = canvas->transform();
    // The listeners hold a handle rather than `this`, so a tap that arrives after the drop-down is
    // gone finds null and does nothing.
    const Handle<Dropdown> self(this);
    const ObjectId owner = id();

    // A transparent cover over the whole canvas: a tap beside the list closes it.
    GameObject* blocker = GameObject::Create("Blocker");
    // Parented before the list is moved to the same root, so the list lies above it and gets taps
    // first.
    blocker->transform().SetParent(&root, false);
    auto* brt = blocker->AddComponent<RectTransform>();
    brt->set_anchorMin({0, 0});
    brt->set_anchorMax({1, 1});
    brt->set_sizeDelta({0, 0});
    brt->set_anchoredPosition({0, 0});
    // A clear colour still takes taps, because raycasts ignore alpha. The image is what makes the
    // button hittable.
    blocker->AddComponent<Image>()->color = Color::Clear();
    auto* close = blocker->AddComponent<Button>();
    close->transition = Transition::None;
    close->onClick.AddListener({owner, "close"}, [self] {
        if (Dropdown* d = self.get()) d->Hide();
    });

    // The list: a copy of the template where the template is, then moved on top of the canvas
    // keeping where it shows.
    GameObject* list = Instantiate(tmpl->gameObject(), tmpl->transform().parent(), false);
    list->set_name("Dropdown List");
    list->SetActive(true);
    auto* lrt = list->GetComponent<RectTransform>();
    const glm::vec2 at = lrt->position();
    const auto corners = lrt->GetWorldCorners();
    const glm::vec2 scale = glm::vec2(root.lossyScale());
    // Corners 0 and 3 span the width, 0 and 1 the height. Dividing by the canvas scale turns world
    // lengths into canvas units: 300 at scale 0.75 gives 400.
    const glm::vec2 size{glm::distance(corners[0], corners[3]) / scale.x,
                         glm::distance(corners[0], corners[1]) / scale.y};
    list->transform().SetParent(&root, true);
    // With both anchors at one point, sizeDelta is the full size. The position goes last because
    // each of these setters places the element anew.
    lrt->set_anchorMin({0.5f, 0.5f});
    lrt->set_anchorMax({0.5f, 0.5f});
    lrt->set_sizeDelta(size);
    lrt->set_position(at);

    // One item per option, from the template's item.
    Transform* firstLabel = list->transform().Find(itemPath);
    Toggle* firstToggle = firstLabel ? firstLabel->gameObject()->GetComponentInParent<Toggle>() : nullptr;
    // The search for a Toggle goes up through the ancestors and could end above the list, so the
    // find must be proved to lie inside it.
    if (!firstToggle || !PathBelow(&list->transform(), &firstToggle->transform(), itemPath)) {
        Log::Error("dropdown '" + gameObject()->name() + "': its item needs a Toggle around the item text");
        // list_ and blocker_ are not set yet, so Hide could not find these two.
        Destroy(list);
        Destroy(blocker);
        return;
    }
    std::string labelPath;
    PathBelow(&firstToggle->transform(), firstLabel, labelPath);
    GameObject* item = firstToggle->gameObject();
    Transform* items = item->transform().parent();
    const bool laidOut = items && items->gameObject()->GetComponent<LayoutGroup>();
    RectTransform* itemRect = item->GetComponent<RectTransform>();
    const glm::vec2 first = itemRect ? itemRect->anchoredPosition() : glm::vec2(0);
    const float step = itemRect ? itemRect->rect().height : 0;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        // The first option reuses the original item, and the others are copied from it after it
        // was filled. Text, mark and position are therefore set again on each copy.
        GameObject* copy = i == 0 ? item : Instantiate(item, items, false);
        copy->set_name("Item " + std::to_string(i) + ": " + options[i].text);
        Transform* textAt = labelPath.empty() ? &copy->transform() : copy->transform().Find(labelPath);
        if (Text* t = textAt ? textAt->gameObject()->GetComponent<Text>() : nullptr)
            t->text = options[i].text;
        auto* toggle = copy->GetComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(i == value_);
        // Added after the mark is set. The bool is ignored, so tapping the chosen item, which
        // switches it off, still closes the list.
        toggle->onValueChanged.AddListener({owner, "item"}, [self, i](bool) {
            if (Dropdown* d = self.get()) d->Choose(i);
        });
        // Without a layout group the items are stacked by hand: with height 160 and the first at y
        // -80, item 2 goes to -400.
        if (!laidOut && i > 0)
            if (auto* r = copy->GetComponent<RectTransform>())
                r->set_anchoredPosition(first - glm::vec2(0, step * i));
    }
    list_ = list;
    blocker_ = blocker;
    UiSystem::LayOutSubtree(list);
}

void Dropdown::Hide() {
    if (GameObject* l = list_.get()) Destroy(l);
    if (GameObject* b = blocker_.get()) Destroy(b);
    // Cleared at once so that IsExpanded turns false right away. Calling Hide on a closed
    // drop-down does nothing.
    list_.reset();
    blocker_.reset();
}

void Dropdown::Choose(int index) {
    // Listeners of onValueChanged run while the list is still open.
    set_value(index);
    Hide();
}

}  // namespace engine::ui
