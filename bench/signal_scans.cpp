// Bad-channel and bad-stretch accumulators over one minute of 64 channels at 256 Hz.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "preprocessing/BadChannelScanAccumulator.h"
#include "preprocessing/BadStretchAccumulator.h"

namespace {

constexpr int kChannels = 64;
constexpr double kRate = 256;
constexpr std::size_t kSamples = 256 * 60;

// Built on the first call and shared by both benchmarks; the fixed seed gives the same noise on
// each run of one build.
const std::vector<std::vector<double>>& minute() {
    static const auto data = [] {
        std::mt19937 generator(3);
        std::normal_distribution<double> normal(0, 10);
        std::vector<std::vector<double>> out(kChannels, std::vector<double>(kSamples));
        for (std::size_t t = 0; t < kSamples; ++t) {
            // The common sine has a variance of 20 * 20 / 2 = 200 against 100 for each channel's
            // own noise, so two channels correlate at about 200 / 300 = 0.67. At 0.25 radians per
            // sample and 256 Hz it is near 10.2 Hz.
            const double shared = 20 * std::sin(0.25 * static_cast<double>(t));
            for (auto& row : out) row[t] = shared + normal(generator);
        }
        return out;
    }();
    return data;
}

void BM_BadChannelScanMinute(benchmark::State& state) {
    const auto& data = minute();
    std::vector<nevo::BadChannelScanChannel> channels;
    for (int c = 0; c < kChannels; ++c) {
        // The positions are unit vectors (0.6² + 0.8² = 1) on a ring of constant height; 63 * 0.1
        // = 6.3 radians takes the last channel just past a full turn.
        const double angle = 0.1 * c;
        channels.push_back({c, "E" + std::to_string(c), -3000, 3000,
                            std::array<double, 3>{0.6 * std::cos(angle), 0.6 * std::sin(angle), 0.8}});
    }
    std::vector<std::span<const double>> window(kChannels);
    for (auto _ : state) {
        // A new accumulator per pass keeps one pass's state out of the next; its construction is
        // timed too.
        nevo::BadChannelScanAccumulator accumulator(channels, kRate);
        accumulator.breakRuns();
        // Feeds one-second blocks of 256 samples, 60 in all, the last starting at 15,104. The
        // spans are views into the static data, so nothing is copied here.
        for (std::size_t pos = 0; pos + 256 <= kSamples; pos += 256) {
            for (int c = 0; c < kChannels; ++c) window[c] = std::span(data[c]).subspan(pos, 256);
            accumulator.add(window);
        }
        benchmark::DoNotOptimize(accumulator.finish({}, 0, 60));
    }
    state.SetItemsProcessed(state.iterations() * kChannels * static_cast<std::int64_t>(kSamples));
}
BENCHMARK(BM_BadChannelScanMinute)->Unit(benchmark::kMillisecond);

void BM_BadStretchScanMinute(benchmark::State& state) {
    const auto& data = minute();
    std::vector<std::span<const double>> chunk(kChannels);
    // Here each span covers a whole row, so the minute arrives in a single add.
    for (int c = 0; c < kChannels; ++c) chunk[c] = data[c];
    for (auto _ : state) {
        nevo::BadStretchAccumulator accumulator(kChannels, kRate);
        accumulator.beginSegment(0);
        accumulator.add(chunk);
        benchmark::DoNotOptimize(accumulator.summary({}, {}, 0, 60));
    }
    state.SetItemsProcessed(state.iterations() * kChannels * static_cast<std::int64_t>(kSamples));
}
BENCHMARK(BM_BadStretchScanMinute)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
