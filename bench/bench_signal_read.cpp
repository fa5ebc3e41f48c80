// Reading all samples of a 64-channel, 1-hour, 512 Hz EDF file in 30 s windows, every channel of
// each window, as the viewer pages through a recording. The file comes from NEVOSCAN_BENCH_EDF,
// or is generated under the private temp folder when that is unset; a missing file at the given
// path is generated there. bench/compare.sh runs this next to MNE and cat on the same file.
//
// Two runs: with the allocator as it comes, and with the allocator keeping freed memory for the
// next window (no trimming of the heap, large arrays from the heap). The second is how a process
// that pages through long recordings should run: without it, most of the time goes to the kernel
// handing out and zero-filling fresh pages for each window's sample arrays.
#include "BenchEdf.h"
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
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"

namespace {

constexpr int kChannels = 64;
constexpr int kRate = 512;
constexpr int kRecords = 3600;  // of 1 s
constexpr double kWindowSeconds = 30;

void generate(const std::filesystem::path& path) {
    nevo::bench::generateBenchEdf(path, {kChannels, kRate, kRecords, 42});
}

std::filesystem::path benchFile() {
    const char* env = std::getenv("NEVOSCAN_BENCH_EDF");
    const std::filesystem::path path =
        env && *env ? std::filesystem::path(env)
                    : nevo::files::privateTempRoot() / "bench" / "read-64ch-1h-512hz.edf";
    if (!std::filesystem::exists(path)) generate(path);
    return path;
}

void readWholeFile(benchmark::State& state) {
    const std::filesystem::path path = benchFile();
    const nevo::EDFHeader header = nevo::EDFParser::parseHeader(path);
    std::vector<std::int64_t> channels;
    for (const auto& c : header.signalChannels()) channels.push_back(c.index);
    const double seconds = static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
    std::int64_t samples = 0;
    for (auto _ : state) {
        const nevo::SignalDataReader reader(path, header);
        for (double t = 0; t < seconds; t += kWindowSeconds) {
            const auto traces = reader.read(channels, t, kWindowSeconds);
            for (const auto& trace : traces) samples += static_cast<std::int64_t>(trace.samples.size());
            benchmark::DoNotOptimize(traces.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
    state.counters["samples"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}

void BM_ReadWholeFileIn30sWindows(benchmark::State& state) {
    readWholeFile(state);
}

void BM_ReadWholeFileIn30sWindowsRetainedHeap(benchmark::State& state) {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    readWholeFile(state);
}

// In this order: the second changes the process's allocator settings for good.
BENCHMARK(BM_ReadWholeFileIn30sWindows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadWholeFileIn30sWindowsRetainedHeap)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
