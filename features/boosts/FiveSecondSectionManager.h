#pragma once

// Stand-in until the five-second offer arrives: only the push-backs of its countdown, counted (an
// advert watched; a screen shown or closed).
class FiveSecondSectionManager {
  public:
    static void WatchedAd();
    static void ClosedOpenedPopUp();
    static int adsWatched();
    static int popUpsClosedOrOpened();
};
