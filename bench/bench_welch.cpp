// The Welch power spectrum of 19 channels x 30 min at 256 Hz (balanced segments, 50 % overlap):
// every channel's stored result, band powers included. With NEVOSCAN_BENCH_WELCH_SAMPLES=PATH
// the samples are written to PATH first (float64, channel after channel) and channel 0's density
// to PATH.psd, so bench/compare.sh can time SciPy on the same samples and compare the numbers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <vector>

#include "spectral/ChannelPowerSpectrum.h"

namespace {

constexpr int kChannels = 19;
constexpr double kRate = 256;
constexpr std::size_t kSamples = 30 * 60 * 256;

std::vector<nevo::SignalTrace> recording() {
    std::vector<nevo::SignalTrace> traces(kChannels);
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int c = 0; c < kChannels; ++c) {
        nevo::SignalTrace& t = traces[static_cast<std::size_t>(c)];
        t.channelIndex = c;
        t.label = "E" + std::to_string(c);
        t.sampleRate = kRate;
        t.unit = "uV";
        t.samples.resize(kSamples);
        const double alpha = 8 + 0.2 * c;
        for (std::size_t i = 0; i < kSamples; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            const double white = static_cast<double>(state >> 11) * 0x1.0p-53 - 0.5;
            const double time = static_cast<double>(i) / kRate;
            t.samples[i] = 20 * std::sin(2 * std::numbers::pi * alpha * time) + 15 * white + 5 * c;
        }
    }
    return traces;
}

void writeSamples(const std::vector<nevo::SignalTrace>& traces, const char* path) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& t : traces)
        out.write(reinterpret_cast<const char*>(t.samples.data()),
                  static_cast<std::streamsize>(t.samples.size() * sizeof(double)));
    const auto first = nevo::computeChannelPowerSpectrum(traces[0], nevo::PowerSpectrumAlgorithm::welch,
                                                         nevo::PowerSpectrumOverlapOption::fifty,
                                                         nevo::PowerSpectrumSegmentStrategy::balanced);
    std::ofstream psd(std::string(path) + ".psd", std::ios::binary);
    const auto& d = first.result->powerSpectralDensity;
    psd.write(reinterpret_cast<const char*>(d.data()),
              static_cast<std::streamsize>(d.size() * sizeof(double)));
}

void BM_Welch19Channels30Minutes(benchmark::State& state) {
    static const std::vector<nevo::SignalTrace> traces = [] {
        auto t = recording();
        if (const char* path = std::getenv("NEVOSCAN_BENCH_WELCH_SAMPLES")) writeSamples(t, path);
        return t;
    }();
    for (auto _ : state) {
        for (const auto& t : traces)
            benchmark::DoNotOptimize(nevo::computeChannelPowerSpectrum(
                t, nevo::PowerSpectrumAlgorithm::welch, nevo::PowerSpectrumOverlapOption::fifty,
                nevo::PowerSpectrumSegmentStrategy::balanced));
    }
    state.SetItemsProcessed(state.iterations() * kChannels * static_cast<std::int64_t>(kSamples));
}

}  // namespace

BENCHMARK(BM_Welch19Channels30Minutes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
