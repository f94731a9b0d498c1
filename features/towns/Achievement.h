#pragma once
#include <string>

#include "engine/core/Descriptor.h"

// One tier of an achievement line: what the statistic must reach and what collecting it pays.
struct Achievement {
    ENGINE_RECORD_BODY(Achievement)
    // The lifetime statistics; also the index of a statistic and of its achievement line.
    enum class Type : int {
        EarnedMoney = 0,
        EarnedGems = 1,
        SpentGems = 2,
        BoughtCafeterias = 3,
        EarnedPrestigeStars = 4,
        HiredWaitresses = 5,
        UpgradedCoffeeMakers = 6,
        BoughtSeats = 7,
        BoughtCups = 8,
        TappedOnCoffeeMaker = 9,
        ServedCustomers = 10,
        ServedVIP = 11,
        WatchedAds = 12,
        UsedBoosts = 13
    };
    static constexpr int kTypeCount = 14;
    // The member name, which is also the statistic's key in the preference store.
    static const char* TypeName(Type type);

    std::string title;  // a term
    float requirement = 0;
    int gems = 0;
    int money = 0;
};
