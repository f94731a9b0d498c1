/*
 * Runs one achievement line from two indices into the same tier list, each the number of tiers
 * already passed. TryToFinish advances the finished index when a statistic changes, while
 * CollectReward advances the collected one, pays the tier and redraws. Both are read from
 * PlayerPrefs on first use, whichever method comes first, and written back after each step.
 * UpdateUI draws the first uncollected tier from the current statistic.
 */
#include "features/towns/AchievementGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cafe/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/towns/GameStatistics.h"

ENGINE_DESCRIBE_RECORD(Achievement, ENGINE_FIELD(title), ENGINE_FIELD(requirement), ENGINE_FIELD(gems),
                       ENGINE_FIELD(money))

ENGINE_DESCRIBE(AchievementGroup, engine::Component, ENGINE_FIELD(Type_), ENGINE_FIELD(Achievements_),
                ENGINE_FIELD(ProgressStarTemplate_), ENGINE_FIELD(StarFullSprite_), ENGINE_FIELD(TitleText_),
                ENGINE_FIELD(ProgressText_), ENGINE_FIELD(ProgressBar_), ENGINE_FIELD(ProgressStars_),
                ENGINE_FIELD(MoneyRewardAmountText_), ENGINE_FIELD(GemsRewardAmountText_),
                ENGINE_FIELD(CanCollectButton_), ENGINE_FIELD(CannotCollectButton_),
                ENGINE_METHOD(CollectReward))

namespace {
// The suffix keeps these keys apart from the statistic's own total, stored under the bare type
// name: "EarnedMoney" beside "EarnedMoneyCollected".
std::string Key(Achievement::Type type, const char* what) {
    return std::string(Achievement::TypeName(type)) + what;
}
// The integer part as text, held within the range of a 64-bit count.
std::string Whole(double v) {
    // Written as a negated test so that NaN also gives "0"; 12.9 gives "12".
    if (!(v > 0)) return "0";
    // Converting a double beyond the 64-bit range is undefined, so the cap comes before the cast.
    if (v >= 9.0e18) return "9000000000000000000";
    return std::to_string(static_cast<long long>(std::floor(v)));
}
}  // namespace

// The stars must exist before UpdateUI, which gives each its sprite. Without a parent or a
// template the line works with no stars.
void AchievementGroup::Awake() {
    if (auto* parent = ProgressStars_.get())
        if (auto* star = ProgressStarTemplate_.get())
            for (size_t i = 0; i < Achievements_.size(); ++i) {
                engine::GameObject* copy = engine::Instantiate(star, &parent->transform());
                copy->SetActive(true);
                stars_.push_back(copy);
            }
    EnsureLoaded();
    UpdateUI();
    if (auto* button = CanCollectButton_.get())
        button->onClick.AddListener({id(), "collect"}, [this] { CollectReward(); });
}

// The statistic may have moved while the line was hidden.
void AchievementGroup::OnEnable() {
    UpdateUI();
}

void AchievementGroup::EnsureLoaded() {
    if (!loaded_) Load();
}

void AchievementGroup::Load() {
    const int tiers = static_cast<int>(Achievements_.size());
    // A stored index outside the tiers (a shorter line than the save knew) is held at its ends.
    CollectedIndex_ = std::clamp(engine::PlayerPrefs::GetInt(Key(Type_, "Collected"), 0), 0, tiers);
    // With 3 tiers a stored 5 becomes 3, which means every tier is passed, and -1 becomes 0.
    FinishedIndex_ = std::clamp(engine::PlayerPrefs::GetInt(Key(Type_, "Finished"), 0), 0, tiers);
    loaded_ = true;
}

void AchievementGroup::Save() const {
    engine::PlayerPrefs::SetInt(Key(Type_, "Collected"), CollectedIndex_);
    engine::PlayerPrefs::SetInt(Key(Type_, "Finished"), FinishedIndex_);
}

