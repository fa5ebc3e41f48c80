// A workspace of saved power-spectrum runs with their full spectra: RUNS runs of 64 channels, each
// channel's spectrum in BINS bins (8193 by default: a 16384-sample Welch segment, about 55 MB of the
// document apiece), as a power-spectrum page saves them. Each mode is its own process, so its peak
// resident memory is its own:
//
//   bench_workspace_runs write DOCUMENTS RUNS [BINS]  writes the document through the workspace store
//   bench_workspace_runs load DOCUMENTS               the store's load alone
//   bench_workspace_runs launch DOCUMENTS             the application model's launch (the load with
//                                                     what the launch does around it)
//   bench_workspace_runs save DOCUMENTS [ROUNDS]      the launch, then ROUNDS saves of one more run as
//                                                     the page makes them on the main thread (default 3)
//
// One JSON line each: seconds, the document's bytes and the process's peak resident set in MiB
// ("peakRssMiB"). For a save: the time the call held the main thread, the longest main-thread job
// until the run was published, and the time until the document was written.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "BenchPages.h"
#include "app/AppModel.h"
#include "base/json/Json.h"
#include "model/research/AnalysisRunRecord.h"
#include "store/ResearchWorkspaceStore.h"

namespace {

using nevo::bench::BenchExecutor;
using nevo::bench::Clock;
using nevo::bench::seconds;
namespace fs = std::filesystem;

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A spectrum as Welch gives it: full-precision densities falling with frequency, bins of
// rate / 16384 Hz.
nevo::AnalysisRunRecord spectrumRun(const nevo::Uuid& recording, int n, int bins) {
    nevo::PowerSpectrumAnalysis a;
    a.id = nevo::Uuid::random();
    a.recordingId = recording;
    a.anonymizedRecordingId = "QVR-BENCH";
    a.computedAt = nevo::Timestamp::fromUnixSeconds(1'750'000'000 + n);
    a.parameters.duration = 600;
    a.disclaimer = "Research use only.";
    const double rate = 512;
    const double step = rate / (2.0 * (bins - 1));
    std::uint64_t state = 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(n + 1);
    for (int c = 0; c < 64; ++c) {
        nevo::PowerSpectrumChannelResult ch;
        ch.channelIndex = c;
        ch.channelLabel = "EEG " + std::to_string(c);
        ch.sampleRate = rate;
        ch.welchSegmentLengthSamples = 2 * (bins - 1);
        ch.overlapSamples = bins - 1;
        ch.windowTaper = "hann";
        ch.fftLength = 2 * (bins - 1);
        ch.frequencyResolution = step;
        ch.frequencies.reserve(static_cast<std::size_t>(bins));
        ch.powerSpectralDensity.reserve(static_cast<std::size_t>(bins));
        for (int f = 0; f < bins; ++f) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const double jitter = 0.5 + static_cast<double>(state >> 11) / 9007199254740992.0;
            ch.frequencies.push_back(step * f);
            ch.powerSpectralDensity.push_back(jitter * 40.0 / (1.0 + step * f));
        }
        a.channelResults.push_back(std::move(ch));
    }
    nevo::AnalysisRunRecord run;
    run.recordingId = recording;
    run.recordingDisplayLabel = "Bench";
    run.recordingAnonymizedId = "QVR-BENCH";
    run.analysisModule = nevo::ResearchAnalysisKind::powerSpectrum;
    run.title = "Full Spectrum Overview " + std::to_string(n);
    run.summary = "64 channels";
    run.savedAt = nevo::Timestamp::fromUnixSeconds(1'750'000'000 + n);
    run.completedSnapshot = nevo::CompletedAnalysisSnapshot{a};
    run.completedFigureSettings = std::map<std::string, std::string>{
        {"displayMode", "Absolute"}, {"view", "Full Spectrum Overview"}, {"topographyScale", "shared"}};
    return nevo::completed_snapshot_integrity::seal(run);
}

fs::path documentOf(const fs::path& documents) {
    return documents / "research_workspace.json";
}

std::uintmax_t documentBytes(const fs::path& documents) {
    std::error_code ec;
    const auto size = fs::file_size(documentOf(documents), ec);
    return ec ? 0 : size;
}

std::unique_ptr<nevo::app::AppModel> launched(const fs::path& documents,
                                              const std::shared_ptr<BenchExecutor>& executor) {
    nevo::app::AppModelServices services = nevo::app::AppModelServices::standard(
        documents, std::make_shared<nevo::InMemorySettings>(), executor);
    return std::make_unique<nevo::app::AppModel>(std::move(services), [](nevo::app::Published) {});
}

int write(const fs::path& documents, int runs, int bins) {
    fs::create_directories(documents);
    nevo::ResearchWorkspaceState state = nevo::ResearchWorkspaceState::newDocument(nevo::Timestamp::now());
    const nevo::Uuid recording = nevo::Uuid::random();
    for (int n = 0; n < runs; ++n) state.analysisRuns.push_back(spectrumRun(recording, n, bins));
    fs::remove(documentOf(documents));
    const auto t = Clock::now();
    nevo::store::ResearchWorkspaceStore(documents).save(state);
    nevo::json::Json out = nevo::json::Json::object();
    out["runs"] = runs;
    out["bins"] = bins;
    out["storeSave"] = seconds(Clock::now() - t);
    out["documentBytes"] = documentBytes(documents);
    out["peakRssMiB"] = peakRssMiB();
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}

int load(const fs::path& documents) {
    nevo::json::Json out = nevo::json::Json::object();
    out["documentBytes"] = documentBytes(documents);
    const auto t = Clock::now();
    const nevo::ResearchWorkspaceState state = nevo::store::ResearchWorkspaceStore(documents).load();
    out["storeLoad"] = seconds(Clock::now() - t);
    out["runs"] = state.analysisRuns.size();
    out["peakRssMiB"] = peakRssMiB();
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}

int launch(const fs::path& documents) {
    nevo::json::Json out = nevo::json::Json::object();
    out["documentBytes"] = documentBytes(documents);
    auto executor = std::make_shared<BenchExecutor>();
    const auto t = Clock::now();
    auto model = launched(documents, executor);
    out["modelLaunch"] = seconds(Clock::now() - t);
    out["runs"] = model->analysisRuns().size();
    out["peakRssMiB"] = peakRssMiB();
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    model.reset();
    executor->drainBackground();
    return 0;
}

int save(const fs::path& documents, int rounds) {
    auto executor = std::make_shared<BenchExecutor>();
    auto model = launched(documents, executor);
    const nevo::Uuid recording =
        model->analysisRuns().empty() ? nevo::Uuid::random() : model->analysisRuns().front().recordingId;
    const int bins = model->analysisRuns().empty()
                         ? 8193
                         : static_cast<int>(std::get<nevo::PowerSpectrumAnalysis>(
                                                model->analysisRuns().front().completedSnapshot->result())
                                                .channelResults.front()
                                                .frequencies.size());
    nevo::json::Json calls = nevo::json::Json::array();
    nevo::json::Json longest = nevo::json::Json::array();
    nevo::json::Json written = nevo::json::Json::array();
    for (int r = 0; r < rounds; ++r) {
        nevo::AnalysisRunRecord run = spectrumRun(recording, 1000 + r, bins);
        run.completedSnapshotSHA256.reset();
        const std::size_t before = model->analysisRuns().size();
        const auto start = Clock::now();
        model->saveAnalysisRun(run, {});
        const double call = seconds(Clock::now() - start);
        const double longestJob =
            executor->runMainUntil([&] { return model->analysisRuns().size() > before; });
        // Waits here, on the bench's side, for the write to end (the application never does).
        model->finishWorkspaceWrites();
        calls.push_back(call);
        longest.push_back(std::max(call, longestJob));
        written.push_back(seconds(Clock::now() - start));
    }
    nevo::json::Json out = nevo::json::Json::object();
    out["runs"] = model->analysisRuns().size();
    out["mainCall"] = calls;
    out["mainLongest"] = longest;
    out["untilWritten"] = written;
    out["documentBytes"] = documentBytes(documents);
    out["peakRssMiB"] = peakRssMiB();
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    model.reset();
    executor->drainBackground();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "write" && argc > 3)
        return write(argv[2], std::atoi(argv[3]), argc > 4 ? std::atoi(argv[4]) : 8193);
    if (mode == "load") return load(argv[2]);
    if (mode == "launch") return launch(argv[2]);
    if (mode == "save") return save(argv[2], argc > 3 ? std::atoi(argv[3]) : 3);
    std::cerr
        << "usage: bench_workspace_runs write DOCUMENTS RUNS [BINS] | load DOCUMENTS | launch DOCUMENTS | "
           "save DOCUMENTS [ROUNDS]\n";
    return 64;
}
