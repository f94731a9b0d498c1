#pragma once
#include <vector>

#include "engine/core/Descriptor.h"
#include "features/towns/Achievement.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// One achievement line: the tiers of one statistic, a star per tier, the next tier's progress and
// its collect button. Tiers finished (reported) and tiers collected (paid) are counted apart and
// stored as "<type>Finished" and "<type>Collected".
class AchievementGroup : public engine::Component {
    ENGINE_COMPONENT(AchievementGroup)
  public:
    Achievement::Type Type_ = Achievement::Type::EarnedMoney;
    std::vector<Achievement> Achievements_;
    engine::Handle<engine::GameObject> ProgressStarTemplate_;
    std::string StarFullSprite_;
    engine::Handle<engine::ui::Text> TitleText_;
    engine::Handle<engine::ui::Text> ProgressText_;
    engine::Handle<engine::ui::Image> ProgressBar_;
    engine::Handle<engine::GameObject> ProgressStars_;
    engine::Handle<engine::ui::Text> MoneyRewardAmountText_;
    engine::Handle<engine::ui::Text> GemsRewardAmountText_;
    engine::Handle<engine::ui::Button> CanCollectButton_;
    engine::Handle<engine::GameObject> CannotCollectButton_;

    // Finishes the next tier when `value` reaches it (one tier a call) and returns it, else null.
    const Achievement* TryToFinish(double value);
    bool AbleToCollect();
    void CollectReward();
    void Load();
    void Save() const;
    void UpdateUI();
    void SetProgressStarsState(int collectedAchievements);
    void SetCollectButtonState(bool active);

    int CollectedIndex() { return EnsureLoaded(), CollectedIndex_; }
    int FinishedIndex() { return EnsureLoaded(), FinishedIndex_; }

    void Awake() override;
    void OnEnable() override;

  private:
    // The screen may wake its lines only when first shown; a statistic can change before that.
    void EnsureLoaded();
    int CollectedIndex_ = 0;
    int FinishedIndex_ = 0;
    bool loaded_ = false;
    std::vector<engine::Handle<engine::GameObject>> stars_;
};
