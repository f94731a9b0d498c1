#pragma once
#include <cstdint>

namespace engine {

// The game's pseudo-random generator (xoshiro128** seeded through splitmix64). Every random choice
// of the game goes through one of these, so one seed gives one run. The mapping from raw bits to
// ranges is our own code, not the standard library's distributions, so sequences are the same on
// every compiler and platform.
class Random {
  public:
    explicit Random(uint64_t seed) { Seed(seed); }
    // Seeded from the tick counter, like a generator made per call (two made in the same
    // millisecond draw the same sequence).
    static Random FromTicks();

    void Seed(uint64_t seed);
    uint64_t SeedValue() const { return seed_; }

    uint32_t NextUInt32();
    // Uniform in [0, maxExclusive); 0 when maxExclusive <= 0 (an error line when negative).
    int Next(int maxExclusive);
    // Uniform in [min, maxExclusive); min when the range is empty (an error line when reversed).
    int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive]; both ends can come out. Reversed bounds are allowed.
    float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [0, 1), 53 random bits.
    double NextDouble();

    // The process-wide generator (main thread only). Until SeedShared is called it is seeded from
    // the tick counter on first use.
    static Random& Shared();
    static void SeedShared(uint64_t seed);

  private:
    uint32_t Below(uint32_t bound);

    uint64_t seed_ = 0;
    uint32_t state_[4] = {};
};

}  // namespace engine
