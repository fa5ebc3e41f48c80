// Montage rows of one viewer window: 64 microvolt channels, 30 s at 256 Hz.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "signal/Montage.h"

namespace {

constexpr int kChannels = 64;
constexpr double kRate = 256;
constexpr int kSamples = 30 * 256;

// Channel c advances by 0.01 * (c + 1) radians per sample, so neighbouring channels differ and a
// difference between them is not flat zero.
std::vector<nevo::SignalTrace> window() {
    std::vector<nevo::SignalTrace> traces(kChannels);
    for (int c = 0; c < kChannels; ++c) {
        auto& t = traces[static_cast<std::size_t>(c)];
        t.channelIndex = c;
        t.label = "E" + std::to_string(c);
        t.sampleRate = kRate;
        t.unit = "uV";
        t.samples.resize(kSamples);
        for (int i = 0; i < kSamples; ++i)
            t.samples[static_cast<std::size_t>(i)] = std::sin(0.01 * i * (c + 1)) * 50;
    }
    return traces;
}

nevo::MontagePreset preset(nevo::MontageMode mode) {
    nevo::MontagePreset p;
    p.mode = mode;
    if (mode == nevo::MontageMode::bipolar) {
        // Pairs each channel with the next one: 0-1, 1-2, up to 62-63, which makes 63 rows from 64
        // channels.
        for (int c = 0; c + 1 < kChannels; ++c)
            p.bipolarPairs.push_back({nevo::Uuid::random(), c, c + 1, "P" + std::to_string(c), c});
    }
    // Average reference needs no field beyond the mode.
    if (mode == nevo::MontageMode::referential) p.referenceChannelIndex = 0;
    return p;
}

void run(benchmark::State& state, nevo::MontageMode mode) {
    // Traces and preset are built before the loop, so the timing covers applyMontage and the
    // release of its result.
    const auto traces = window();
    const auto p = preset(mode);
    for (auto _ : state) benchmark::DoNotOptimize(nevo::applyMontage(p, traces));
    // Counts input samples, 64 * 7680 = 491,520 per pass, also for the bipolar mode with its 63
    // rows, so the rates of the three modes compare directly.
    state.SetItemsProcessed(state.iterations() * kChannels * kSamples);
}

void BM_AverageReference(benchmark::State& state) {
    run(state, nevo::MontageMode::averageReference);
}
void BM_Bipolar(benchmark::State& state) {
    run(state, nevo::MontageMode::bipolar);
}
void BM_Referential(benchmark::State& state) {
    run(state, nevo::MontageMode::referential);
}

}  // namespace

BENCHMARK(BM_AverageReference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bipolar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Referential)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
