#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Random.h"

namespace Korvel::Helpers {

// Small shared helpers: collections.
class Extensions {
  public:
    // Shuffles in place with a generator made for this call from the millisecond tick counter, so
    // two shuffles in the same millisecond give the same order.
    template <class T>
    static void FisherYatesCardDeckShuffle(std::vector<T>& list) {
        engine::Random random = engine::Random::FromTicks();
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            const double r = random.NextDouble();
            const size_t j = i + static_cast<size_t>(r * static_cast<double>(count - i));
            std::swap(list[i], list[j]);
        }
    }

    // One element picked uniformly by the helpers' shared generator. The list must not be empty.
    template <class T>
    static const T& RandomElement(const std::vector<T>& list) {
        if (list.empty()) engine::Fatal("RandomElement of an empty list");
        return list[rng().Next(static_cast<int>(list.size()))];
    }

  private:
    struct Statics {
        std::optional<engine::Random> rng;
    };
    // Made on first use, seeded from the tick counter.
    static engine::Random& rng() {
        auto& s = engine::ProcessState::Get<Statics>();
        if (!s.rng) s.rng = engine::Random::FromTicks();
        return *s.rng;
    }
};

}  // namespace Korvel::Helpers
