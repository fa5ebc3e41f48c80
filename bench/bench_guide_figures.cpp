// The user guide figures' fixed sample data: one whole build as the guide page starts it off the
// GUI thread when it opens (the sources, the decomposition with its scores, the traces, the
// component images and the electrode maps). The budget is 100 ms.
#include <benchmark/benchmark.h>

#include "guide/figures/UserGuideSamples.h"

namespace {

void BM_UserGuideSamplesBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto samples = nevo::guide::figures::buildUserGuideSamples();
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK(BM_UserGuideSamplesBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
