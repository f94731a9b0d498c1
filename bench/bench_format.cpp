// Formatting amounts for the screen. Goal: 1,000,000 amounts under 150 ms.
#include <benchmark/benchmark.h>

#include "engine/platform/Culture.h"
#include "foundation/NumberFormatter.h"

namespace {

void BM_FormatAMillionAmounts(benchmark::State& state) {
    engine::Culture::Set(engine::Culture::Invariant());
    for (auto _ : state) {
        size_t total = 0;
        long long n = 1;
        for (int i = 0; i < 1000000; ++i) {
            total += NumberFormatter::FormatNumberToDisplay(n, (i & 1) != 0).size();
            // Growing about sevenfold takes n through many lengths: 1, 7, 50, 352. The cap below
            // leaves n at no more than 999999999999999 before each multiplication, so the product
            // stays far inside the range of long long.
            n = n * 7 + i;
            if (n > 999999999999999LL) n = i;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_FormatAMillionAmounts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
