#pragma once

namespace Hollowbean {

// The wallet's currencies. Each town pays in its own money; gems are shared by all towns.
enum class Currency : int {
    Dollar = 0,
    Yen = 1,
    Pound = 2,
    Yuan = 3,
    Gem = 4,
    Ruble = 5,
    Lira = 6,
    Euro = 7
};

// The engine build indices of the two scenes.
enum class SceneType : int { Splash = 0, Caffeteria = 1 };

}  // namespace Hollowbean
