#pragma once
#include "engine/core/Descriptor.h"

// Opens and closes the modal screens by type. Until the screens are built, opening the welcome
// screen stands in for the player reading it and closing it at once.
class PopUpManager : public engine::Component {
    ENGINE_COMPONENT(PopUpManager)
public:
    enum class PopUpType : int {
        happyHours = 0, boost = 1, dailyReward = 2, idleEarn = 3, idleManager = 4, menu = 5, noFunds = 6,
        prestige = 7, settings = 8, shop = 9, tip = 10, welcome = 11, vip = 12, fiveSecond = 13, MapCity = 14,
        ShowReward = 15, Achievements = 16, rate = 17, pathOfFame = 18, cantor = 19, coffeeToGo = 20, cakeShop = 21
    };
    static PopUpManager* Instance();
    static void Open(PopUpType type);
    static int HowManyPopUpsOpen() { return 0; }
    static void BackButtonClose() {}
    static int opened(PopUpType type);
};

#include "foundation/AnalyticEvents.h"
