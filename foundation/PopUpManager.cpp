/*
 * Keeps the scene's screens in one queue ordered by priority and shows the one at the front. Open
 * puts a screen in its place and swaps it in when the shown one doesn't outrank it; Close hides
 * the front and then shows the next or, with none left, fades the background out. Awake has to run
 * first, since it registers the instance the static calls use and maps the types to their entries.
 * The queue holds copies of those entries, so they are found again by comparison and not by
 * address.
 */
#include "foundation/PopUpManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cafe/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Selectable.h"
#include "features/boosts/BoostPopup.h"
#include "features/boosts/HappyHours.h"
#include "features/daily/CakeShopPopup.h"
#include "features/daily/DailyGift.h"
#include "features/rewards/ManagerPopup.h"
#include "features/towns/AchievementsPopUp.h"
#include "features/towns/Prestige.h"
#include "foundation/Evt.h"
#include "foundation/PopUpWidget.h"
#include "shell/MenuHud.h"
#include "shell/NoFundsPopUp.h"

ENGINE_DESCRIBE(PopUpManager, engine::Component, ENGINE_FIELD(HappyHours_), ENGINE_FIELD(BoostPopUp_),
                ENGINE_FIELD(DailyRewardPopUp_), ENGINE_FIELD(IdleEarnPopUp_), ENGINE_FIELD(IdleManager_),
                ENGINE_FIELD(MenuSection_), ENGINE_FIELD(NoFundsPopUp_), ENGINE_FIELD(PrestigeSection_),
                ENGINE_FIELD(SettingsSection_), ENGINE_FIELD(ShopSection_), ENGINE_FIELD(TipPopUp_),
                ENGINE_FIELD(WelcomePopUp_), ENGINE_FIELD(VipPopUp_), ENGINE_FIELD(FiveSecondPopUp_),
                ENGINE_FIELD(MapCityPopUp_), ENGINE_FIELD(RewardPopUp_), ENGINE_FIELD(AchievementsPopUp_),
                ENGINE_FIELD(RatePopUp_), ENGINE_FIELD(PathOfFamePopUp_), ENGINE_FIELD(CantorPopUp_),
                ENGINE_FIELD(CoffeeToGoPopUp_), ENGINE_FIELD(CakeShopPopUp_),
                ENGINE_FIELD(SavesNotKeptPopUp_), ENGINE_FIELD(LockingBackground_), ENGINE_FIELD(FadingTime_),
                ENGINE_FIELD(LeftCounters_), ENGINE_FIELD(autoClaimTime_))

using Type = PopUpManager::PopUpType;

