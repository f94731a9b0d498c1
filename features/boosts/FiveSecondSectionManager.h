#pragma once

// Stand-in until the five-second offer arrives: only the advert push-back the café asks for, counted.
class FiveSecondSectionManager {
  public:
    static void WatchedAd();
    static int adsWatched();
};