// The pointer leads into Achievements_, so it holds only while that list is unchanged. With
// requirements 10 and 20, a value of 25 finishes the first tier now and the second at the next
// call.
const Achievement* AchievementGroup::TryToFinish(double value) {
    EnsureLoaded();
    if (FinishedIndex_ >= static_cast<int>(Achievements_.size())) return nullptr;
    const Achievement& tier = Achievements_[FinishedIndex_];
    if (value < tier.requirement) return nullptr;
    ++FinishedIndex_;
    Save();
    return &tier;
}

// Asks the live statistic, not FinishedIndex_, so a tier can be collected even if its finish was
// not yet counted.
bool AchievementGroup::AbleToCollect() {
    EnsureLoaded();
    return CollectedIndex_ < static_cast<int>(Achievements_.size()) &&
           GameStatistics::Get(Type_) >= Achievements_[CollectedIndex_].requirement;
}

void AchievementGroup::CollectReward() {
    // Checked again here because the button's state dates from the last UpdateUI.
    if (!AbleToCollect()) return;
    const Achievement tier = Achievements_[CollectedIndex_];
    if (auto* gm = Hollowbean::GameManager::Instance()) {
        gm->AddGems(tier.gems);
        gm->AddMoney(tier.money);
    }
    // Advanced and saved before the redraw, so the line moves on to the next tier and this one is
    // not paid again.
    ++CollectedIndex_;
    Save();
    UpdateUI();
}

void AchievementGroup::UpdateUI() {
    EnsureLoaded();
    const int tiers = static_cast<int>(Achievements_.size());
    if (tiers == 0) return;
    const double s = GameStatistics::Get(Type_);
    const bool allCollected = CollectedIndex_ >= tiers;
    // Once all are collected the last tier stays on show, as full. The empty list has already
    // returned above, so the index is valid.
    const Achievement& tier = Achievements_[allCollected ? tiers - 1 : CollectedIndex_];
    const double r = tier.requirement;
    // Progress stops at the requirement: 70 of 50 reads "50 / 50", and 20 of 50 reads "20 / 50"
    // with the bar at 0.4.
    const double shown = allCollected ? r : std::clamp(s, 0.0, std::max(0.0, r));
    // Through the title's localized text when it has one, so a language change rewrites it.
    if (auto* t = TitleText_.get()) {
        if (auto* localized = t->gameObject()->GetComponent<engine::LocalizedText>())
            localized->SetTerm(tier.title);
        else
            t->text = engine::Localization::GetTranslation(tier.title);
    }
    if (auto* t = ProgressText_.get()) t->text = Whole(shown) + " / " + Whole(r);
    // A tier asking for nothing is full at once (no division by a zero requirement).
    if (auto* bar = ProgressBar_.get()) bar->set_fillAmount(allCollected || r <= 0 ? 1.f : float(shown / r));
    if (auto* t = MoneyRewardAmountText_.get()) t->text = std::to_string(tier.money);
    if (auto* t = GemsRewardAmountText_.get()) t->text = std::to_string(tier.gems);
    SetProgressStarsState(CollectedIndex_);
    // Uses the unclamped statistic, by the same test as AbleToCollect.
    SetCollectButtonState(!allCollected && s >= r);
}

void AchievementGroup::SetProgressStarsState(int collectedAchievements) {
    // With 2 collected, stars 0 and 1 are full and the rest take the template's sprite.
    for (int i = 0; i < static_cast<int>(stars_.size()); ++i) {
        engine::GameObject* star = stars_[i].get();
        if (!star) continue;
        // The template's look is the empty star; a collected tier's star wears the full sprite.
        auto* image = star->GetComponent<engine::ui::Image>();
        if (!image) continue;
        auto* empty = ProgressStarTemplate_.get();
        auto* emptyImage = empty ? empty->GetComponent<engine::ui::Image>() : nullptr;
        image->sprite = i < collectedAchievements ? StarFullSprite_ : (emptyImage ? emptyImage->sprite : "");
    }
}

// The two objects are switched oppositely, so one stands in for the other.
void AchievementGroup::SetCollectButtonState(bool active) {
    if (auto* b = CanCollectButton_.get()) b->gameObject()->SetActive(active);
    if (auto* other = CannotCollectButton_.get()) other->SetActive(!active);
}
