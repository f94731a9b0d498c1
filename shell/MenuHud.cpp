/*
 * Drives the café's menu pop-up, the button panel beside it, and small helpers for counters and
 * click animations. The menu fills in its stars, town name and profit when shown, and counts its
 * own notifications. The panel shows that count on a badge: it asks the menu for a fresh count
 * once the needed pop-ups exist, and the menu has it ask again on hiding. The two find each other
 * through PopUpManager and a per-process handle to the latest panel, and both tolerate the other
 * being absent.
 */
#include "shell/MenuHud.h"

#include <charconv>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/boosts/HappyHours.h"
#include "features/rewards/ManagerPopup.h"
#include "features/towns/Prestige.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/NumberFormatter.h"
#include "shell/ChangeableColor.h"

using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Type = PopUpManager::PopUpType;

ENGINE_DESCRIBE(MenuOption, engine::Component, ENGINE_METHOD(Enter), ENGINE_METHOD(Exit))
ENGINE_DESCRIBE(MenuController, PopUpWidget, ENGINE_FIELD(menuSection_), ENGINE_FIELD(Background_),
                ENGINE_FIELD(Animator_), ENGINE_FIELD(starsSectionObject_), ENGINE_FIELD(townNameText_),
                ENGINE_FIELD(townProfitText_), ENGINE_FIELD(starActive_), ENGINE_FIELD(starInactive_),
                ENGINE_FIELD(NotificationPrestige_), ENGINE_FIELD(NotificationHappyHours_),
                ENGINE_FIELD(NotificationDailyGift_), ENGINE_FIELD(Options_),
                ENGINE_FIELD(seatsToHHNotification_), ENGINE_METHOD(Open), ENGINE_METHOD(Close),
                ENGINE_METHOD(CheckNotifications))
ENGINE_DESCRIBE(RightPanel, engine::Component, ENGINE_FIELD(MenuButton_), ENGINE_FIELD(LikesButton_),
                ENGINE_FIELD(CantorButton_), ENGINE_FIELD(ManagerEndSection_),
                ENGINE_FIELD(MenuNotifications_), ENGINE_FIELD(Stars_),
                ENGINE_METHOD(SetMenuNotificationsCount), ENGINE_METHOD(RefreshMenuButton))
ENGINE_DESCRIBE(CopyValueForCounter, engine::Component, ENGINE_FIELD(counterText_),
                ENGINE_FIELD(counterType_))
ENGINE_DESCRIBE(CopyValueText2Text, engine::Component, ENGINE_FIELD(CopyFrom_))
ENGINE_DESCRIBE(LeftCountersOperations, engine::Component, ENGINE_FIELD(moneyOperationText_),
                ENGINE_FIELD(gemOperationText_))
ENGINE_DESCRIBE(ButtonAnimation, engine::Component, ENGINE_FIELD(menuButton_), ENGINE_FIELD(mapButton_),
                ENGINE_FIELD(moneyCounter_), ENGINE_FIELD(gemsCounter_))

