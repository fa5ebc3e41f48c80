// The viewer's window cache on a 64-channel, 512 Hz EDF file: a miss (read 10 s of every
// channel, average reference, band-pass and 50 Hz notch) and a hit of the same window. The file
// comes from NEVOSCAN_BENCH_WINDOW_EDF, or is generated under the private temp folder when that is
// unset; a missing file at the given path is generated there. bench/compare.sh runs this next to
// MNE and SciPy doing the same work on the same file.
#include "BenchEdf.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "base/Files.h"
#include "base/Uuid.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "signal/WaveformWindowCache.h"

namespace {

constexpr int kChannels = 64;
constexpr int kRate = 512;
constexpr int kRecords = 600;  // of 1 s
constexpr double kWindowStart = 120;
constexpr double kWindowSeconds = 10;

void generate(const std::filesystem::path& path) {
    nevo::bench::generateBenchEdf(path, {kChannels, kRate, kRecords, 7});
}

std::filesystem::path benchFile() {
    const char* env = std::getenv("NEVOSCAN_BENCH_WINDOW_EDF");
    const std::filesystem::path path =
        env && *env ? std::filesystem::path(env)
                    : nevo::files::privateTempRoot() / "bench" / "window-64ch-512hz.edf";
    if (!std::filesystem::exists(path)) generate(path);
    return path;
}

struct Setup {
    std::filesystem::path file = benchFile();
    nevo::EDFHeader header = nevo::EDFParser::parseHeader(file);
    std::vector<std::int64_t> channels;
    std::optional<nevo::MontagePreset> montage;
    nevo::FilterSettings filter;
    nevo::Uuid recording = nevo::Uuid::random();

    Setup() {
        // The heap settings the application starts with, so freed window buffers are reused.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
        for (const auto& c : header.signalChannels()) channels.push_back(c.index);
        nevo::MontagePreset average;
        average.mode = nevo::MontageMode::averageReference;
        montage = average;
        filter.setHighPassEnabled(true);  // 0.5 Hz
        filter.setLowPassEnabled(true);   // 70 Hz
        filter.setNotchHz(50.0);
    }

    nevo::WaveformWindow load(nevo::WaveformWindowCache& cache) const {
        return cache.loadWindow({.recordingID = recording,
                                 .fileURL = file,
                                 .header = header,
                                 .channelIndexes = channels,
                                 .start = kWindowStart,
                                 .duration = kWindowSeconds,
                                 .montage = montage,
                                 .filter = filter});
    }
};

void BM_WindowMiss(benchmark::State& state) {
    const Setup setup;
    for (auto _ : state) {
        nevo::WaveformWindowCache cache;  // empty: every load reads
        benchmark::DoNotOptimize(setup.load(cache));
    }
}

void BM_WindowHit(benchmark::State& state) {
    const Setup setup;
    nevo::WaveformWindowCache cache;
    setup.load(cache);
    for (auto _ : state) benchmark::DoNotOptimize(setup.load(cache));
}

BENCHMARK(BM_WindowMiss)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowHit)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
