#pragma once

// Stand-in until the reward screen arrives: a granted reward is only counted, never shown or credited.
class GetRewardPopUp {
  public:
    enum class Mode : int { Interstitial = 0, Shop = 1, Exchange = 2 };
    static void GiveReward(int moneyValue, int gemsValue, int mode, bool loadAgain);
    static void GiveReward(int moneyValue, int moneyCurrency, int gemsValue, int mode, bool loadAgain);
    static int timesShown();
};
