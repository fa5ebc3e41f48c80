// The viewer's window cache on a 64-channel, 512 Hz EDF file: a miss (read 10 s of every
// channel, average reference, band-pass and 50 Hz notch) and a hit of the same window. The file
// comes from NEVOSCAN_BENCH_WINDOW_EDF, or is generated under the private temp folder when that is
// unset; a missing file at the given path is generated there. bench/compare.sh runs this next to
// MNE and SciPy doing the same work on the same file.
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
#include "model/EDFHeader.h"
#include "signal/WaveformWindowCache.h"

namespace {

constexpr int kChannels = 64;
constexpr int kRate = 512;
constexpr int kRecords = 600;  // of 1 s
constexpr double kWindowStart = 120;
constexpr double kWindowSeconds = 10;

std::string field(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

void generate(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path partial = path.string() + ".partial";
    std::ofstream out(partial, std::ios::binary);
    std::string h =
        field("0", 8) + field("X X X X", 80) + field("Startdate X X X X", 80) + "01.01.20" + "00.00.00";
    h += field(std::to_string(256 * (kChannels + 1)), 8) + field("", 44) + field(std::to_string(kRecords), 8);
    h += field("1", 8) + field(std::to_string(kChannels), 4);
    const auto each = [&](const std::string& value, std::size_t width) {
        for (int c = 0; c < kChannels; ++c) h += field(value, width);
    };
    for (int c = 0; c < kChannels; ++c) h += field("EEG " + std::to_string(c + 1), 16);
    each("AgAgCl electrode", 80);
    each("uV", 8);
    each("-3276.8", 8);
    each("3276.7", 8);
    each("-32768", 8);
    each("32767", 8);
    each("HP:0.1Hz LP:100Hz", 80);
    each(std::to_string(kRate), 8);
    each("", 32);
    out.write(h.data(), static_cast<std::streamsize>(h.size()));
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0, 400);
    std::vector<std::int16_t> record(static_cast<std::size_t>(kChannels) * kRate);
    for (int k = 0; k < kRecords; ++k) {
        for (auto& v : record) v = static_cast<std::int16_t>(std::clamp(noise(rng), -32768.0, 32767.0));
        out.write(reinterpret_cast<const char*>(record.data()),
                  static_cast<std::streamsize>(record.size() * 2));
    }
    out.close();
    std::filesystem::rename(partial, path);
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
        return cache.loadWindow(recording, file, header, channels, kWindowStart, kWindowSeconds, montage,
                                filter);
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
