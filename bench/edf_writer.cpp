// Writing EDF+ files: the streaming writer (64 channels, 512 Hz, 10 min from physical values), an
// annotated copy of that file, and a segment export of it downsampled from 512 to 256 Hz through
// the anti-aliasing filter. Files go under the private temp folder.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/Files.h"
#include "export/EDFAnnotatedCopyWriter.h"
#include "export/EDFPlusFileWriter.h"
#include "export/EDFSegmentPlan.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"

namespace {

constexpr int kChannels = 64;
constexpr int kRate = 512;
constexpr int kRecords = 600;  // of 1 s

// The directory object is a function-local static: it is made on the first call and lives until
// the program ends, so the returned reference stays valid.
const std::filesystem::path& folder() {
    static const nevo::files::ScopedTempDirectory dir("bench-edf-writer");
    return dir.path();
}

void writeSource(const std::filesystem::path& path) {
    std::vector<nevo::EDFPlusFileWriter::Signal> signals;
    // Physical limits of -3276.8 and 3276.7 uV spread over the 65,536 values of a 16-bit sample
    // give 6553.5 / 65535 = 0.1 uV per step.
    for (int c = 0; c < kChannels; ++c)
        signals.push_back({"E" + std::to_string(c + 1), "", "uV", -3276.8, 3276.7, "", kRate});
    std::vector<double> onsets;
    for (int r = 0; r < kRecords; ++r) onsets.push_back(r);
    nevo::EDFPlusFileWriter writer(path, nevo::EDFPlusFileWriter::SampleFormat::edf16, onsets, signals,
                                   {{12.5, 1.0, "Eyes closed"}}, 1);
    std::vector<std::vector<double>> record(kChannels, std::vector<double>(kRate));
    for (int r = 0; r < kRecords; ++r) {
        // The phase runs on the sample index of the whole file, r * 512 + k, so the sine has no
        // jump at a record boundary; adding c shifts each channel. An amplitude of 100 stays well
        // inside the physical limits.
        for (int c = 0; c < kChannels; ++c)
            for (int k = 0; k < kRate; ++k)
                record[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)] =
                    100 * std::sin(0.01 * (r * kRate + k) + c);
        writer.writeRecord(record);
    }
    writer.finish();
}

const std::filesystem::path& source() {
    // The static initialiser writes the file once, on the first call; later calls return the path.
    static const std::filesystem::path path = [] {
        const auto p = folder() / "source.edf";
        writeSource(p);
        return p;
    }();
    return path;
}

void BM_StreamingWriter(benchmark::State& state) {
    const auto path = folder() / "stream.edf";
    // Each pass rewrites the same file, and computing the sines is part of the measured time.
    for (auto _ : state) writeSource(path);
    // 64 * 512 * 600 samples of 2 bytes make 39,321,600 bytes per pass.
    state.SetBytesProcessed(state.iterations() * kChannels * kRate * kRecords * 2);
}
BENCHMARK(BM_StreamingWriter)->Unit(benchmark::kMillisecond);

void BM_AnnotatedCopy(benchmark::State& state) {
    // Calling source() ahead of the loop keeps the writing of the source file out of the timing.
    const auto header = nevo::EDFParser::parseHeader(source());
    for (auto _ : state)
        nevo::EDFAnnotatedCopyWriter::write(source(), header, {{3, std::nullopt, "Mark"}},
                                            folder() / "copy.edf");
    state.SetBytesProcessed(state.iterations() * kChannels * kRate * kRecords * 2);
}
BENCHMARK(BM_AnnotatedCopy)->Unit(benchmark::kMillisecond);

void BM_DownsampledSegment(benchmark::State& state) {
    const auto header = nevo::EDFParser::parseHeader(source());
    std::vector<std::int64_t> channels;
    for (int c = 0; c < kChannels; ++c) channels.push_back(c);
    const auto plan = nevo::EDFSegmentPlan::make({0, kRecords, channels, kRate / 2.0}, header);
    for (auto _ : state)
        benchmark::DoNotOptimize(plan.writeSegment(source(), header, {}, folder() / "segment.edf"));
    // Counts the samples at the source's 512 Hz, not the halved number at 256 Hz.
    state.SetBytesProcessed(state.iterations() * kChannels * kRate * kRecords * 2);
}
BENCHMARK(BM_DownsampledSegment)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
