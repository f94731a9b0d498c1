#include "features/rewards/GetRewardPopUp.h"

#include "engine/core/ProcessState.h"

namespace {
struct GetRewardPopUpStatics {
    int shown = 0;
};
GetRewardPopUpStatics& S() {
    return engine::ProcessState::Get<GetRewardPopUpStatics>();
}
}  // namespace

void GetRewardPopUp::GiveReward(int moneyValue, int gemsValue, int, bool) {
    if (moneyValue == 0 && gemsValue == 0) return;
    ++S().shown;
}
void GetRewardPopUp::GiveReward(int moneyValue, int, int gemsValue, int, bool) {
    if (moneyValue == 0 && gemsValue == 0) return;
    ++S().shown;
}
int GetRewardPopUp::timesShown() {
    return S().shown;
}