namespace {
// State that outlives a single manager: the registered instance, and the number of Open calls by
// type number.
struct PopupStatics {
    engine::Handle<PopUpManager> instance;
    std::map<int, int> opened;
};
PopupStatics& P() {
    return engine::ProcessState::Get<PopupStatics>();
}

// False as well when there is no GameManager.
bool IsMap() {
    auto* gm = Hollowbean::GameManager::Instance();
    return gm && gm->IsMap();
}

void Tell(const char* event, bool on) {
    Evt<bool>::Dispatch(event, on);
}

// The background must not be null; a background without an Animator is simply not animated.
void SetTrigger(engine::GameObject* background, const char* trigger) {
    if (auto* animator = background->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

// The scene's manager, or null with a line saying what was asked.
PopUpManager* Manager(const char* what) {
    // Used by the calls that should leave a trace when there is no manager; the plain queries go
    // through Instance() and quietly give null, false or 0.
    PopUpManager* m = PopUpManager::Instance();
    if (!m) engine::Log::Warning(std::string("PopUpManager.") + what + ": no popup manager in the scene");
    return m;
}
}  // namespace

namespace engine {
// Keys missing from the JSON leave their fields as they were. For each field the path is rebuilt
// from base, giving base/popUp and then base/priority, so a reported type error names the right
// field.
void FieldCodec<PopUpManager::PopUp>::read(PopUpManager::PopUp& v, const nlohmann::json& j,
                                           ReadContext& ctx) {
    if (!j.is_object()) return ReportType(ctx, "an object", j);
    const std::string base = ctx.path;
    if (auto it = j.find("popUp"); it != j.end()) {
        ctx.path = base + "/popUp";
        FieldCodec<Handle<GameObject>>::read(v.popUp, *it, ctx);
    }
    if (auto it = j.find("priority"); it != j.end()) {
        ctx.path = base + "/priority";
        FieldCodec<PopUpManager::Priority>::read(v.priority, *it, ctx);
    }
    if (auto it = j.find("hideLeftCounters"); it != j.end()) {
        ctx.path = base + "/hideLeftCounters";
        FieldCodec<bool>::read(v.hideLeftCounters, *it, ctx);
    }
    // The caller goes on with the same context, so its path has to be put back.
    ctx.path = base;
}
void FieldCodec<PopUpManager::PopUp>::copy(PopUpManager::PopUp& d, const PopUpManager::PopUp& s,
                                           const CopyContext& ctx) {
    // The handle is copied by its own codec, which takes the copy context; the other two fields
    // are plain values.
    FieldCodec<Handle<GameObject>>::copy(d.popUp, s.popUp, ctx);
    d.priority = s.priority;
    d.hideLeftCounters = s.hideLeftCounters;
}
}  // namespace engine

// ---- creation ----

void PopUpManager::Awake() {
    P().instance = this;
    // The position in this array becomes the PopUpType, so the order must match the enum. A type
    // counted in kPopUpTypeCount but absent here would be a null pointer, which the loop below
    // reads through.
    PopUp* entries[kPopUpTypeCount] = {
        &HappyHours_,      &BoostPopUp_,        &DailyRewardPopUp_, &IdleEarnPopUp_,   &IdleManager_,
        &MenuSection_,     &NoFundsPopUp_,      &PrestigeSection_,  &SettingsSection_, &ShopSection_,
        &TipPopUp_,        &WelcomePopUp_,      &VipPopUp_,         &FiveSecondPopUp_, &MapCityPopUp_,
        &RewardPopUp_,     &AchievementsPopUp_, &RatePopUp_,        &PathOfFamePopUp_, &CantorPopUp_,
        &CoffeeToGoPopUp_, &CakeShopPopUp_,     &SavesNotKeptPopUp_};
    popUps_.clear();
    list_.clear();
    for (int i = 0; i < kPopUpTypeCount; ++i) {
        const auto type = static_cast<PopUpType>(i);
        // Points at this component's own fields, so the map is valid as long as the manager
        // itself.
        popUps_[type] = entries[i];
        engine::GameObject* go = entries[i]->popUp.get();
        PopUpWidget* widget = go ? go->GetComponent<PopUpWidget>() : nullptr;
        // The widget learns its type from here. An entry without one is logged but stays in the
        // map, which is why later code tests for the widget again.
        if (widget)
            widget->type_ = type;
        else
            engine::Log::Error("PopUpManager: the entry of type " + std::to_string(i) + " has no screen");
    }
    // Takes the component type from the handle it fills, so one lambda serves all the handles
    // below. A missing screen or component leaves the handle null.
    auto find = [](const PopUp& entry, auto& handle) {
        engine::GameObject* go = entry.popUp.get();
        using T = std::remove_pointer_t<decltype(handle.get())>;
        handle = go ? go->GetComponent<T>() : nullptr;
    };
    find(PrestigeSection_, prestige_);
    find(AchievementsPopUp_, achievements_);
    find(HappyHours_, happyHours_);
    find(BoostPopUp_, boostPopup_);
    find(IdleManager_, managerPopup_);
    find(NoFundsPopUp_, noFunds_);
    find(MenuSection_, menu_);
    find(DailyRewardPopUp_, dailyGift_);
    find(CakeShopPopUp_, cakeShop_);
    // The tap on the dark background goes to the shown screen.
    if (auto* bg = LockingBackground_.get())
        if (auto* button = bg->GetComponent<engine::ui::Button>())
            button->onClick.AddListener({id(), "background"}, [] { BackgroundClose(); });
}

void PopUpManager::OnDestroy() {
    // A later manager may already have registered; its registration must survive the end of this
    // one.
    if (P().instance.get() == this) P().instance.reset();
}

PopUpManager* PopUpManager::Instance() {
    return P().instance.get();
}

// Each getter gives null both without a manager and when Awake found no such component, so callers
// have to check the result.
#define POPUP_PROPERTY(Type, Name, member)    \
    ::Type* PopUpManager::Name() {            \
        auto* m = Instance();                 \
        return m ? m->member.get() : nullptr; \
    }
POPUP_PROPERTY(Prestige, PrestigeSection, prestige_)
POPUP_PROPERTY(AchievementsPopUp, AchievementsPopUp, achievements_)
POPUP_PROPERTY(HappyHours, HappyHours, happyHours_)
POPUP_PROPERTY(BoostPopup, BoostPopup, boostPopup_)
POPUP_PROPERTY(ManagerPopup, ManagerPopup, managerPopup_)
POPUP_PROPERTY(NoFundsPopUp, NoFunds, noFunds_)
POPUP_PROPERTY(MenuController, MenuSection, menu_)
POPUP_PROPERTY(DailyGift, DailyReward, dailyGift_)
POPUP_PROPERTY(CakeShopPopup, CakeShopPopup, cakeShop_)
#undef POPUP_PROPERTY

PopUpManager::PopUp* PopUpManager::Entry(PopUpType type) {
    // A type stays in the map even if its screen object is missing, so the handle is tested too.
    // Callers get null after one error line.
    auto it = popUps_.find(type);
    if (it == popUps_.end() || !it->second->popUp) {
        engine::Log::Error("PopUpManager: no screen for type " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    return it->second;
}

// ---- showing and hiding ----

void PopUpManager::ShowEntry(const PopUp& entry) {
    // Hides the counters for an entry that asks for it. An entry that doesn't ask leaves them as
    // they are.
    if (entry.hideLeftCounters)
        if (auto* counters = LeftCounters_.get()) counters->SetActive(false);
    if (auto* w = entry.popUp ? entry.popUp->GetComponent<PopUpWidget>() : nullptr) w->Show();
}

void PopUpManager::HideEntry(const PopUp& entry) {
    // On the map the counters are not brought back by closing a screen.
    if (entry.hideLeftCounters && !IsMap())
        if (auto* counters = LeftCounters_.get()) counters->SetActive(true);
    if (auto* w = entry.popUp ? entry.popUp->GetComponent<PopUpWidget>() : nullptr) w->Hide();
}

void PopUpManager::RestoreLeftCounters() {
    PopUpManager* m = Instance();
    // Looks at the front entry alone: a waiting screen that hides the counters doesn't keep them
    // hidden.
    if (!m || (!m->list_.empty() && m->list_.front().hideLeftCounters)) return;
    if (auto* counters = m->LeftCounters_.get()) counters->SetActive(true);
}

// Runs when the queue goes from empty to its first screen. Swapping screens doesn't come through
// here, so the background stays up between them. EndRoutine is the counterpart.
void PopUpManager::StartPopupState() {
    if (auto* bg = LockingBackground_.get()) bg->SetActive(true);
    Tell(kFloorCollidersEvt, false);
    if (IsMap()) {
        Tell(kGlobePinsEvt, false);
        Tell(kGlobeRaycastsEvt, false);
    }
}

// Started by Close once the queue is empty. The floor and the globe get their input back after the
// fade, not when the last screen hides.
engine::Routine PopUpManager::EndRoutine() {
    co_await engine::NextFrame();
    if (auto* bg = LockingBackground_.get()) SetTrigger(bg, "Hide");
    co_await engine::WaitForSeconds(FadingTime_);
    // Fetched again after the wait, because the object may have been destroyed during the fade.
    engine::GameObject* bg = LockingBackground_.get();
    if (bg) bg->SetActive(false);
    if (!list_.empty()) {
        // A screen opened during the fade: the background comes back and the floor stays off.
        if (bg) {
            bg->SetActive(true);
            SetTrigger(bg, "Show");
        }
        co_return;
    }
    Tell(kFloorCollidersEvt, true);
    // The pins come back with the map's own code.
    if (IsMap()) Tell(kGlobeRaycastsEvt, true);
}

// ---- the queue ----

void PopUpManager::Open(PopUpType type) {
    // Counted ahead of the checks, so requests without a manager, without a screen or for a screen
    // already queued count too.
    ++P().opened[static_cast<int>(type)];
    PopUpManager* m = Manager("Open");
    if (!m) return;
    PopUp* found = m->Entry(type);
    if (!found) return;
    const PopUp entry = *found;
    auto& list = m->list_;
    if (list.empty()) {
        m->StartPopupState();
        m->ShowEntry(entry);
        m->list_.push_back(entry);
        return;
    }
    // A screen already shown or waiting keeps its place; asking again doesn't move it forward.
    if (std::find(list.begin(), list.end(), entry) != list.end()) return;
    // Passes the entries of strictly higher priority, so a new screen goes ahead of waiting ones
    // of equal priority. With high, middle, low in the queue, a new middle one gets i = 1 and
    // stands before the older middle one.
    size_t i = 0;
    while (i < list.size() && list[i].priority > entry.priority) ++i;
    if (i > 0) {
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), entry);
        return;
    }
    // Not lower than the shown screen: it takes the front, the shown one waits right behind it
    // (a no-funds screen displaced by the shop is dropped).
    const PopUp shown = list[0];
    // The old front stays at place 0 for Close to hide. With A shown, C waiting and B opened, the
    // list goes from A, C to A, B, C and then A, B, A, C; Close removes the first A and shows B,
    // leaving B, A, C.
    list.insert(list.begin() + 1, entry);
    list.insert(list.begin() + 2, shown);
    const PopUp* noFunds = m->popUps_[PopUpType::noFunds];
    // Place 2 holds the waiting copy of the displaced screen. Without it, that screen is hidden by
    // Close and doesn't return after the shop.
    if (type == PopUpType::shop && shown == *noFunds) list.erase(list.begin() + 2);
    Close();
}

// Hides and removes the front entry; does nothing when the queue is empty or there is no manager.
void PopUpManager::Close() {
    PopUpManager* m = Instance();
    if (!m || m->list_.empty()) return;
    // A copy, taken before the entry is erased from the list.
    const PopUp head = m->list_.front();
    // The old screen is hidden before the next is shown, as both may switch the left counters:
    // hiding can turn them on, and the next screen then turns them off again if it needs to.
    m->HideEntry(head);
    m->list_.erase(m->list_.begin());
    if (m->list_.empty())
        m->StartCoroutine(m->EndRoutine());
    else
        m->ShowEntry(m->list_.front());
}

// The shown screen is closed in the normal way, which brings up the next one. A waiting screen
// just leaves the queue; a type that isn't queued changes nothing.
void PopUpManager::ClosePopUp(PopUpType type) {
    PopUpManager* m = Instance();
    if (!m || m->list_.empty()) return;
    if (m->list_.front().popUp == GetPopUpObject(type))
        Close();
    else if (IsPopUpOpened(type))
        RemoveFromQueue(type);
}

// Takes the entry out without hiding it or showing another, so it suits waiting screens; the shown
// one has to go through Close.
void PopUpManager::RemoveFromQueue(PopUpType type) {
    PopUpManager* m = Instance();
    if (!m) return;
    PopUp* entry = m->Entry(type);
    if (!entry) return;
    auto it = std::find(m->list_.begin(), m->list_.end(), *entry);
    if (it != m->list_.end()) m->list_.erase(it);
}

// Closes from the front, so the waiting screens are each shown and hidden in turn. With three
// queued there are three hides and two shows, and the last Close starts the fade.
void PopUpManager::CloseAll() {
    while (HowManyPopUpsOpen() > 0) Close();
}

// The shown widget decides what a background tap does; the queue itself isn't changed here.
void PopUpManager::BackgroundClose() {
    PopUpManager* m = Instance();
    if (!m || m->list_.empty()) return;
    if (auto* w = m->list_.front().popUp->GetComponent<PopUpWidget>()) w->BackgroundClose();
}

// Passes the back button to the shown widget. Unlike a background tap, a call with no open screen
// is logged as an error.
void PopUpManager::BackButtonClose() {
    PopUpManager* m = Manager("BackButtonClose");
    if (!m) return;
    if (m->list_.empty()) {
        engine::Log::Error("PopUpManager.BackButtonClose: no screen is open");
        return;
    }
    if (auto* w = m->list_.front().popUp->GetComponent<PopUpWidget>()) w->BackButtonClose();
}

// Switches the background object alone; the queue and the floor and globe events are untouched.
void PopUpManager::BackgroundSetActive(bool value) {
    if (PopUpManager* m = Manager("BackgroundSetActive"))
        if (auto* bg = m->LockingBackground_.get()) bg->SetActive(value);
}

// True for a waiting screen as well as the shown one. The match is by screen object, so a type
// without one is false.
bool PopUpManager::IsPopUpOpened(PopUpType type) {
    PopUpManager* m = Instance();
    engine::GameObject* go = GetPopUpObject(type);
    if (!m || !go) return false;
    return std::any_of(m->list_.begin(), m->list_.end(), [go](const PopUp& p) { return p.popUp == go; });
}

// True for the front entry alone. While a screen is being hidden by Close it is still at the
// front, so this still answers true for it.
bool PopUpManager::IsPopUpShowed(PopUpType type) {
    PopUpManager* m = Instance();
    engine::GameObject* go = GetPopUpObject(type);
    return m && go && !m->list_.empty() && m->list_.front().popUp == go;
}

// Gives null without logging for an unknown type or a missing screen, which lets the queries above
// use it freely.
engine::GameObject* PopUpManager::GetPopUpObject(PopUpType type) {
    PopUpManager* m = Instance();
    if (!m) return nullptr;
    auto it = m->popUps_.find(type);
    return it == m->popUps_.end() ? nullptr : it->second->popUp.get();
}

PopUpWidget* PopUpManager::GetPopUpWidget(PopUpType type) {
    engine::GameObject* go = GetPopUpObject(type);
    return go ? go->GetComponent<PopUpWidget>() : nullptr;
}

// Counts the waiting screens together with the shown one, so 0 means that the queue is empty.
int PopUpManager::HowManyPopUpsOpen() {
    PopUpManager* m = Instance();
    return m ? static_cast<int>(m->list_.size()) : 0;
}

engine::GameObject* PopUpManager::LeftCounters() {
    PopUpManager* m = Instance();
    return m ? m->LeftCounters_.get() : nullptr;
}

float PopUpManager::AutoClaimTime() {
    PopUpManager* m = Instance();
    return m ? m->autoClaimTime_ : 0;
}

// A type that was not yet requested gets an entry of 0 by this lookup. The answer doesn't need a
// manager.
int PopUpManager::opened(PopUpType type) {
    return P().opened[static_cast<int>(type)];
}
