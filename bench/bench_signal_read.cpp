// Reading all samples of a 64-channel, 1-hour, 512 Hz EDF file in 30 s windows, every channel of
// each window, as the viewer pages through a recording; the same for a BDF file of the same
// layout; and the sample decoders alone, on one thread. The EDF file comes from NEVOSCAN_BENCH_EDF,
// or is generated under the private temp folder when that is unset; a missing file at the given
// path is generated there. bench/compare.sh runs this next to MNE and cat on the same file.
//
// Two runs of the EDF file: with the allocator as it comes, and with the allocator keeping freed
// memory for the next window (no trimming of the heap, large arrays from the heap). The second is
// how the application runs: without it, most of the time goes to the kernel handing out and
// zero-filling fresh pages for each window's sample arrays.
//
// Besides the benchmarks, two commands for timing whole processes (bench/compare.sh):
//   bench_signal_read --generate FILE HOURS   writes the 64-channel, 512 Hz EDF file of HOURS hours
//   bench_signal_read --read FILE             reads every sample of FILE once in 30 s windows, with
//                                             the application's allocator settings, and prints
//                                             what it read as one JSON line
#include "BenchEdf.h"
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "base/Files.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "signal/SampleDecoding.h"
#include "signal/SignalDataReader.h"

namespace {

constexpr int kChannels = 64;
constexpr int kRate = 512;
constexpr int kRecords = 3600;  // of 1 s
constexpr double kWindowSeconds = 30;

std::filesystem::path benchFile(bool bdf) {
    const char* env = bdf ? nullptr : std::getenv("NEVOSCAN_BENCH_EDF");
    const std::filesystem::path path = env && *env
                                           ? std::filesystem::path(env)
                                           : nevo::files::privateTempRoot() / "bench" /
                                                 (bdf ? "read-64ch-1h-512hz.bdf" : "read-64ch-1h-512hz.edf");
    if (!std::filesystem::exists(path))
        nevo::bench::generateBenchEdf(
            path, {.channels = kChannels, .rate = kRate, .records = kRecords, .seed = 42, .bdf = bdf});
    return path;
}

// Every sample of the file in 30 s windows; the samples read.
std::int64_t readAll(const std::filesystem::path& path, const nevo::EDFHeader& header) {
    std::vector<std::int64_t> channels;
    for (const auto& c : header.signalChannels()) channels.push_back(c.index);
    const double seconds = static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
    const nevo::SignalDataReader reader(path, header);
    std::int64_t samples = 0;
    for (double t = 0; t < seconds; t += kWindowSeconds) {
        const auto traces = reader.read(channels, t, kWindowSeconds);
        for (const auto& trace : traces) samples += static_cast<std::int64_t>(trace.samples.size());
        benchmark::DoNotOptimize(traces.data());
    }
    return samples;
}

void readWholeFile(benchmark::State& state, bool bdf) {
    const std::filesystem::path path = benchFile(bdf);
    const nevo::EDFHeader header = nevo::EDFParser::parseHeader(path);
    std::int64_t samples = 0;
    for (auto _ : state) samples += readAll(path, header);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
    state.counters["samples"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}

void retainFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

void BM_ReadWholeFileIn30sWindows(benchmark::State& state) {
    readWholeFile(state, false);
}

void BM_ReadWholeFileIn30sWindowsRetainedHeap(benchmark::State& state) {
    retainFreedMemory();
    readWholeFile(state, false);
}

void BM_ReadWholeBdfFileIn30sWindowsRetainedHeap(benchmark::State& state) {
    retainFreedMemory();
    readWholeFile(state, true);
}

// In this order: the second changes the process's allocator settings for good.
BENCHMARK(BM_ReadWholeFileIn30sWindows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadWholeFileIn30sWindowsRetainedHeap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadWholeBdfFileIn30sWindowsRetainedHeap)->Unit(benchmark::kMillisecond)->UseRealTime();

// One decoder on one thread: a 30 s window of one 512 Hz channel (15,360 samples) at a time, from
// a 30 s window of the stored samples of all 64 channels into 64 traces' worth of doubles (so the
// output leaves the core's caches, as a read's does). Bytes are those of the stored samples.
void decodeWith(benchmark::State& state, const nevo::sampledecoding::DecoderSet& set,
                nevo::sampledecoding::SampleFormat format) {
    const std::size_t perChannel = kRate * static_cast<std::size_t>(kWindowSeconds);
    const std::size_t width = nevo::sampledecoding::bytesPerSample(format);
    std::vector<unsigned char> bytes(kChannels * perChannel * width);
    std::mt19937 rng(5);
    for (auto& b : bytes) b = static_cast<unsigned char>(rng());
    std::vector<double> out(kChannels * perChannel);
    const nevo::sampledecoding::Calibration calibration{-3276.8, 6553.5, -32768, 65535};
    for (auto _ : state) {
        for (std::size_t c = 0; c < kChannels; ++c)
            set[format](bytes.data() + c * perChannel * width, perChannel, out.data() + c * perChannel,
                        calibration);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void registerDecoders() {
    using nevo::sampledecoding::SampleFormat;
    std::vector<const nevo::sampledecoding::DecoderSet*> sets{&nevo::sampledecoding::scalarDecoders()};
    for (const auto& set : nevo::sampledecoding::availableDecoders()) sets.push_back(&set);
    for (const auto* set : sets)
        for (const SampleFormat format : {SampleFormat::int16LittleEndian, SampleFormat::int24LittleEndian}) {
            const std::string name = std::string("BM_Decode/") + set->name +
                                     (format == SampleFormat::int16LittleEndian ? "/16bit" : "/24bit");
            benchmark::RegisterBenchmark(name.c_str(), [set, format](benchmark::State& state) {
                decodeWith(state, *set, format);
            })->Unit(benchmark::kMicrosecond);
        }
}

int generateCommand(const char* file, const char* hours) {
    const int h = std::atoi(hours);
    if (h < 1) {
        std::fprintf(stderr,
                     "bench_signal_read --generate FILE HOURS: HOURS must be a whole number from 1 on\n");
        return 64;
    }
    // One hour of distinct records, repeated: the reads see as many bytes, the file is made faster.
    nevo::bench::generateBenchEdf(
        file,
        {.channels = kChannels, .rate = kRate, .records = h * 3600, .seed = 42, .distinctRecords = 3600});
    return 0;
}

int readCommand(const char* file) {
    retainFreedMemory();
    const auto began = std::chrono::steady_clock::now();
    const nevo::EDFHeader header = nevo::EDFParser::parseHeader(file);
    const std::int64_t samples = readAll(file, header);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("{\"bytes\": %lld, \"samples\": %lld, \"seconds\": %.6f, \"decoders\": \"%s\"}\n",
                static_cast<long long>(std::filesystem::file_size(file)), static_cast<long long>(samples),
                seconds, nevo::sampledecoding::decoders().name);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--generate") == 0) return generateCommand(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) return readCommand(argv[2]);
    registerDecoders();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
