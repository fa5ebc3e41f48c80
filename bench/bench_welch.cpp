// The Welch power spectrum of 19 channels x 30 min at 256 Hz (balanced segments, 50 % overlap),
// and of 4 and 16 times that length, every channel's stored result with its band powers:
//   BM_WelchStreamed/k   the power spectrum page's path over an EDF file of k x 30 min: the whole
//                        window is too large to load (192 MiB), so it is streamed in chunks through
//                        the analysis loader (the file read and decoded is part of the time);
//   BM_WelchInMemory/k   the same samples already in memory, one channel after another.
// The files are written to NEVOSCAN_BENCH_WELCH_DIR (default: the system's temporary folder) as
// welch-19ch-<minutes>min-256hz.edf when missing; a sample is its 16-bit digital value times
// 0.5 µV exactly, so bench/compare.sh gives SciPy the same samples.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "analysis/PowerSpectrumStreaming.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"
#include "spectral/ChannelPowerSpectrum.h"

namespace {

constexpr int kChannels = 19;
constexpr int kRate = 256;
constexpr int kSecondsPerUnit = 30 * 60;

std::string field(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// Channel c: an alpha rhythm of 8 + 0.2 c Hz (20 µV), white noise (about 15 µV) and an offset of
// 5 c µV, in steps of 0.5 µV.
void writeRecording(const std::filesystem::path& path, int records) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path partial = path.string() + ".partial";
    std::ofstream out(partial, std::ios::binary);
    std::string h = field("0", 8) + field("X X X X", 80) + field("Startdate X X X X", 80) + "01.01.20" +
                    "00.00.00" + field(std::to_string(256 * (kChannels + 1)), 8) + field("", 44) +
                    field(std::to_string(records), 8) + field("1", 8) + field(std::to_string(kChannels), 4);
    const auto each = [&](const std::string& value, std::size_t width) {
        for (int c = 0; c < kChannels; ++c) h += field(value, width);
    };
    for (int c = 0; c < kChannels; ++c) h += field("E" + std::to_string(c), 16);
    each("", 80);
    each("uV", 8);
    each("-16384", 8);
    each("16383.5", 8);
    each("-32768", 8);
    each("32767", 8);
    each("", 80);
    each(std::to_string(kRate), 8);
    each("", 32);
    out.write(h.data(), static_cast<std::streamsize>(h.size()));
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::vector<std::int16_t> record(static_cast<std::size_t>(kChannels) * kRate);
    for (int k = 0; k < records; ++k) {
        for (int c = 0; c < kChannels; ++c) {
            const double alpha = 8 + 0.2 * c;
            for (int i = 0; i < kRate; ++i) {
                state = state * 6364136223846793005ull + 1442695040888963407ull;
                const double white = static_cast<double>(state >> 11) * 0x1.0p-53 - 0.5;
                const double time = k + static_cast<double>(i) / kRate;
                const double microvolts =
                    20 * std::sin(2 * std::numbers::pi * alpha * time) + 50 * white + 5 * c;
                record[static_cast<std::size_t>(c * kRate + i)] =
                    static_cast<std::int16_t>(std::clamp(std::round(2 * microvolts), -32768.0, 32767.0));
            }
        }
        out.write(reinterpret_cast<const char*>(record.data()),
                  static_cast<std::streamsize>(record.size() * sizeof(std::int16_t)));
    }
    out.close();
    std::filesystem::rename(partial, path);
}

struct Recording {
    std::filesystem::path file;
    nevo::EDFHeader header;
    nevo::Recording recording;
    std::vector<std::int64_t> channels;
};

const Recording& recording(int units) {
    static std::map<int, Recording> made;
    if (const auto it = made.find(units); it != made.end()) return it->second;
    const char* folder = std::getenv("NEVOSCAN_BENCH_WELCH_DIR");
    const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path();
    Recording r;
    r.file = dir / ("welch-19ch-" + std::to_string(30 * units) + "min-256hz.edf");
    if (!std::filesystem::exists(r.file)) writeRecording(r.file, kSecondsPerUnit * units);
    r.header = nevo::EDFParser::parseHeader(r.file);
    r.recording.id = nevo::Uuid::random();
    r.recording.anonymizedRecordingId = "bench";
    r.recording.channels = r.header.channels;
    for (const nevo::EDFChannel& c : r.header.signalChannels()) r.channels.push_back(c.index);
    return made.emplace(units, std::move(r)).first->second;
}

void BM_WelchStreamed(benchmark::State& state) {
    const Recording& r = recording(static_cast<int>(state.range(0)));
    const std::set<std::int64_t> analysed(r.channels.begin(), r.channels.end());
    const double seconds = static_cast<double>(kSecondsPerUnit * state.range(0));
    for (auto _ : state) {
        const auto out = nevo::PowerSpectrumStreaming::computeWindow(
            r.recording, r.file, r.header, r.channels, analysed, 0, seconds, std::nullopt,
            nevo::FilterSettings::defaults, nevo::PowerSpectrumAlgorithm::welch,
            nevo::PowerSpectrumOverlapOption::fifty, nevo::PowerSpectrumSegmentStrategy::balanced,
            nevo::AnalysisDataSourceSnapshot::raw(), nullptr);
        if (!out.streamed || out.analysis.channelResults.size() != kChannels)
            state.SkipWithError("not streamed");
        benchmark::DoNotOptimize(out.analysis.channelResults.data());
    }
    state.SetItemsProcessed(state.iterations() * kChannels * kRate * kSecondsPerUnit * state.range(0));
}

void BM_WelchInMemory(benchmark::State& state) {
    const Recording& r = recording(static_cast<int>(state.range(0)));
    const double seconds = static_cast<double>(kSecondsPerUnit * state.range(0));
    std::vector<nevo::SignalTrace> traces;
    // Read in pieces of 30 min, as the whole window would not pass the loader.
    for (double at = 0; at < seconds; at += kSecondsPerUnit) {
        const std::vector<nevo::SignalTrace> piece =
            nevo::SignalDataReader(r.file, r.header).read(r.channels, at, kSecondsPerUnit);
        if (traces.empty()) {
            traces = piece;
            continue;
        }
        for (std::size_t c = 0; c < piece.size(); ++c)
            traces[c].samples.insert(traces[c].samples.end(), piece[c].samples.begin(),
                                     piece[c].samples.end());
    }
    for (auto _ : state) {
        for (const auto& t : traces)
            benchmark::DoNotOptimize(nevo::computeChannelPowerSpectrum(
                t, nevo::PowerSpectrumAlgorithm::welch, nevo::PowerSpectrumOverlapOption::fifty,
                nevo::PowerSpectrumSegmentStrategy::balanced));
    }
    state.SetItemsProcessed(state.iterations() * kChannels * kRate * kSecondsPerUnit * state.range(0));
}

}  // namespace

BENCHMARK(BM_WelchStreamed)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WelchInMemory)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // The heap settings of the application (src/app/ui/main.cpp): chunk buffers stay on the heap
    // instead of being mapped, zero-filled and unmapped for every chunk.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
