/*
 * Shows the row of daily gifts, pays the one that is due and closes the popup after a claim. Show
 * waits for the fade, then LoadDailyGiftData builds the tiles and, from the saved
 * RewardReadyToOpen, has DailyRewardTimeControll either activate the button or count down.
 * ActivateDailyReward marks the due tile and starts a timer, so a gift left unpressed is claimed
 * while the popup is still open. The saved DayPassed is the index into Gifts_ that picks both tile
 * and reward.
 */
#include "features/daily/DailyGift.h"

#include <algorithm>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "features/boosts/BoostController.h"
#include "features/daily/DailyGiftButton.h"
#include "features/daily/DailyRewardTimeControll.h"
#include "features/towns/World.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/NumberFormatter.h"
#include "shell/ChangeableColor.h"
#include "shell/FadingAction.h"
#include "shell/MenuHud.h"
#include "shell/TownLook.h"

ENGINE_DESCRIBE_RECORD(GiftOption::Reward, ENGINE_FIELD(Type))
ENGINE_DESCRIBE_RECORD(GiftOption, ENGINE_FIELD(Reward_), ENGINE_FIELD(Day), ENGINE_FIELD(Amount),
                       ENGINE_FIELD(Amount2))
ENGINE_DESCRIBE(DailyGift, PopUpWidget, ENGINE_FIELD(ClaimButton_), ENGINE_FIELD(DailyGiftSection_),
                ENGINE_FIELD(GiftsParent_), ENGINE_FIELD(LastGiftParent_), ENGINE_FIELD(GiftsTemplate_),
                ENGINE_FIELD(GiftsTemplate2_), ENGINE_FIELD(GiftImage_), ENGINE_FIELD(Gifts_),
                ENGINE_METHOD(ClaimReward), ENGINE_METHOD(StopAutoClaim), ENGINE_METHOD(GetRewardAnyway))

using engine::PlayerPrefs;
using Hollowbean::DailyGiftButton;
using Hollowbean::DailyRewardTimeControll;
using Hollowbean::GameManager;
using Kind = GiftOption::GiftTypes;

void DailyGift::Start() {
    // Without this component the tiles are still built, but no countdown or button starts and
    // ClaimReward does nothing.
    myControll_ = gameObject()->GetComponent<DailyRewardTimeControll>();
}

void DailyGift::Show() {
    StartCoroutine(ShowWhenFadeIsOver());
}

engine::Routine DailyGift::ShowWhenFadeIsOver() {
    co_await engine::WaitWhile([] {
        FadingAction* fade = engine::FindObjectOfType<FadingAction>();
        engine::ui::Image* bg = fade ? fade->ImageBgProperty() : nullptr;
        // The cover swallows taps until it stops being a raycast target.
        return bg && bg->gameObject()->activeInHierarchy() && bg->raycastTarget;
    });
    if (engine::GameObject* section = DailyGiftSection_.get()) {
        section->SetActive(true);
        ChangeableColor::RunAll(section);
    }
    LoadDailyGiftData();
}

void DailyGift::Hide() {
    RemoveTiles();
    if (engine::GameObject* section = DailyGiftSection_.get()) section->SetActive(false);
}

void DailyGift::Close() {
    if (Hollowbean::GameProgress::IsTutorialFinished()) PopUpWidget::Close();
}

void DailyGift::BackgroundClose() {
    engine::GameObject* section = DailyGiftSection_.get();
    // Hide switches the section off and Show turns it on only after the fade, so a background tap
    // in between does not close the popup.
    if (section && section->activeSelf()) PopUpWidget::BackgroundClose();
}

void DailyGift::RemoveTiles() {
    engine::Transform* gifts = GiftsParent_ ? &GiftsParent_->transform() : nullptr;
    engine::Transform* last = LastGiftParent_ ? &LastGiftParent_->transform() : nullptr;
    if (!gifts) return;
    for (int i = gifts->childCount() - 1; i >= 0; --i) {
        // The condition spares the first child under LastGiftParent_; only what was added after it
        // is destroyed.
        if (last && last->childCount() > 1)
            engine::Destroy(last->GetChild(last->childCount() - 1)->gameObject());
        engine::Destroy(gifts->GetChild(i)->gameObject());
    }
}

