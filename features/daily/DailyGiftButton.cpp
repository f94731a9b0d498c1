/*
 * Paints one tile of the daily row and plays its opening. SetValues compares the tile's position
 * with the stored DayPassed and gives it either a curtain or the claimed look. SetActiveReward
 * opens the curtain of the tile it is called on, and its coroutine reveals the glow and the
 * screen's claim button once the animation is over. SetClaimed marks the tile on the spot. The
 * tile writes nothing to the store, so DayPassed has to be advanced elsewhere.
 */
#include "features/daily/DailyGiftButton.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/daily/DailyGift.h"
#include "foundation/PopUpManager.h"

namespace Hollowbean {

ENGINE_DESCRIBE(DailyGiftButton, engine::Component, ENGINE_FIELD(DayButton_),
                ENGINE_FIELD(DayNotReadyObject_), ENGINE_FIELD(Glow_), ENGINE_FIELD(DayBg_),
                ENGINE_FIELD(DayNotReadySprite_), ENGINE_FIELD(CollectedImage_), ENGINE_FIELD(Day7NormalBg_),
                ENGINE_FIELD(RewardClaimedSprite_), ENGINE_FIELD(RewardClaimedBg_),
                ENGINE_FIELD(RewardClaimedOutlineColor_), ENGINE_FIELD(GiftIcon_), ENGINE_FIELD(DayText_),
                ENGINE_FIELD(Amount_), ENGINE_FIELD(Amount2_))

void DailyGiftButton::SetValues(const std::string& GiftIcon, int DayText, const std::string& Amount,
                                int RewardDayNumber, int RewardType, const std::string& Amount2) {
    giftType_ = RewardType;
    if (engine::ui::Image* icon = GiftIcon_.get()) icon->sprite = GiftIcon;
    if (engine::ui::Text* amount = Amount_.get()) amount->text = Amount;
    if (engine::ui::Text* amount2 = Amount2_.get(); amount2 && !Amount2.empty()) amount2->text = Amount2;
    // Written for claimed tiles too, which replace it further down with the day's number.
    if (engine::ui::Text* day = DayText_.get())
        day->text = engine::Localization::GetTranslation("DAILY_GIFT_TODAY");
    // Positions count from 0, so above 5 means the seventh tile, at position 6.
    if (RewardDayNumber > 5)
        if (engine::ui::Image* bg = DayBg_.get(); bg && !Day7NormalBg_.empty()) bg->sprite = Day7NormalBg_;
    // With DayPassed at 3, positions 0 to 2 go on to the claimed look, while 3 to 6 keep their
    // curtain and return here. The tile that is due is among the latter until SetActiveReward
    // opens it.
    if (RewardDayNumber >= engine::PlayerPrefs::GetInt("DayPassed")) {
        engine::GameObject* curtain = DayNotReadyObject_.get();
        if (curtain && RewardDayNumber >= 0 && RewardDayNumber < static_cast<int>(DayNotReadySprite_.size()))
            if (auto* image = curtain->GetComponent<engine::ui::Image>())
                image->sprite = DayNotReadySprite_[static_cast<size_t>(RewardDayNumber)];
        return;
    }
    if (engine::ui::Text* amount2 = Amount2_.get()) amount2->gameObject()->SetActive(false);
    if (engine::ui::Text* day = DayText_.get()) {
        day->text = engine::Localization::GetTranslation("DAILY_GIFT_DAY") + std::to_string(DayText);
        for (auto* effect : day->gameObject()->GetComponents<engine::ui::Shadow>())
            effect->effectColor = RewardClaimedOutlineColor_;
    }
    if (engine::GameObject* curtain = DayNotReadyObject_.get()) curtain->SetActive(false);
    if (engine::ui::Image* bg = DayBg_.get(); bg && !RewardClaimedBg_.empty()) bg->sprite = RewardClaimedBg_;
    if (engine::ui::Image* icon = GiftIcon_.get(); icon && !RewardClaimedSprite_.empty())
        icon->sprite = RewardClaimedSprite_;
    if (engine::GameObject* mark = CollectedImage_.get()) mark->SetActive(true);
}

void DailyGiftButton::SetActiveReward() {
    if (engine::ui::Text* day = DayText_.get())
        day->text = engine::Localization::GetTranslation("DAILY_GIFT_TODAY");
    StartCoroutine(RevealAfterCurtain());
}

// A curtain without an animation or clip leaves the length at 0, so the glow and the claim button
// still appear. The claim button belongs to the DailyGift on the registered popup, which is looked
// up after the wait.
engine::Routine DailyGiftButton::RevealAfterCurtain() {
    float length = 0;
    if (engine::GameObject* curtain = DayNotReadyObject_.get())
        if (auto* animation = curtain->GetComponent<engine::Animation>()) {
            animation->Play();
            if (engine::AnimationClip* clip = animation->clip.get()) length = clip->length();
        }
    co_await engine::WaitForSeconds(length);
    if (engine::GameObject* glow = Glow_.get()) glow->SetActive(true);
    if (engine::GameObject* daily = PopUpManager::GetPopUpObject(PopUpManager::PopUpType::dailyReward))
        if (auto* gift = daily->GetComponent<::DailyGift>())
            if (engine::GameObject* claim = gift->ClaimButton_.get()) claim->SetActive(true);
}

// Leaves the backgrounds and the icon as they are; the full claimed look comes from a later
// SetValues, once DayPassed is above the tile's position.
void DailyGiftButton::SetClaimed() {
    if (engine::GameObject* glow = Glow_.get()) glow->SetActive(false);
    if (engine::ui::Text* amount2 = Amount2_.get()) amount2->gameObject()->SetActive(false);
    if (engine::GameObject* mark = CollectedImage_.get()) mark->SetActive(true);
}

}  // namespace Hollowbean
