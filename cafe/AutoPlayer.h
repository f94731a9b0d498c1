#pragma once
#include <cstdio>

#include "cafe/UpgradeAsset.h"
#include "engine/core/Object.h"

namespace Hollowbean {

class GameManager;

// A scripted player for balance runs: every few seconds of game time it collects every table's pile
// and buys the best-value upgrade it can afford, printing the game time of each purchase. It taps
// every flying boost it sees and takes the offer, for gems when it has them, else for an advert. The best
// value is the cheapest level of the kind that holds the floor back (seats, cups per brew or two
// coffees per waitress, whichever is least); a pot-boost level when it costs half that or less. A
// prestige star is taken as soon as it is due.
class AutoPlayer {
  public:
    explicit AutoPlayer(std::FILE* out, float collectEvery = 3) : out_(out), collectEvery_(collectEvery) {}

    // Runs after a frame; acts when its interval has passed.
    void Step();
    int purchases() const { return purchases_; }
    // One line with the levels reached.
    void PrintSummary() const;

  private:
    bool BuyBest();
    void PlayBoosts();
    bool TakeStar();
    std::FILE* out_;
    float collectEvery_;
    float next_ = 0;
    int purchases_ = 0;
    long long collected_ = 0;
    int boostsForGems_ = 0, boostsForAdverts_ = 0;
    float nextLook_ = 0;
    int stars_ = 0;
    engine::Handle<GameManager> starFrom_;  // the café a star was taken in, until the next one stands
};

}  // namespace Hollowbean