int DailyGift::StoredDay() const {
    // A row authored shorter than seven (or a damaged save) must not reach past its end.
    const int n = static_cast<int>(Gifts_.size());
    // With seven gifts a saved 9 gives 6 and a saved -2 gives 0. The empty list is answered first
    // because std::clamp needs its upper bound, here n - 1, not to be below the lower.
    return n == 0 ? 0 : std::clamp(PlayerPrefs::GetInt("DayPassed"), 0, n - 1);
}

void DailyGift::LoadDailyGiftData() {
    RemoveTiles();
    engine::Transform* gifts = GiftsParent_ ? &GiftsParent_->transform() : nullptr;
    engine::Transform* last = LastGiftParent_ ? &LastGiftParent_->transform() : nullptr;
    if (!gifts || !last) return;
    const auto icon = [this](size_t kind) {
        // Money is paid in the current town's currency: its tile shows that town's coin.
        if (kind == static_cast<size_t>(Kind::Money))
            if (const World* town = TownLook::Town(-1); town && !town->Coin().empty()) return town->Coin();
        if (kind < GiftImage_.size()) return GiftImage_[kind];
        engine::Log::Error("DailyGift: no icon for gift kind " + std::to_string(kind));
        return std::string();
    };
    for (size_t idx = 0; idx < Gifts_.size(); ++idx) {
        const GiftOption& g = Gifts_[idx];
        const bool isLast = idx + 1 == Gifts_.size();
        const bool isDouble = g.Reward_.Type == Kind::DoubleReward;
        // The second template is for a double reward inside the row; the last gift uses the plain
        // template whatever its kind, under its own parent.
        engine::GameObject* tmpl = (!isLast && isDouble) ? GiftsTemplate2_.get() : GiftsTemplate_.get();
        if (!tmpl) continue;
        engine::GameObject* tile = engine::Instantiate(tmpl, isLast ? last : gifts);
        tile->SetActive(true);
        // The final gift's icon is the last entry of GiftImage_, not the one for its kind, so that
        // list needs its closing image kept at the end.
        const std::string sprite = isLast ? (GiftImage_.empty() ? std::string() : GiftImage_.back())
                                          : icon(static_cast<size_t>(g.Reward_.Type));
        if (auto* button = tile->GetComponent<DailyGiftButton>()) {
            // A boost grants no amount: its tile shows none rather than a 0.
            const bool boost = g.Reward_.Type == Kind::TimeBoost || g.Reward_.Type == Kind::VipBoost ||
                               g.Reward_.Type == Kind::ProfitBoost;
            const std::string amount = boost ? "" : NumberFormatter::FormatNumberToDisplay(g.Amount, true);
            // For a double reward Amount2 goes in the usual amount place and Amount follows as the
            // extra last argument; ChooseGift pays Amount as the money part.
            if (isDouble)
                button->SetValues(sprite, g.Day, NumberFormatter::FormatNumberToDisplay(g.Amount2, true),
                                  static_cast<int>(idx), static_cast<int>(g.Reward_.Type), amount);
            else
                button->SetValues(sprite, g.Day, amount, static_cast<int>(idx),
                                  static_cast<int>(g.Reward_.Type));
        }
        if (auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>())
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        engine::ui::Canvas::ForceUpdateCanvases();
    }
    DailyRewardTimeControll* timing = myControll_.get();
    if (!timing) return;
    if (PlayerPrefs::GetInt("RewardReadyToOpen") != 0)
        timing->ActivateButton();
    else
        timing->StartCountdown();
}

// Maps a gift index to its tile. With seven gifts, indexes 0 to 5 are children of GiftsParent_,
// and 6 is past its end, so the newest child of LastGiftParent_ is taken.
DailyGiftButton* DailyGift::Tile(int id) const {
    engine::Transform* gifts = GiftsParent_ ? &GiftsParent_->transform() : nullptr;
    engine::Transform* last = LastGiftParent_ ? &LastGiftParent_->transform() : nullptr;
    engine::Transform* t = nullptr;
    if (gifts && id >= 0 && id < gifts->childCount())
        t = gifts->GetChild(id);
    else if (last && last->childCount() > 0)
        t = last->GetChild(last->childCount() - 1);
    return t ? t->gameObject()->GetComponent<DailyGiftButton>() : nullptr;
}

