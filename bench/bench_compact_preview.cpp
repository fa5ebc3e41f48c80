// The compact recording page's preview on a cache miss, and the compact library's groups per
// typed character. The preview: header read and the page's window (10 s at place 30 s, the first
// five selected channels, no montage, the default display filter) through a fresh window cache,
// on EDF and BDF files of 8 and 64 channels at 256 and 2048 Hz (60 s each, generated under
// NEVOSCAN_BENCH_DATA, else the private temp folder, when missing). The groups: 5,000 recordings of
// 19 channels under 50 subjects, re-grouped for one search text the way each keystroke does (the
// order already kept), and the order itself (made when the sort or the recordings change).
// bench/compare.sh compact-preview runs this beside MNE reading the same windows.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "BenchEdf.h"
#include "base/Files.h"
#include "compact/home/PhoneLibraryGroups.h"
#include "compact/recording/PhoneRecordingPreview.h"
#include "signal/EDFParser.h"
#include "signal/WaveformWindowCache.h"

namespace {

constexpr int kSeconds = 60;
constexpr double kPlace = 30;

std::filesystem::path dataFolder() {
    const char* env = std::getenv("NEVOSCAN_BENCH_DATA");
    return env && *env ? std::filesystem::path(env) : nevo::files::privateTempRoot() / "bench";
}

std::filesystem::path fileFor(int channels, int rate, bool bdf) {
    const auto path = dataFolder() / ("compact-preview-" + std::to_string(channels) + "ch-" +
                                      std::to_string(rate) + "hz." + (bdf ? "bdf" : "edf"));
    if (!std::filesystem::exists(path))
        nevo::bench::generateBenchEdf(path, {channels, rate, kSeconds, 11, bdf, 4});
    return path;
}

void BM_PreviewMiss(benchmark::State& state) {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const int channels = static_cast<int>(state.range(0));
    const int rate = static_cast<int>(state.range(1));
    const bool bdf = state.range(2) != 0;
    const auto file = fileFor(channels, rate, bdf);
    nevo::Recording recording;
    recording.id = nevo::Uuid::random();
    recording.durationSeconds = kSeconds;
    {
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(file);
        recording.channels = header.channels;
        for (const auto& c : header.signalChannels()) recording.selectedChannelIndexes.push_back(c.index);
    }
    std::size_t samples = 0;
    for (auto _ : state) {
        nevo::WaveformWindowCache cache;  // every load a miss
        const nevo::EDFHeader header = nevo::EDFParser::parseHeader(file);
        const double start = nevo::compact::preview::windowStart(recording, kPlace);
        const auto traces = nevo::compact::preview::loadPreview(recording, file, header, start, cache);
        samples = traces.empty() ? 0 : traces.front().samples.size();
        benchmark::DoNotOptimize(traces.data());
    }
    state.counters["samples"] = static_cast<double>(samples);
    state.SetLabel(file.filename().string());
}
BENCHMARK(BM_PreviewMiss)
    ->ArgsProduct({{8, 64}, {256, 2048}, {0, 1}})
    ->ArgNames({"channels", "rate", "bdf"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

struct Library {
    std::vector<nevo::Recording> recordings;
    std::vector<nevo::store::LibraryPatient> patients;
    Library() {
        for (int s = 0; s < 50; ++s)
            patients.push_back({nevo::Uuid::random(), "Subject " + std::to_string(s + 1),
                                nevo::Timestamp::fromUnixSeconds(1'600'000'000 + s), std::nullopt,
                                std::nullopt});
        static const char* words[] = {"night", "rest", "eyes", "sleep", "task", "baseline", "ward", "run"};
        for (int i = 0; i < 5000; ++i) {
            nevo::Recording r;
            r.id = nevo::Uuid::random();
            r.displayName = std::string(words[i % 8]) + " " + std::to_string(i) + " " + words[(i / 8) % 8];
            r.anonymizedRecordingId = "QVR-" + std::to_string(100000 + i);
            r.importedAt = nevo::Timestamp::fromUnixSeconds(1'700'000'000 + i * 37);
            r.durationSeconds = 60 + (i * 53) % 7200;
            for (int c = 0; c < 19; ++c) {
                nevo::EDFChannel channel;
                channel.index = c;
                channel.label = "EEG " + std::to_string(c);
                channel.physicalDimension = "uV";
                r.channels.push_back(channel);
            }
            if (i % 3 != 0) r.patientID = patients[static_cast<std::size_t>(i % 50)].id;
            if (i % 7 == 0) r.isStarred = true;
            recordings.push_back(std::move(r));
        }
    }
};

void BM_LibraryGroupsPerKeystroke(benchmark::State& state) {
    static const Library library;
    const auto sorted =
        nevo::compact::sortedForLibrary(library.recordings, nevo::compact::PhoneLibrarySort::name);
    static const char* typed[] = {"", "n", "ni", "nig", "nigh", "night 4"};
    const char* text = typed[state.range(0)];
    std::size_t shown = 0;
    for (auto _ : state) {
        const auto groups = nevo::compact::libraryGroups(sorted, library.patients, text, false, false);
        shown = 0;
        for (const auto& g : groups) shown += g.recordings.size();
        benchmark::DoNotOptimize(groups.data());
    }
    state.counters["shown"] = static_cast<double>(shown);
    state.SetLabel(std::string("search \"") + text + "\"");
}
BENCHMARK(BM_LibraryGroupsPerKeystroke)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same library with every name holding an accented letter: the search goes through the
// collation for each recording.
void BM_LibraryGroupsPerKeystrokeAccented(benchmark::State& state) {
    static const Library library = [] {
        Library l;
        for (auto& r : l.recordings) r.displayName += " \xC3\xA9t\xC3\xA9";
        return l;
    }();
    const auto sorted =
        nevo::compact::sortedForLibrary(library.recordings, nevo::compact::PhoneLibrarySort::name);
    static const char* typed[] = {"", "\xC3\xA9", "\xC3\xA9t"};
    const char* text = typed[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(
            nevo::compact::libraryGroups(sorted, library.patients, text, false, false).data());
}
BENCHMARK(BM_LibraryGroupsPerKeystrokeAccented)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LibraryOrder(benchmark::State& state) {
    static const Library library;
    const auto sort = static_cast<nevo::compact::PhoneLibrarySort>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(nevo::compact::sortedForLibrary(library.recordings, sort).data());
    state.SetLabel(std::string(toRaw(sort)));
}
BENCHMARK(BM_LibraryOrder)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
