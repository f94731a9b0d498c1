/*
 * Turns a 64-bit seed into four state words and derives integers, floats and doubles from the
 * 32-bit outputs. Integer ranges and the float draws go through Below, while NextDouble joins two
 * raw outputs. A changed number or order of draws shifts all later results for the same seed.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Ticks.h"

namespace engine {
namespace {
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must stay within 1 to 31, because a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::optional<Random>& SharedSlot() {
    static std::optional<Random> shared;
    return shared;
}
}  // namespace

Random Random::FromTicks() {
    return Random(uint64_t(uint32_t(Ticks::Milliseconds())));
}

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // Each call advances x, so a and b differ in their input.
    uint64_t a = SplitMix64(x), b = SplitMix64(x);
    state_[0] = uint32_t(a);
    state_[1] = uint32_t(a >> 32);
    state_[2] = uint32_t(b);
    state_[3] = uint32_t(b >> 32);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;  // all-zero never moves
}

uint32_t Random::NextUInt32() {
    uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

// Unbiased value in [0, bound) by multiply and reject (bound > 0).
uint32_t Random::Below(uint32_t bound) {
    // The high half of the product is the result and the low half shows whether to reject. For
    // bound 6 the threshold is 2^32 mod 6 = 4, so low halves 0 to 3 are drawn again.
    uint64_t m = uint64_t(NextUInt32()) * bound;
    if (uint32_t(m) < bound) {
        uint32_t threshold = uint32_t(-bound) % bound;
        while (uint32_t(m) < threshold) m = uint64_t(NextUInt32()) * bound;
    }
    return uint32_t(m >> 32);
}

int Random::Next(int maxExclusive) {
    if (maxExclusive < 0) {
        Log::Error("Random::Next(" + std::to_string(maxExclusive) + "): the bound is negative; 0 is used");
        return 0;
    }
    return Range(0, maxExclusive);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        if (maxExclusive < min)
            Log::Error("Random range [" + std::to_string(min) + ", " + std::to_string(maxExclusive) +
                       ") is reversed; its lower bound is used");
        return min;
    }
    // The width is taken in 64 bits: from -2000000000 to 2000000000 it is 4000000000, too large
    // for int but not for uint32_t.
    return int(int64_t(min) + Below(uint32_t(int64_t(maxExclusive) - min)));
}

float Random::Value() {
    return float(Below((1u << 24) + 1)) / float(1u << 24);
}

float Random::Range(float min, float maxInclusive) {
    const uint32_t steps = 1u << 24;
    uint32_t k = Below(steps + 1);
    if (k == 0) return min;
    if (k == steps) return maxInclusive;
    // Reversed bounds give a negative span: from 5 to 1 with k a quarter of steps, v is 5 - 4 *
    // 0.25 = 4. The clamp needs its limits sorted.
    double v = double(min) + (double(maxInclusive) - double(min)) * (double(k) / steps);
    float lo = std::min(min, maxInclusive), hi = std::max(min, maxInclusive);
    return std::clamp(float(v), lo, hi);
}

double Random::NextDouble() {
    // Drawn in its own statement, because the operands of | have no fixed evaluation order and the
    // sequence must not depend on the compiler.
    uint64_t high = NextUInt32();
    uint64_t bits = (high << 21) | (NextUInt32() >> 11);  // 53 bits
    return double(bits) * (1.0 / 9007199254740992.0);
}

Random& Random::Shared() {
    auto& shared = SharedSlot();
    if (!shared) shared.emplace(FromTicks());
    return *shared;
}

void Random::SeedShared(uint64_t seed) {
    auto& shared = SharedSlot();
    if (shared)
        shared->Seed(seed);
    else
        shared.emplace(seed);
}

}  // namespace engine