void DailyGift::ActivateDailyReward() {
    // Tile looks among the built children, so LoadDailyGiftData has to run before this.
    if (DailyGiftButton* tile = Tile(StoredDay())) tile->SetActiveReward();
    // Restarting the timer rather than adding one gives the player the full delay after the latest
    // activation.
    StopCoroutine(autoClaimRoutine_);
    autoClaimRoutine_ = StartCoroutine(AutoClaim());
}

engine::Routine DailyGift::AutoClaim() {
    co_await engine::WaitForSeconds(PopUpManager::AutoClaimTime());
    engine::GameObject* claim = ClaimButton_.get();
    // Checked after the wait, since by then the popup may be closed or the gift already claimed;
    // ClaimReward hides the button but does not stop this timer.
    if (PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::dailyReward) && claim && claim->activeSelf())
        ClaimReward();
}

void DailyGift::StopAutoClaim() {
    StopCoroutine(autoClaimRoutine_);
    autoClaimRoutine_ = {};
}

void DailyGift::ClaimReward() {
    DailyRewardTimeControll* timing = myControll_.get();
    engine::GameObject* claim = ClaimButton_.get();
    // One claim per due gift: a second press in the same frame finds the button gone.
    if (!timing || (claim && !claim->activeSelf()) || PlayerPrefs::GetInt("RewardReadyToOpen") == 0) return;
    // Read before SetNextGiftTime so the payment, the animation and the claimed mark all refer to
    // the same day, whatever that call does to the saved one.
    const int id = StoredDay();
    timing->SetNextGiftTime();
    ChooseGift(id);
    timing->ButtonClick();
    if (DailyGiftButton* tile = Tile(id)) {
        if (auto* animator = tile->gameObject()->GetComponent<engine::Animator>())
            animator->SetTrigger("DailyGiftAnimation");
        tile->SetClaimed();
    }
    if (claim) claim->SetActive(false);
    if (RightPanel* panel = RightPanel::Instance()) panel->SetMenuNotificationsCount();
    StartCoroutine(CloseLater());
}

engine::Routine DailyGift::CloseLater() {
    co_await engine::WaitForSeconds(2);
    // Only the gift's own screen: another one shown by then stays.
    if (PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::dailyReward)) PopUpManager::Close();
}

void DailyGift::ChooseGift(int id) {
    if (id < 0 || id >= static_cast<int>(Gifts_.size())) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->IsMap()) gm->ReloadMapData();
    // Flights start from the gift's tile, or from the origin when no tile is found; the amount
    // paid does not depend on it.
    glm::vec3 from{0};
    if (DailyGiftButton* tile = Tile(id)) from = tile->transform().position();
    const GiftOption& g = Gifts_[static_cast<size_t>(id)];
    const auto gems = [&](int n) {
        gm->AddGems(n);
        gm->FlyGems(n, 0.38f, from);
    };
    const auto money = [&](int n) {
        gm->AddMoney(n);
        gm->FlyMoney(n, 0.38f, from);
    };
    BoostController* boosts =
        CaffeeReferences::Instance() ? CaffeeReferences::Instance()->BoostController() : nullptr;
    // The StartBoost numbers are set by hand for each kind, so a new boost kind needs its own case
    // here and a place in the no-amount test in LoadDailyGiftData.
    switch (g.Reward_.Type) {
        case Kind::Gems:
            gems(g.Amount);
            break;
        case Kind::Money:
            money(g.Amount);
            break;
        case Kind::TimeBoost:
            if (boosts) boosts->StartBoost(0);
            break;
        case Kind::VipBoost:
            if (boosts) boosts->StartBoost(2);
            break;
        case Kind::ProfitBoost:
            if (boosts) boosts->StartBoost(3);
            break;
        case Kind::DoubleReward:
            // The gem part is the constant kDoubleRewardGems; Amount2 is just what the tile is
            // given to show.
            gems(kDoubleRewardGems);
            money(g.Amount);
            break;
    }
}

void DailyGift::GetRewardAnyway() {
    DailyRewardTimeControll* timing = myControll_.get();
    // Despite its name, currentDayRewardType_ is used as an index into Gifts_. With DayPassed() at
    // 3, a value of 3 pays the fourth gift and 2 pays nothing.
    if (timing && currentDayRewardType_ >= timing->DayPassed()) ChooseGift(currentDayRewardType_);
}
