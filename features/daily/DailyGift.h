#pragma once
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"
#include "foundation/PopUpWidget.h"

namespace Hollowbean {
class DailyRewardTimeControll;
class DailyGiftButton;
}  // namespace Hollowbean

// One gift of the daily row, as authored.
struct GiftOption {
    ENGINE_RECORD_BODY(GiftOption)
    enum class GiftTypes : int {
        Gems = 0,
        Money = 1,
        TimeBoost = 2,
        VipBoost = 3,
        ProfitBoost = 4,
        DoubleReward = 5
    };
    struct Reward {
        ENGINE_RECORD_BODY(Reward)
        GiftOption::GiftTypes Type = GiftOption::GiftTypes::Gems;
    };
    Reward Reward_;
    int Day = 0;
    int Amount = 0;   // granted as gems or money; the second amount on a double tile
    int Amount2 = 0;  // the first amount on a double tile; shown only
};

// The daily gift's screen: a row of seven tiles, today's revealed, claimed by its button or by itself
// after a while; the row moves one step a claim and starts again after the seventh.
class DailyGift : public PopUpWidget {
    ENGINE_COMPONENT(DailyGift)
  public:
    static constexpr int kGifts = 7;
    static constexpr int kDoubleRewardGems = 5;

    engine::Handle<engine::GameObject> ClaimButton_;
    engine::Handle<engine::GameObject> DailyGiftSection_;
    engine::Handle<engine::GameObject> GiftsParent_;
    engine::Handle<engine::GameObject> LastGiftParent_;  // its first child is part of the layout
    engine::Handle<engine::GameObject> GiftsTemplate_;
    engine::Handle<engine::GameObject> GiftsTemplate2_;
    std::vector<std::string> GiftImage_;  // icon by gift kind; the last one is the last gift's
    std::vector<GiftOption> Gifts_;

    void Start() override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void BackgroundClose() override;

    void LoadDailyGiftData();
    void ActivateDailyReward();
    void ClaimReward();
    void ChooseGift(int id);
    void StopAutoClaim();
    void GetRewardAnyway();

    // The tile of row position `id` (the last gift's below its own parent).
    Hollowbean::DailyGiftButton* Tile(int id) const;

  private:
    engine::Routine ShowWhenFadeIsOver();
    engine::Routine AutoClaim();
    engine::Routine CloseLater();
    void RemoveTiles();
    // The row position of the next gift, kept inside the authored row.
    int StoredDay() const;

    int currentDayRewardType_ = 0;
    engine::RoutineHandle autoClaimRoutine_;
    engine::Handle<Hollowbean::DailyRewardTimeControll> myControll_;
};
