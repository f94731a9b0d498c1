#pragma once

// Stand-in until the achievements arrive: only the kinds of player statistic they build on.
struct Achievement {
    enum class Type : int {
        EarnedMoney = 0,
        EarnedGems = 1,
        SpentGems = 2,
        BoughtCafeterias = 3,
        HiredWaitresses = 5,
        UpgradedCoffeeMakers = 6,
        BoughtSeats = 7,
        BoughtCups = 8,
        TappedOnCoffeeMaker = 9,
        ServedCustomers = 10
    };
};