namespace {

struct HudStatics {
    engine::Handle<RightPanel> panel;
};
HudStatics& S() {
    return engine::ProcessState::Get<HudStatics>();
}

// Null while the pop-up object does not exist or lacks the component, so callers also use it as a
// readiness test.
template <class T>
T* PopUpComponent(Type type) {
    auto* object = PopUpManager::GetPopUpObject(type);
    return object ? object->GetComponent<T>() : nullptr;
}

World* CurrentTown() {
    auto* gm = GameManager::Instance();
    auto* worlds = gm ? gm->WorldsManager() : nullptr;
    return worlds ? worlds->GetWorld(-1) : nullptr;
}

// The town's profit of a minute.
long long MinuteProfit(const GameManager& gm) {
    return gm.CalculateProfit(gm.ProfitPerMin() * 60, true, GameManager::CurrentWorld());
}

// A float as a short decimal ("95", "2.5").
std::string FloatText(float value) {
    // to_chars writes the shortest text that reads back as the same float, whatever the locale,
    // and adds no terminating zero, so the string is built from the written range.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

// ---- MenuController ----

void MenuController::Open() {
    auto* gm = GameManager::Instance();
    if (!gm || !gm->IsTutorialFinished() || gm->IsBoostTutorialRunning()) return;
    PopUpManager::Open(Type::menu);
}

void MenuController::Show() {
    engine::GameObject* section = menuSection_ ? menuSection_.get() : gameObject();
    section->SetActive(true);

    const int stars = GameProgress::GetPrestigeLevel(GameManager::CurrentWorld());
    if (auto* row = starsSectionObject_.get()) {
        const auto images = row->GetComponentsInChildren<engine::ui::Image>();
        // Sprites are indexed by star position: at level 2, images 0 and 1 take starActive_[0] and
        // [1], and image 2 takes starInactive_[2]. The cast keeps the comparison signed, since a
        // negative level would otherwise turn into a huge unsigned number and light every star.
        for (size_t k = 0; k < images.size(); ++k) {
            const auto& sprites = static_cast<int>(k) < stars ? starActive_ : starInactive_;
            if (k < sprites.size())
                images[k]->sprite = sprites[k];
            else
                engine::Log::Error("MenuController: no star sprite for position " + std::to_string(k));
        }
    }

    if (auto* name = townNameText_.get())
        if (auto* town = CurrentTown()) name->text = town->WorldName();

    auto* gm = GameManager::Instance();
    if (auto* profit = townProfitText_.get(); profit && gm && !gm->IsMap())
        profit->text = NumberFormatter::FormatNumberToDisplay(MinuteProfit(*gm), true) +
                       engine::Localization::GetTranslation("PER_MINUTE");

    if (auto* animator = Animator_.get()) animator->SetTrigger("MenuEnter");
    StartCoroutine(RecolourWhenBackgroundShows());
    CheckNotifications();
}

engine::Routine MenuController::RecolourWhenBackgroundShows() {
    // A missing background ends the wait at once; otherwise the coroutine would poll forever.
    co_await engine::WaitUntil([this] { return !Background_ || Background_->activeInHierarchy(); });
    for (ChangeableColor* c : gameObject()->GetComponentsInChildren<ChangeableColor>()) c->Run();
}

void MenuController::Hide() {
    PopUpWidget::Hide();
    // The panel recounts after the menu is hidden, so its badge reflects what changed while the
    // menu was open.
    if (auto* panel = RightPanel::Instance()) panel->SetMenuNotificationsCount();
}

void MenuController::Close() {
    StartCoroutine(CloseAfterOutro());
}

engine::Routine MenuController::CloseAfterOutro() {
    if (auto* animator = Animator_.get()) animator->SetTrigger("MenuOutro");
    co_await engine::WaitForSeconds(kOutroTime);
    // The qualified call reaches the base version. A plain Close() would come back to
    // MenuController::Close and start another outro instead of closing.
    PopUpWidget::Close();
}

// Counts from zero on each call, and each of the three sources adds at most 1: an available
// prestige upgrade plus a ready daily gift gives 2. A source counts even when its badge object is
// not assigned, and a pop-up that does not exist yet counts as off.
void MenuController::CheckNotifications() {
    notificationsCount_ = 0;
    auto badge = [this](engine::GameObject* object, bool on) {
        if (object) object->SetActive(on);
        if (on) ++notificationsCount_;
    };
    auto* prestige = PopUpComponent<Prestige>(Type::prestige);
    badge(NotificationPrestige_.get(), prestige && prestige->IsUpgradeAvailable());
    auto* happyHours = PopUpComponent<HappyHours>(Type::happyHours);
    badge(NotificationHappyHours_.get(), happyHours && happyHours->IsAvailableForNotification());
    badge(NotificationDailyGift_.get(), engine::PlayerPrefs::GetInt("RewardReadyToOpen", 0) != 0);
}

int MenuController::GetNotificationsCount() {
    CheckNotifications();
    return notificationsCount_;
}

// ---- RightPanel ----

RightPanel* RightPanel::Instance() {
    return S().panel.get();
}

void RightPanel::Awake() {
    S().panel = this;
}

void RightPanel::OnDestroy() {
    // A newer panel may already have registered itself; the test keeps the old one's destruction
    // from clearing that handle.
    if (S().panel.get() == this) S().panel = {};
}

void RightPanel::OnEnable() {
    StartCoroutine(WaitForManagerPopup());
    StartCoroutine(WaitForMenuAndPrestige());
    LikesRule();
    StarsRule();
}

// Polled, so the buttons follow a move between map and café without an event.
void RightPanel::Update() {
    LikesRule();
}

engine::Routine RightPanel::WaitForManagerPopup() {
    co_await engine::WaitUntil([] { return PopUpComponent<ManagerPopup>(Type::idleManager) != nullptr; });
    RefreshManagersBadge();
}

engine::Routine RightPanel::WaitForMenuAndPrestige() {
    // Both are needed: the menu does the counting, and it would treat a missing Prestige as
    // nothing to report.
    co_await engine::WaitUntil([] {
        return PopUpComponent<MenuController>(Type::menu) != nullptr &&
               PopUpComponent<Prestige>(Type::prestige) != nullptr;
    });
    SetMenuNotificationsCount();
}

void RightPanel::LikesRule() {
    auto* gm = GameManager::Instance();
    const bool inCafe = gm && !gm->IsMap();
    if (auto* likes = LikesButton_.get()) likes->SetActive(inCafe);
    if (auto* cantor = CantorButton_.get()) cantor->SetActive(inCafe);
}

void RightPanel::StarsRule() {
    for (auto& star : Stars_)
        if (star) star->SetActive(false);
    // Slots lit for each level, symmetrical around slot 2 of five: level 2 lights slots 1 and 3.
    // The range test below keeps a level outside 0 to 3 from indexing past this table and leaves
    // all stars dark.
    static const std::vector<int> kLit[] = {{}, {2}, {1, 3}, {0, 2, 4}};
    const int stars = GameProgress::GetPrestigeLevel(GameProgress::CurrentCafe());
    if (stars < 0 || stars > 3) return;
    for (int slot : kLit[stars])
        if (slot < static_cast<int>(Stars_.size()) && Stars_[slot]) Stars_[slot]->SetActive(true);
}

void RightPanel::SetMenuNotificationsCount() {
    auto* gm = GameManager::Instance();
    if (!gm || !gm->IsTutorialFinished()) return;
    auto* menu = PopUpComponent<MenuController>(Type::menu);
    if (!menu) return;
    SetBadge(MenuNotifications_.get(), menu->GetNotificationsCount());
}

void RightPanel::RefreshManagersBadge() {
    auto* managers = PopUpComponent<ManagerPopup>(Type::idleManager);
    if (!managers) return;
    int n = managers->GetEndedIdleManagersCount();
    // The current café is left out of the number: 3 ended with one of them here shows 2, and a
    // single one ended here gives 0, which hides the badge.
    if (managers->GetEndedIdleManagersTown(GameProgress::CurrentCafe())) --n;
    SetBadge(ManagerEndSection_.get(), n);
}

void RightPanel::SetBadge(engine::GameObject* badge, int n) {
    if (!badge) return;
    if (n <= 0) {
        badge->SetActive(false);
        return;
    }
    badge->SetActive(true);
    auto* text = badge->GetComponentInChildren<engine::ui::Text>(true);
    if (!text) return;
    const std::string shown = std::to_string(n);
    // An unchanged number returns before the animation, so it plays on 2 to 3 but not on 2 to 2.
    // Hiding does not clear the text, so 2, then 0, then 2 again shows the badge without
    // animating.
    if (text->text == shown) return;
    text->text = shown;
    if (auto* animation = badge->GetComponentInChildren<engine::Animation>(true)) animation->Play();
}

void RightPanel::RefreshMenuButton() {
    if (auto* button = MenuButton_.get()) {
        button->SetActive(false);
        button->SetActive(true);
    }
}

// ---- counters ----

void CopyValueForCounter::Copy() {
    auto* text = counterText_.get();
    auto* gm = GameManager::Instance();
    if (!text || !gm) return;
    text->text = std::to_string(counterType_ ? gm->GetMoney(-2) : gm->GemsAmount());
}

// Copied each frame, so a change of the source text shows up without its writer knowing about this
// copy.
void CopyValueText2Text::Update() {
    auto* own = gameObject()->GetComponent<engine::ui::Text>();
    if (own && CopyFrom_) own->text = CopyFrom_->text;
}

void LeftCountersOperations::OnEnable() {
    if (auto* money = moneyOperationText_.get()) money->set_enabled(false);
    if (auto* gems = gemOperationText_.get()) gems->set_enabled(false);
}

engine::Routine LeftCountersOperations::ZerosExtraCounter(float counterAmount,
                                                          engine::Handle<engine::ui::Text> counterText) {
    const float step = counterAmount / 20;  // 5 %, exact where the amount allows
    if (counterText) counterText->set_enabled(true);
    co_await engine::WaitForSeconds(0.25f);
    float amount = counterAmount;
    while (amount > 0) {
        // Tested again after each wait, because the text may be destroyed while the coroutine
        // sleeps.
        if (!counterText) co_return;
        counterText->text = "-" + FloatText(amount);
        amount -= step;
        // For 100 the step is 5, so the text counts -100, -95 and on to -10; the next pass writes
        // -5, brings the amount to 0 and overwrites the text with "0" in the same step. Comparing
        // with the step rather than with zero also ends the count when rounding leaves a small
        // remainder.
        if (step > amount) {
            counterText->text = "0";
            co_await engine::WaitForSeconds(0.001f);
            if (counterText) counterText->set_enabled(false);
            co_return;
        }
        co_await engine::WaitForSeconds(0.0001f);
    }
}

// ---- click animations ----

void ButtonAnimation::Awake() {
    for (auto* button : {menuButton_.get(), mapButton_.get(), moneyCounter_.get(), gemsCounter_.get()}) {
        if (!button) continue;
        auto* clickable = button->GetComponent<engine::ui::Button>();
        if (!clickable) continue;
        engine::Handle<engine::GameObject> target = button;
        // The listener holds a handle, so a click for a button destroyed meanwhile is ignored. It
        // also captures this, which is why OnDestroy must remove it; the id and name pair given
        // here has to match the one there.
        clickable->onClick.AddListener({id(), "ButtonAnimation"}, [this, target] {
            if (target) PlayAnimation(target.get());
        });
    }
}

void ButtonAnimation::OnDestroy() {
    for (auto* button : {menuButton_.get(), mapButton_.get(), moneyCounter_.get(), gemsCounter_.get()})
        if (auto* clickable = button ? button->GetComponent<engine::ui::Button>() : nullptr)
            clickable->onClick.RemoveListener({id(), "ButtonAnimation"});
}

void ButtonAnimation::PlayAnimation(engine::GameObject* button) {
    if (auto* animation = button ? button->GetComponent<engine::Animation>() : nullptr) animation->Play();
}
